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

Step rename_preview(AppState&, const Arguments& args, const SinkPtr&) {
  auto recipe = args.get<rename::RenameRecipe>("recipe", read_recipe);
  if (!recipe) return refuse(recipe.error());
  auto paths = args.strings("pathsIn");
  if (!paths) return refuse(paths.error());
  return Answer(json_of(rename::rename_preview(*recipe, *paths)));
}

Step rename_explicit_preview(AppState&, const Arguments& args, const SinkPtr&) {
  auto pairs = args.get<std::vector<std::pair<std::string, std::string>>>("pairs", rename::rename_pairs_from_json);
  if (!pairs) return refuse(pairs.error());
  return Answer(json_of(rename::rename_explicit_preview(*pairs)));
}

Step rename_plan(AppState&, const Arguments& args, const SinkPtr&) {
  auto previews = args.get<std::vector<rename::RenamePreview>>("previews", rename::rename_previews_from_json);
  if (!previews) return refuse(previews.error());
  return answer_from(rename::build_rename_plan(*previews));
}

}  // namespace

void add_rename_commands(CommandTable& table) {
  table.emplace("rename_preview", Command{Mode::Sync, rename_preview, {"recipe", "pathsIn"}});
  table.emplace("rename_explicit_preview", Command{Mode::Sync, rename_explicit_preview, {"pairs"}});
  table.emplace("rename_plan", Command{Mode::Sync, rename_plan, {"previews"}});
}

}  // namespace clarova::app
