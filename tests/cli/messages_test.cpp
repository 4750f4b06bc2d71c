// The console tool's short texts of the engine errors: one per variant and language,
// followed by " — " and the detail only when there is one.
#include <gtest/gtest.h>

#include "cli/engine_messages.hpp"
#include "cli/messages.hpp"
#include "engine/journal/recovery_messages.hpp"
#include "engine/undo/undo_messages.hpp"

namespace clarova::cli {
namespace {

// Checks the text of each listed kind alone, then with a detail. The comparison is exact, so a
// stray separator or space would fail.
TEST(ShortTextTest, EveryVariantInEveryLanguage) {
  struct Case {
    ErrorKind kind;
    const char* fr;
    const char* en;
    const char* es;
  };
  // Io and Invalid share the same words on purpose of this table: only a detail can tell them
  // apart for the reader.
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
    // With an empty detail the text must stop after the words, without the " — " separator.
    const EngineError bare{c.kind, {}};
    EXPECT_EQ(short_text(Lang::Fr, bare), c.fr);
    EXPECT_EQ(short_text(Lang::En, bare), c.en);
    EXPECT_EQ(short_text(Lang::Es, bare), c.es);
    if (c.kind == ErrorKind::Cancelled) continue;  // never carries a detail
    // The detail is appended unchanged in whichever language: NotFound in Spanish gives "carpeta o
    // archivo no encontrado — /home/ana/Bureau".
    const EngineError detailed{c.kind, "/home/ana/Bureau"};
    EXPECT_EQ(short_text(Lang::Fr, detailed), std::string(c.fr) + " — /home/ana/Bureau");
    EXPECT_EQ(short_text(Lang::Es, detailed), std::string(c.es) + " — /home/ana/Bureau");
  }
}

// The engine builds each message with a code, named parameters and a finished French text. The
// console uses the code and parameters for English and Spanish, so these cases fail if the two
// sides stop agreeing on a name.
TEST(EngineMessageTest, UndoAndRecoveryMessagesInEveryLanguage) {
  struct Case {
    Msg msg;
    const char* en;
    const char* es;
  };
  // Undo messages show only the last part of the path, "/h/Bureau/Images/a.jpg" becoming "a.jpg",
  // whereas the recovery ones show the path in full. In the `failed` case the reason is passed
  // through as received, so it stays French inside the other languages. The operation id "op"
  // appears in none of the texts, but the count given with it does.
  const Case cases[] = {
      {undo_messages::missing("/h/Bureau/Images/a.jpg"), "a.jpg: not found where it was tidied, probably moved since.",
       "a.jpg: no se encuentra donde se ordenó, seguramente se movió después."},
      {undo_messages::occupied("/h/Bureau/a.jpg"),
       "a.jpg: a file occupies the original place again, nothing was overwritten.",
       "a.jpg: un archivo ocupa de nuevo el lugar original, no se ha sobrescrito nada."},
      {undo_messages::failed("/h/Bureau/a.jpg", "Accès refusé par le système : x"),
       "a.jpg: Accès refusé par le système : x", "a.jpg: Accès refusé par le système : x"},
      {undo_messages::replaced("/h/n.txt"), "n.txt: no longer the item Clarova created, kept.",
       "n.txt: ya no es el elemento creado por Clarova, se conserva."},
      {undo_messages::modified("/h/n.txt"), "n.txt: modified since it was created, kept.",
       "n.txt: modificado desde su creación, se conserva."},
      {recovery_messages::confirmed("/h/B/Images/a.jpg"), "Move confirmed after the interruption: /h/B/Images/a.jpg",
       "Movimiento confirmado tras la interrupción: /h/B/Images/a.jpg"},
      {recovery_messages::indeterminate("/h/B/a.jpg"), "State unknown: /h/B/a.jpg", "Estado indeterminado: /h/B/a.jpg"},
      {recovery_messages::to_check("/h/B/a.jpg"), "To check by hand: /h/B/a.jpg", "Para comprobar a mano: /h/B/a.jpg"},
      {recovery_messages::marked("op", 3), "Operation marked as interrupted (3 moves confirmed).",
       "Operación marcada como interrumpida (3 movimientos confirmados)."},
      {recovery_messages::both_kept("/h/a", "/h/I/a"), "Undo interrupted: /h/a and /h/I/a differ, both are kept.",
       "Deshacer interrumpido: /h/a y /h/I/a son distintos, se conservan ambos."},
      {recovery_messages::undo_interrupted("op", 2), "Undo interrupted (2 items put back): run it again to finish.",
       "Deshacer interrumpido (2 elementos devueltos a su sitio): vuelva a lanzarlo para terminar."},
  };
  for (const Case& c : cases) {
    // French is not translated again: the text carried by the message is used directly, which is
    // why the table has no French column.
    EXPECT_EQ(message_text(Lang::Fr, c.msg), c.msg.text);  // the engine's own French text
    EXPECT_EQ(message_text(Lang::En, c.msg), c.en) << c.msg.code;
    EXPECT_EQ(message_text(Lang::Es, c.msg), c.es) << c.msg.code;
  }
  // A code without a text here, or a parameter missing, leaves the French text.
  const Msg unknown{"saut.modifie", {{"nom", "a"}, {"raison", "r"}}, "a — r"};
  EXPECT_EQ(message_text(Lang::En, unknown), "a — r");
  // The reverse situation: this code has a Spanish text, but that text needs the file name and
  // there is no parameter to supply it. The complete French sentence is preferred to a translation
  // with a hole in it.
  const Msg bare{"undo.occupe", {}, "x : un fichier occupe de nouveau l'emplacement d'origine, rien n'a été écrasé."};
  EXPECT_EQ(message_text(Lang::Es, bare), bare.text);
}

}  // namespace
}  // namespace clarova::cli
