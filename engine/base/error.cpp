// An engine error's stable code, the text it is displayed with and its JSON form.
#include "engine/base/error.hpp"

#include "engine/base/message.hpp"

namespace clarova {

// Gives an error its outward forms: a fixed code chosen by kind alone, a French sentence built
// from kind and detail, and a JSON object carrying both beside the raw detail. Neither switch has
// a default, so a compiler that warns about unhandled enumerators points here when a kind is
// added.
std::string_view EngineError::code() const {
  switch (kind) {
    case ErrorKind::NotFound: return "moteur.notFound";
    case ErrorKind::OutsideScope: return "moteur.outsideScope";
    case ErrorKind::DestinationOccupied: return "moteur.destinationOccupied";
    case ErrorKind::SourceChanged: return "moteur.sourceChanged";
    case ErrorKind::PermissionDenied: return "moteur.permissionDenied";
    case ErrorKind::Io: return "moteur.io";
    case ErrorKind::Db: return "moteur.db";
    case ErrorKind::Cancelled: return "moteur.cancelled";
    case ErrorKind::Invalid: return "moteur.invalid";
  }
  // Reached only if kind holds a value outside the enumeration; it is then reported with the Io
  // code.
  return "moteur.io";
}

std::string EngineError::display() const {
  switch (kind) {
    case ErrorKind::NotFound: return fill("Ce dossier est introuvable : {}", {detail});
    case ErrorKind::OutsideScope: return fill("Ce chemin sort du périmètre autorisé et a été refusé : {}", {detail});
    case ErrorKind::DestinationOccupied: return fill("Un fichier porte déjà ce nom à destination : {}", {detail});
    case ErrorKind::SourceChanged:
      return fill("Le fichier a changé depuis l'analyse, il n'a pas été déplacé : {}", {detail});
    case ErrorKind::PermissionDenied: return fill("Accès refusé par le système : {}", {detail});
    case ErrorKind::Io: return fill("Problème de fichier : {}", {detail});
    case ErrorKind::Db: return fill("Problème du journal local : {}", {detail});
    case ErrorKind::Cancelled: return "Opération interrompue à votre demande";
    // The detail stands alone without a prefix: the JSON readers, for instance, already put a
    // whole sentence in it.
    case ErrorKind::Invalid: return detail;
  }
  return detail;
}

Json to_json(const EngineError& error) {
  Json out = Json::object();
  out["code"] = std::string(error.code());
  // Blanked here as well, because the struct can be filled directly with a detail that
  // EngineError::cancelled() would never set.
  out["detail"] = error.kind == ErrorKind::Cancelled ? std::string() : error.detail;
  out["text"] = error.display();
  return out;
}

}  // namespace clarova
