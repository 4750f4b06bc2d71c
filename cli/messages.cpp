// The console tool's texts in French, English and Spanish, its help and its version line.
#include "cli/messages.hpp"

#include <array>

namespace clarova::cli {

namespace {

// Holds the wording as string literals and serves it by key and language. A lookup first selects a
// row of three texts, from a message key or an error kind, then picks one column; French is the
// fallback column. Templates leave here with their placeholders unfilled, and callers put in the
// values by name. Help is assembled from per-language line tables of equal length plus a closing
// line indexed by the language's enum value, so the order of the languages matters there. Nothing
// is stored between calls.
struct Row {
  const char* fr;
  const char* en;
  const char* es;
};

// Builds the row by value on each call, which copies three pointers and no text. The order inside
// the braces is French, English, Spanish, as in `Row`; swapping two entries would still compile
// and print the wrong language.
Row row(Text key) {
  // There is no `default`, so a compiler that checks enum switches can point out a key added
  // without its texts.
  switch (key) {
    case Text::MissingFolder: return {"Dossier manquant.", "Missing folder.", "Falta la carpeta."};
    // No colon in the text: `run_duplicates` writes " : " between this word and the reason.
    case Text::Error: return {"Erreur", "Error", "Error"};
    case Text::PreviewOnly:
      return {"Aperçu seulement — rien n'a été déplacé. Ajouter --go pour exécuter.",
              "Preview only — nothing has been moved. Add --go to run it.",
              "Solo vista previa — no se ha movido nada. Añada --go para ejecutarlo."};
    case Text::UnknownCommand: return {"Commande inconnue", "Unknown command", "Comando desconocido"};
    case Text::DataFolder:
      return {"Dossier de données inaccessible", "Data folder not accessible", "Carpeta de datos inaccesible"};
    case Text::Journal: return {"Journal inaccessible", "Journal not accessible", "Diario inaccesible"};
    case Text::RunCounts:
      return {"{ok} déplacé(s) · {ko} échec(s) · {ig} ignoré(s)", "{ok} moved · {ko} failed · {ig} skipped",
              "{ok} movido(s) · {ko} error(es) · {ig} omitido(s)"};
    case Text::Operation:
      return {"Opération {id} — annulable depuis ZEV Clarova.", "Operation {id} — can be undone from ZEV Clarova.",
              "Operación {id} — se puede deshacer desde ZEV Clarova."};
    case Text::Blocked: return {"BLOQUÉ", "BLOCKED", "BLOQUEADO"};
    case Text::Downloading: return {"TÉLÉCHARGEMENT EN COURS", "DOWNLOAD IN PROGRESS", "DESCARGA EN CURSO"};
    case Text::PlanCounts:
      return {"{n} fichier(s) à déplacer · {b} bloqué(s) · {c} collision(s)",
              "{n} file(s) to move · {b} blocked · {c} name clash(es)",
              "{n} archivo(s) por mover · {b} bloqueado(s) · {c} conflicto(s) de nombre"};
    case Text::SearchCounts:
      return {"{n} résultat(s) sur {p} éléments parcourus en {ms} ms",
              "{n} result(s) among {p} items scanned in {ms} ms",
              "{n} resultado(s) entre {p} elementos revisados en {ms} ms"};
    // The leading space belongs to the text, so it can follow another text directly without a
    // separator of its own.
    case Text::CapReached: return {" (plafond atteint)", " (limit reached)", " (límite alcanzado)"};
    case Text::MissingOperation: return {"Opération manquante.", "Missing operation.", "Falta la operación."};
    case Text::UnknownOperation: return {"Opération inconnue", "Unknown operation", "Operación desconocida"};
    case Text::NoOperationToUndo:
      return {"Aucune opération à annuler.", "No operation to undo.", "Ninguna operación que deshacer."};
    case Text::NothingLeftToUndo:
      return {"Rien à annuler dans l'opération {id}.", "Nothing left to undo in operation {id}.",
              "Nada que deshacer en la operación {id}."};
    case Text::EmptyHistory:
      return {"Aucune opération dans le journal.", "No operations in the journal.", "Ninguna operación en el diario."};
    // {done} takes a phrase already filled, not a number. `done_count` first turns "{n} renamed"
    // with n=3 into "3 renamed", then the whole becomes "3 renamed · 0 failed · 1 skipped". The
    // verb thus follows the kind of operation while the rest of the line stays shared.
    case Text::HistoryCounts:
      return {"{done} · {ko} échec(s) · {ig} ignoré(s)", "{done} · {ko} failed · {ig} skipped",
              "{done} · {ko} error(es) · {ig} omitido(s)"};
    // A bare phrase: `history_line` adds the " · " before it, and only for an operation that can
    // be undone.
    case Text::CanBeUndone: return {"annulable", "can be undone", "se puede deshacer"};
    case Text::ItemsMoved: return {"{n} déplacé(s)", "{n} moved", "{n} movido(s)"};
    case Text::ItemsRenamed: return {"{n} renommé(s)", "{n} renamed", "{n} renombrado(s)"};
    case Text::ItemsCreated: return {"{n} créé(s)", "{n} created", "{n} creado(s)"};
    case Text::LabelTidying: return {"Rangement de {x}", "Tidying of {x}", "Ordenación de {x}"};
    case Text::LabelSend: return {"Envoi vers {x}", "Sent to {x}", "Envío a {x}"};
    case Text::LabelRename: return {"Renommage dans {x}", "Renaming in {x}", "Renombrado en {x}"};
    case Text::LabelCreation: return {"Création dans {x}", "Created in {x}", "Creación en {x}"};
    case Text::StatusRunning: return {"en cours", "running", "en curso"};
    case Text::StatusCompleted: return {"terminée", "completed", "terminada"};
    case Text::StatusInterrupted: return {"interrompue", "interrupted", "interrumpida"};
    case Text::StatusUndone: return {"annulée", "undone", "deshecha"};
    case Text::StatusPartiallyUndone: return {"annulée en partie", "partly undone", "deshecha en parte"};
    case Text::UndoOperation:
      return {"Annulation de l'opération {id} — {label}", "Undoing operation {id} — {label}",
              "Deshaciendo la operación {id} — {label}"};
    case Text::UndoCounts:
      return {"{ok} remis en place · {left} laissé(s) en place · {ko} échec(s)",
              "{ok} put back · {left} left in place · {ko} failed",
              "{ok} devuelto(s) a su sitio · {left} dejado(s) en su sitio · {ko} error(es)"};
    // The names in braces must match those `print_report` passes and be the same in the three
    // languages. With n=3, size=100 and r=200 the English line reads "3 identical files · 100
    // bytes each · 200 bytes reclaimable". Sizes are plain byte counts, without units or digit
    // grouping.
    case Text::DuplicateGroup:
      return {"{n} fichiers identiques · {size} octets chacun · {r} octets récupérables",
              "{n} identical files · {size} bytes each · {r} bytes reclaimable",
              "{n} archivos idénticos · {size} bytes cada uno · {r} bytes recuperables"};
    // This label and the next are padded to a common byte length by `print_report`. An accented
    // letter takes two bytes in UTF-8 and would shift the paths' column.
    case Text::DuplicateKeep: return {"conserver", "keep", "conservar"};
    case Text::DuplicateCopy: return {"copie", "copy", "copia"};
    case Text::DuplicateCounts:
      return {"{g} groupe(s) de doublons · {r} octets récupérables · {f} fichier(s) comparé(s)",
              "{g} duplicate group(s) · {r} bytes reclaimable · {f} file(s) compared",
              "{g} grupo(s) de duplicados · {r} bytes recuperables · {f} archivo(s) comparado(s)"};
    case Text::DuplicatesNothingMoved:
      return {"Rien n'a été déplacé. ZEV Clarova met les copies en quarantaine, de façon annulable.",
              "Nothing has been moved. ZEV Clarova sets copies aside in quarantine, and can undo it.",
              "No se ha movido nada. ZEV Clarova pone las copias en cuarentena, y se puede deshacer."};
  }
  // Reached only by a value outside the cases above. Empty strings rather than null pointers
  // matter, because `in_language` builds a string view from the pointer, which is undefined for
  // null.
  return {"", "", ""};
}

// Io and Invalid share the text "opération impossible".
Row short_row(ErrorKind kind) {
  // As in `row`, the lack of a `default` keeps a new error kind visible to compiler checks; at run
  // time it would get the general text below.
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

// The view refers to the literal, not to `r`, so it stays valid after a temporary row is gone.
// French sits after the switch so that an unexpected language value still gets a text.
std::string_view in_language(Lang lang, const Row& r) {
  switch (lang) {
    case Lang::En: return r.en;
    case Lang::Es: return r.es;
    case Lang::Fr: break;
  }
  return r.fr;
}

// The size must equal the number of lines. One line too many does not compile, but one too few
// leaves a null pointer at the end, which `help_text` would then append. Changing the count means
// changing it in the three tables, since they must share one type.
constexpr std::array<const char*, 29> kHelpFr = {
    "ZEV Clarova — rangement en ligne de commande",
    "",
    "USAGE",
    "  zev-clarova-cli analyser <dossier> [--json] [--regles]",
    "  zev-clarova-cli ranger   <dossier> [--go] [--regles]",
    "  zev-clarova-cli chercher <dossier> <mots…> [--ext pdf,jpg] [--json]",
    "  zev-clarova-cli historique [--json]",
    "  zev-clarova-cli annuler  <opération>|dernier",
    "  zev-clarova-cli doublons <dossier>… [--json]",
    "",
    "COMMANDES",
    "  analyser   Affiche le rangement prévu. N'écrit jamais sur le disque.",
    "  ranger     Range le dossier. Sans --go, se contente d'afficher le plan.",
    "  chercher   Cherche fichiers et dossiers par leur nom (jamais leur contenu).",
    "  historique Liste les opérations du journal, les plus récentes d'abord.",
    "  annuler    Annule une opération du journal (dernier : la dernière annulable).",
    "  doublons   Trouve les fichiers identiques, sous-dossiers compris. Ne déplace rien.",
    "",
    "OPTIONS",
    "  --json         Sortie complète en JSON (analyser, chercher, historique, doublons).",
    "  --go           Exécute réellement les déplacements (ranger).",
    "  --regles       Utilise les règles du programme de bureau (analyser, ranger).",
    "  --lang fr|en|es  Langue des messages et des dossiers créés.",
    "  --version      Affiche la version.",
    "  --aide         Affiche cette aide.",
    "",
    "Les dossiers non vides ne sont jamais rangés : ils restent en place. Chaque",
    "rangement est inscrit dans le journal de l'application et reste annulable",
    "depuis l'interface graphique ou par la commande annuler.",
};

// Command words and `--regles` stay in French because they are what the user types; the English
// word stands in parentheses where it helps. The help option is shown here as `--help`, where the
// French table shows `--aide`.
constexpr std::array<const char*, 29> kHelpEn = {
    "ZEV Clarova — command-line tidying",
    "",
    "USAGE",
    "  zev-clarova-cli analyser <folder> [--json] [--regles]",
    "  zev-clarova-cli ranger   <folder> [--go] [--regles]",
    "  zev-clarova-cli chercher <folder> <words…> [--ext pdf,jpg] [--json]",
    "  zev-clarova-cli historique [--json]",
    "  zev-clarova-cli annuler  <operation>|dernier",
    "  zev-clarova-cli doublons <folder>… [--json]",
    "",
    "COMMANDS",
    "  analyser   Shows the planned tidying (analyse). Never writes to disk.",
    "  ranger     Tidies the folder (sort). Without --go, only shows the plan.",
    "  chercher   Finds files and folders by name (search; never their content).",
    "  historique Lists the journal's operations (history), newest first.",
    "  annuler    Undoes an operation (undo); dernier: the last one that can be.",
    "  doublons   Finds identical files in the whole tree (duplicates). Moves nothing.",
    "",
    "OPTIONS",
    "  --json         Full JSON output (analyser, chercher, historique, doublons).",
    "  --go           Actually performs the moves (ranger).",
    "  --regles       Uses the desktop program's rules (analyser, ranger).",
    "  --lang fr|en|es  Language of messages and of the folders created.",
    "  --version      Shows the version.",
    "  --help         Shows this help.",
    "",
    "Folders that are not empty are never moved: they stay where they are. Every",
    "tidying is recorded in the application's journal and can be undone from the",
    "graphical interface or with annuler.",
};

// Line for line parallel to the other two tables, blank lines included, so an option or command
// added to one has its place in each.
constexpr std::array<const char*, 29> kHelpEs = {
    "ZEV Clarova — orden desde la línea de comandos",
    "",
    "USO",
    "  zev-clarova-cli analyser <carpeta> [--json] [--regles]",
    "  zev-clarova-cli ranger   <carpeta> [--go] [--regles]",
    "  zev-clarova-cli chercher <carpeta> <palabras…> [--ext pdf,jpg] [--json]",
    "  zev-clarova-cli historique [--json]",
    "  zev-clarova-cli annuler  <operación>|dernier",
    "  zev-clarova-cli doublons <carpeta>… [--json]",
    "",
    "COMANDOS",
    "  analyser   Muestra el orden previsto (analizar). Nunca escribe en el disco.",
    "  ranger     Ordena la carpeta (ordenar). Sin --go, solo muestra el plan.",
    "  chercher   Busca archivos y carpetas por su nombre (buscar; nunca su contenido).",
    "  historique Lista las operaciones del diario (historial), recientes primero.",
    "  annuler    Deshace una operación (deshacer); dernier: la última posible.",
    "  doublons   Busca archivos idénticos (duplicados) en todo el árbol. No mueve nada.",
    "",
    "OPCIONES",
    "  --json         Salida completa en JSON (analyser, chercher, historique, doublons).",
    "  --go           Realiza de verdad los movimientos (ranger).",
    "  --regles       Usa las reglas del programa de escritorio (analyser, ranger).",
    "  --lang fr|en|es  Idioma de los mensajes y de las carpetas creadas.",
    "  --version      Muestra la versión.",
    "  --help         Muestra esta ayuda.",
    "",
    "Las carpetas que no están vacías nunca se mueven: se quedan donde están. Cada",
    "orden queda registrado en el diario de la aplicación y se puede deshacer desde",
    "la interfaz gráfica o con annuler.",
};

// Indexed by the numeric value of `Lang`, hence the order Fr = 0, En = 1, Es = 2. Reordering the
// enum without these lines would pair the help with another language's closing line, and a new
// language needs a fourth entry to keep the index in range.
constexpr const char* kMakerLine[] = {
    "ZEV — logiciels simples et sûrs · https://www.zev-software.fr/",
    "ZEV — simple, safe software · https://www.zev-software.fr/en/",
    "ZEV — programas sencillos y seguros · https://www.zev-software.fr/es/",
};

}  // namespace

// The temporary row dies at the end of the statement, but the view stays good for the whole run
// because literals have static storage. Callers may keep it without copying.
std::string_view text(Lang lang, Text key) { return in_language(lang, row(key)); }

// Only the first part is translated; the detail is added exactly as the error carries it.
// `PermissionDenied` with detail "a.txt" gives "access denied — a.txt" in English, and an empty
// detail gives "access denied" without a dangling dash. `run_duplicates` passes the result through
// `shown` before printing.
std::string short_text(Lang lang, const EngineError& error) {
  std::string out(in_language(lang, short_row(error.kind)));
  if (!error.detail.empty()) out += " — " + error.detail;
  return out;
}

std::string help_text(Lang lang) {
  // Binding one reference to any of the tables works because they have the same array type; tables
  // of different lengths would not compile here.
  const auto& lines = lang == Lang::En ? kHelpEn : lang == Lang::Es ? kHelpEs : kHelpFr;
  std::string out;
  for (const char* line : lines) {
    out += line;
    out += '\n';
  }
  // The last help line has already ended, so this makes an empty line before the closing one. The
  // result is 31 lines and ends with a newline.
  out += '\n';
  out += kMakerLine[static_cast<int>(lang)];
  out += '\n';
  return out;
}

// Unlike the help, this has no newline at its end.
std::string version_text() { return "zev-clarova-cli 0.6.2"; }

}  // namespace clarova::cli
