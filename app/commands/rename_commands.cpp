// Batch rename: the preview of a recipe or of names given one by one, and the plan made
// from the lines the user kept (carried out and undone by the plan commands). All three
// are short and touch no shared state: they only read the disk.
#include "app/bridge/command_table.hpp"
#include "engine/base/json.hpp"
#include "engine/rename/rename_plan.hpp"
#include "engine/rename/rename_preview.hpp"

namespace clarova::app {

namespace {

Result<rename::RenameRecipe> read_recipe(const Json& value, std::string_view) {
  return rename::rename_recipe_from_json(value);
}
Result<std::vector<std::pair<std::string, std::string>>> read_pairs(const Json& value, std::string_view key) {
  return rename::rename_pairs_from_json(value, key);
}
Result<std::vector<rename::RenamePreview>> read_previews(const Json& value, std::string_view key) {
  if (!value.is_array()) return fail(json::type_error(key, "une liste"));
  std::vector<rename::RenamePreview> lines;
  lines.reserve(value.size());
  for (const Json& line : value) {
    auto read = rename::rename_preview_from_json(line, key);
    if (!read) return fail(read.error());
    lines.push_back(std::move(*read));
  }
  return lines;
}

Json lines_json(const std::vector<rename::RenamePreview>& lines) {
  Json out = Json::array();
  for (const auto& line : lines) out.push_back(rename::to_json(line));
  return out;
}

Step rename_preview(AppState&, const Arguments& args, const SinkPtr&) {
  auto recipe = args.get<rename::RenameRecipe>("recipe", read_recipe);
  if (!recipe) return refuse(recipe.error());
  auto paths = args.strings("pathsIn");
  if (!paths) return refuse(paths.error());
  return Answer(lines_json(rename::rename_preview(*recipe, *paths)));
}

Step rename_explicit_preview(AppState&, const Arguments& args, const SinkPtr&) {
  auto pairs = args.get<std::vector<std::pair<std::string, std::string>>>("pairs", read_pairs);
  if (!pairs) return refuse(pairs.error());
  return Answer(lines_json(rename::rename_explicit_preview(*pairs)));
}

Step rename_plan(AppState&, const Arguments& args, const SinkPtr&) {
  auto previews = args.get<std::vector<rename::RenamePreview>>("previews", read_previews);
  if (!previews) return refuse(previews.error());
  return answer_from(rename::build_rename_plan(*previews));
}

}  // namespace

void add_rename_commands(CommandTable& table) {
  table.emplace("rename_preview", Command{Mode::Sync, rename_preview});
  table.emplace("rename_explicit_preview", Command{Mode::Sync, rename_explicit_preview});
  table.emplace("rename_plan", Command{Mode::Sync, rename_plan});
}

}  // namespace clarova::app
