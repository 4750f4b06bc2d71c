// The console tool's short texts of the engine errors: one per variant and language,
// followed by " — " and the detail only when there is one.
#include <gtest/gtest.h>

#include "cli/messages.hpp"

namespace clarova::cli {
namespace {

TEST(ShortTextTest, EveryVariantInEveryLanguage) {
  struct Case {
    ErrorKind kind;
    const char* fr;
    const char* en;
    const char* es;
  };
  const Case cases[] = {
      {ErrorKind::NotFound, "dossier ou fichier introuvable", "folder or file not found",
       "carpeta o archivo no encontrado"},
      {ErrorKind::OutsideScope, "chemin hors du périmètre autorisé", "path outside the allowed scope",
       "ruta fuera del ámbito permitido"},
      {ErrorKind::DestinationOccupied, "destination déjà occupée", "destination already taken", "destino ya ocupado"},
      {ErrorKind::SourceChanged, "le fichier a changé depuis l'analyse", "the file has changed since the analysis",
       "el archivo ha cambiado desde el análisis"},
      {ErrorKind::PermissionDenied, "accès refusé", "access denied", "acceso denegado"},
      {ErrorKind::Io, "opération impossible", "operation not possible", "operación imposible"},
      {ErrorKind::Db, "journal illisible", "journal unreadable", "diario ilegible"},
      {ErrorKind::Cancelled, "opération annulée", "operation cancelled", "operación cancelada"},
      {ErrorKind::Invalid, "opération impossible", "operation not possible", "operación imposible"},
  };
  for (const Case& c : cases) {
    const EngineError bare{c.kind, {}};
    EXPECT_EQ(short_text(Lang::Fr, bare), c.fr);
    EXPECT_EQ(short_text(Lang::En, bare), c.en);
    EXPECT_EQ(short_text(Lang::Es, bare), c.es);
    if (c.kind == ErrorKind::Cancelled) continue;  // never carries a detail
    const EngineError detailed{c.kind, "/home/ana/Bureau"};
    EXPECT_EQ(short_text(Lang::Fr, detailed), std::string(c.fr) + " — /home/ana/Bureau");
    EXPECT_EQ(short_text(Lang::Es, detailed), std::string(c.es) + " — /home/ana/Bureau");
  }
}

}  // namespace
}  // namespace clarova::cli
