// An engine error's stable code, the text it is displayed with and its JSON form.
#include "engine/base/error.hpp"

#include "engine/base/message.hpp"

namespace clarova {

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
    case ErrorKind::Invalid: return detail;
  }
  return detail;
}

Json to_json(const EngineError& error) {
  Json out = Json::object();
  out["code"] = std::string(error.code());
  out["detail"] = error.kind == ErrorKind::Cancelled ? std::string() : error.detail;
  out["text"] = error.display();
  return out;
}

namespace {

struct ShortText {
  const char* fr;
  const char* en;
  const char* es;
};

ShortText short_texts(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::NotFound:
      return {"dossier ou fichier introuvable", "folder or file not found", "carpeta o archivo no encontrado"};
    case ErrorKind::OutsideScope:
      return {"chemin hors du périmètre autorisé", "path outside the allowed scope", "ruta fuera del ámbito permitido"};
    case ErrorKind::DestinationOccupied:
      return {"destination déjà occupée", "destination already taken", "destino ya ocupado"};
    case ErrorKind::SourceChanged:
      return {"le fichier a changé depuis l'analyse", "the file has changed since the analysis",
              "el archivo ha cambiado desde el análisis"};
    case ErrorKind::PermissionDenied: return {"accès refusé", "access denied", "acceso denegado"};
    case ErrorKind::Db: return {"journal illisible", "journal unreadable", "diario ilegible"};
    case ErrorKind::Cancelled: return {"opération annulée", "operation cancelled", "operación cancelada"};
    case ErrorKind::Io:
    case ErrorKind::Invalid: break;
  }
  return {"opération impossible", "operation not possible", "operación imposible"};
}

}  // namespace

std::string short_text(const EngineError& error, std::string_view lang) {
  const ShortText texts = short_texts(error.kind);
  std::string out = lang == "en" ? texts.en : lang == "es" ? texts.es : texts.fr;
  if (!error.detail.empty()) out += " — " + error.detail;
  return out;
}

}  // namespace clarova
