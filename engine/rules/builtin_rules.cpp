// The built-in rule list. Keyword rules come first (priorities 10 to 40) so that a name
// says more than an extension; every rule but the build-file one holds a single
// condition carrying its whole list of values.
#include "engine/rules/categories.hpp"

namespace clarova {
namespace {

// Builds the rules as plain data, one builtin call per rule, and returns a new vector on each
// call, so a caller can switch rules on or off in its own copy, as with_profile does. A lower
// priority number is tried earlier, so where two rules fit one name, the number decides the
// category. Each category text has to be a key of category_table, because CategoryFolders finds
// the folder through that key.
Rule builtin(std::string id, std::string name, std::int32_t priority, std::vector<Condition> conditions,
             std::string category) {
  // Members are filled by position, so this order must follow the declaration of Rule.
  return Rule{std::move(id), std::move(name), true, priority, false, std::move(conditions), std::move(category), true};
}

}  // namespace

std::vector<Rule> builtin_rules() {
  std::vector<Rule> rules;
  rules.reserve(14);
  // Standing ahead of the image rule at 80 is what sends "screenshot.png" to captures rather than
  // images.
  rules.push_back(builtin("builtin-captures", "Captures d'écran", 10,
                          {NameContains{{"capture d ecran", "capture decran", "capture d'écran", "screenshot",
                                         "screen shot", "capture", "snip", "bildschirmfoto"}}},
                          "captures"));
  rules.push_back(builtin("builtin-administratif", "Documents administratifs", 20,
                          {NameContains{{"facture",          "impot",         "impots",     "attestation",
                                         "assurance",        "banque",        "releve",     "quittance",
                                         "cotisation",       "urssaf",        "ameli",      "mutuelle",
                                         "bulletin de paie", "fiche de paie", "rib",        "avis d imposition",
                                         "declaration",      "remboursement", "echeancier", "contrat"}}},
                          "administratif"));
  // "rapport vacances.docx" fits this rule, the personal one at 40 and the document one at 120; it
  // goes to travail because 30 is the lowest.
  rules.push_back(builtin("builtin-travail", "Documents de travail", 30,
                          {NameContains{{"devis", "reunion", "meeting", "projet", "presentation", "rapport",
                                         "cahier des charges", "compte rendu", "planning", "budget", "client"}}},
                          "travail"));
  rules.push_back(
      builtin("builtin-personnel", "Documents personnels", 40,
              {NameContains{{"vacances", "famille", "anniversaire", "perso", "mariage", "noel", "recette", "voyage"}}},
              "personnel"));
  rules.push_back(builtin("builtin-installateurs", "Installateurs et paquets", 50,
                          {ExtensionIs{{"exe", "msi", "deb", "rpm", "dmg", "pkg", "appimage", "apk", "snap", "flatpak",
                                        "msix", "run", "flatpakref"}}},
                          "installateurs"));
  rules.push_back(builtin("builtin-archives", "Archives compressées", 60,
                          {ExtensionIs{{"zip", "rar", "7z", "tar", "gz", "bz2", "xz", "zst", "iso", "tgz", "cab"}}},
                          "archives"));
  rules.push_back(
      builtin("builtin-code", "Fichiers de développement", 70,
              {ExtensionIs{{"js",   "ts",  "tsx",  "jsx", "py",   "rs",  "go",     "java",  "kt",    "c",    "cpp",
                            "h",    "hpp", "cs",   "rb",  "php",  "sh",  "bash",   "sql",   "json",  "yaml", "yml",
                            "toml", "ini", "html", "css", "scss", "vue", "svelte", "ipynb", "patch", "diff"}}},
              "code"));
  // NameMatches carries a single pattern, hence four conditions; no name can fit two of them, so
  // one match has to be enough. Without a wildcard, a pattern must cover the whole name. At 71 the
  // rule precedes the document rule at 120, whose "txt" would otherwise take "CMakeLists.txt".
  rules.push_back(builtin(
      "builtin-code-noms", "Fichiers de construction", 71,
      {NameMatches{"Makefile"}, NameMatches{"Dockerfile"}, NameMatches{"CMakeLists.txt"}, NameMatches{"Justfile"}},
      "code"));
  rules.push_back(
      builtin("builtin-images", "Images", 80,
              {ExtensionIs{{"jpg", "jpeg", "png", "gif", "bmp", "webp", "heic", "heif", "tif", "tiff", "svg",
                            "raw", "cr2",  "nef", "arw", "dng", "avif", "ico",  "psd",  "xcf", "kra"}}},
              "images"));
  // "ts" is also in the code rule at 70, which takes it first while enabled. The "personnel"
  // profile turns code off and keeps videos on, so "clip.ts" then lands here.
  rules.push_back(builtin(
      "builtin-videos", "Vidéos", 90,
      {ExtensionIs{{"mp4", "mkv", "avi", "mov", "wmv", "webm", "m4v", "mpg", "mpeg", "flv", "ts", "3gp"}}}, "videos"));
  rules.push_back(builtin(
      "builtin-audio", "Musique et audio", 100,
      {ExtensionIs{{"mp3", "wav", "flac", "aac", "ogg", "oga", "m4a", "wma", "opus", "aiff", "mid"}}}, "audio"));
  // Shares its id with the rule at 40, so an id alone does not pick out one rule.
  rules.push_back(builtin("builtin-personnel", "Contacts, agenda et traces", 105, {ExtensionIs{{"vcf", "ics", "gpx"}}},
                          "personnel"));
  // Reached by PDFs that no keyword rule claimed: "facture.pdf" stops at 20, "notes.pdf" goes on
  // to 110.
  rules.push_back(builtin("builtin-pdf", "Fichiers PDF", 110, {ExtensionIs{{"pdf"}}}, "pdf"));
  rules.push_back(builtin("builtin-documents", "Documents bureautiques et textes", 120,
                          {ExtensionIs{{"doc", "docx", "odt", "rtf", "txt", "md", "log", "pages", "tex", "epub", "xls",
                                        "xlsx", "ods", "csv", "ppt", "pptx", "odp", "numbers", "key"}}},
                          "documents"));
  return rules;
}

}  // namespace clarova
