// Shell actions: open a folder in the file manager, show an item in its folder, open one
// of the maker's pages in the browser. Started, never waited for.
#include "app/bridge/command_table.hpp"
#include "app/shell/maker_links.hpp"
#include "engine/base/message.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/file_info.hpp"

namespace clarova::app {

namespace {

// The page for a link key and a language ("en", "es", anything else French); nullopt
// for an unknown key.
std::optional<std::string_view> maker_page(std::string_view key, std::string_view language) {
  using namespace maker_links;
  const bool en = language == "en";
  const bool es = language == "es";
  if (key == "site") return kSite;
  if (key == "produit") return en ? kProductEn : es ? kProductEs : kProductFr;
  if (key == "logiciels") return en ? kSoftwareEn : es ? kSoftwareEs : kSoftwareFr;
  return std::nullopt;
}

Step open_folder(AppState& state, const Arguments& args, const SinkPtr&) {
  auto path = args.string("path");
  if (!path) return refuse(path.error());
  auto folder = paths::canonicalize_simple(*path);
  if (!folder) return Answer(folder.error());
  if (!platform::is_directory(*folder)) return Answer(EngineError::not_found(*path));
  return answer_from(state.shell().open_folder(*folder));
}

Step reveal_path(AppState& state, const Arguments& args, const SinkPtr&) {
  auto path = args.string("path");
  if (!path) return refuse(path.error());
  if (auto clean = paths::refuse_nul(*path); !clean) return Answer(clean.error());
  if (!platform::exists_any(*path)) return Answer(EngineError::not_found(*path));
  return answer_from(state.shell().reveal(*path));
}

Step open_link(AppState& state, const Arguments& args, const SinkPtr&) {
  auto key = args.string("lien");
  if (!key) return refuse(key.error());
  auto language = args.string("langue");
  if (!language) return refuse(language.error());
  const auto page = maker_page(*key, *language);
  if (!page) return Answer(EngineError::invalid(fill("lien inconnu : {}", {*key})));
  return Answer(answer_from(state.shell().open_address(std::string(*page))));
}

}  // namespace

void add_shell_commands(CommandTable& table) {
  table.emplace("open_folder", Command{Mode::Sync, open_folder, {"path"}});
  table.emplace("reveal_path", Command{Mode::Sync, reveal_path, {"path"}});
  table.emplace("open_link", Command{Mode::Sync, open_link, {"lien", "langue"}});
}

}  // namespace clarova::app
