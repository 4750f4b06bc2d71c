// Creating a new empty file or folder: the check the page repeats while the user types
// (no lock, the disk only) and the creation itself, journalled as a one-item operation
// that undo_operation reverses. The creation holds the journal lock from its checks to
// its last row, so no other command writes the journal in between.
#include "app/bridge/command_table.hpp"
#include "engine/create/create_check.hpp"
#include "engine/create/create_item.hpp"

namespace clarova::app {

namespace {

Step create_check(AppState&, const Arguments& args, const SinkPtr&) {
  auto parent = args.string("parent");
  if (!parent) return refuse(parent.error());
  auto name = args.string("name");
  if (!name) return refuse(name.error());
  return answer_from(create::create_check(*parent, *name));
}

Step create_item(AppState& state, const Arguments& args, const SinkPtr&) {
  auto parent = args.string("parent");
  if (!parent) return refuse(parent.error());
  auto name = args.string("name");
  if (!name) return refuse(name.error());
  auto kind = args.get<create::NewItemKind>("kind", create::new_item_kind_from_json);
  if (!kind) return refuse(kind.error());
  return answer_from(
      state.with_journal([&](Journal& journal) { return create::create_item(journal, *parent, *name, *kind); }));
}

}  // namespace

void add_create_commands(CommandTable& table) {
  table.emplace("create_check", Command{Mode::Sync, create_check, {"parent", "name"}});
  table.emplace("create_item", Command{Mode::Sync, create_item, {"parent", "name", "kind"}});
}

}  // namespace clarova::app
