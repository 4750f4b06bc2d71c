// The autostart entry of watching in the background: its text, where it lives, writing and
// removing it.
#include "app/shell/autostart.hpp"

#include "app/resources/app_identity.hpp"
#include "engine/base/text.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/paths/temporary_names.hpp"
#include "engine/platform/environment.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/platform/whole_file.hpp"

namespace clarova::app {

namespace {

// The value escapes of a desktop entry, applied after the Exec quoting.
std::string value_escaped(std::string_view value) {
  std::string out;
  for (const char c : value) {
    // Each character is looked at once, so a backslash added here is not escaped again: the two
    // characters \$ come out as \\$.
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

bool has_control_character(std::string_view text) {
  for (const char c : text) {
    // Without the cast, where char is signed, the bytes of accented letters would be negative,
    // fall below 0x20 and get a valid UTF-8 path refused.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace

// Two layers of quoting meet here, and a reader of the entry undoes them in reverse: first the
// value escapes, then the Exec quotes. A $ in the argument becomes \$ and is written as \\$, a
// single backslash ends up as four, and 100% is written as "100%%".
std::string exec_argument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return value_escaped(quoted);
}

Result<std::string> autostart_entry(std::string_view program) {
  // Past this check the path holds no line break, tab or carriage return, so the backslash is the
  // only value escape that can arise for it.
  if (!text::is_valid_utf8(program) || has_control_character(program))
    return fail(EngineError::invalid("chemin du programme inutilisable dans une entrée de démarrage"));
  return std::string(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=") +
         std::string(kProductName) +
         "\n"
         "Comment=Watches the chosen folders in the background\n"
         "Comment[fr]=Surveille en arrière-plan les dossiers choisis\n"
         "Comment[es]=Vigila en segundo plano las carpetas elegidas\n"
         "Exec=" +
         exec_argument(program) + " " + std::string(kBackgroundOption) +
         "\n"
         "Icon=" +
         std::string(kIdentifier) +
         "\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "X-GNOME-Autostart-enabled=true\n";
}

Result<std::string> autostart_entry_path() {
  auto config = platform::config_home();
  if (!config) return fail(EngineError::not_found("dossier de configuration (HOME et XDG_CONFIG_HOME absents)"));
  return *config + "/autostart/" + std::string(kAutostartFileName);
}

Result<bool> background_watching() {
  auto path = autostart_entry_path();
  if (!path) return fail(path.error());
  return platform::exists_any(*path);
}

Status set_background_watching(bool enabled) {
  auto path = autostart_entry_path();
  if (!path) return fail(path.error());
  // Both directions begin by removing what is there, so switching on writes a new file with the
  // program's present path. A failed removal ends the call before anything is written.
  if (platform::exists_any(*path)) {
    if (auto removed = platform::remove_file(*path); !removed) return removed;
  }
  if (!enabled) return {};
  auto program = platform::own_program_file();
  if (!program) return fail(EngineError::io("chemin du programme introuvable"));
  auto entry = autostart_entry(*program);
  if (!entry) return fail(entry.error());
  // The folder has to exist before the file is written into it; a session that never had an
  // autostart entry may lack it.
  if (auto made = platform::make_directories(paths::parent_path(*path).value_or(*path)); !made) return made;
  return platform::write_new_file(*path, *entry, paths::partial_copy_name("autostart"));
}

}  // namespace clarova::app
