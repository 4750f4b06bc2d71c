// Creating an empty file or folder exclusively in its held folder, journalled as one operation.
#include "engine/create/create_item.hpp"

#include "engine/base/enum_text.hpp"
#include "engine/base/message.hpp"
#include "engine/create/create_check.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/exclusive_create.hpp"
#include "engine/platform/folder_handle.hpp"
#include "engine/platform/operation_lock.hpp"
#include "engine/platform/random.hpp"

namespace clarova::create {

namespace {

// Creates one empty file or folder and writes the journal rows around that single disk change.
// create_item first resolves the folder, checks the name and opens the folder; a refusal there
// returns before any lock or row exists. It then takes the operation's lock, inserts the row,
// creates the item, records its identity and finishes the operation. The open folder and the lock
// are locals, so both last until it returns. The helpers pick the call for the kind and give a
// taken name the same error whichever step notices it.
constexpr EnumTexts<NewItemKind, 2> kNewItemKindTexts{{
    {NewItemKind::File, "file"},
    {NewItemKind::Directory, "directory"},
}};

constexpr std::string_view kRefusedName = "nom refusé ({})";

EngineError refusal(const std::string& problem, const std::string& target) {
  if (problem == kNameTaken) return EngineError::occupied(target);
  return EngineError::invalid(fill(kRefusedName, {problem}));
}

// A name taken since the checks reads like one taken before them: the path, not the
// system's "already exists".
EngineError creation_error(const EngineError& error, const std::string& target) {
  if (error.kind == ErrorKind::DestinationOccupied) return EngineError::occupied(target);
  return error;
}

Result<platform::CreatedIdentity> create_on_disk(const platform::FolderHandle& folder, const std::string& name,
                                                 NewItemKind kind) {
  if (kind == NewItemKind::Directory) return platform::create_directory_at(folder.fd(), name);
  return platform::create_empty_file_at(folder.fd(), name);
}

Status record_created(Journal& journal, std::string_view id, const std::string& target, NewItemKind kind,
                      const platform::CreatedIdentity& identity) {
  if (kind == NewItemKind::Directory) return journal.insert_created_dir(id, target, identity);
  return journal.insert_created_file(id, target, identity);
}

}  // namespace

std::string_view to_text(NewItemKind kind) { return text_of(kNewItemKindTexts, kind, "file"); }

Result<NewItemKind> new_item_kind_from_json(const Json& value, std::string_view member) {
  return enum_from_json(kNewItemKindTexts, value, member);
}

Result<ExecutionResult> create_item(Journal& journal, const std::string& parent, std::string_view name,
                                    NewItemKind kind, const BeforeCreate& before_create) {
  auto folder = creation_folder(parent);
  if (!folder) return fail(folder.error());
  const std::string item_name(name);
  // Built before the name is judged because a refusal may have to quote it. It serves messages and
  // the journal; the disk call uses the held folder and the bare name.
  const std::string target = paths::join(*folder, item_name);
  if (auto problem = name_problem(*folder, item_name)) return fail(refusal(*problem, target));
  // From here on the item is made relative to this folder, whatever its path becomes.
  auto held = platform::FolderHandle::open_no_links(*folder);
  if (!held) return fail(held.error());

  const std::string id = platform::uuid_v4();
  // Taken before the row is inserted, so that a running operation is never visible to another
  // process without its lock.
  auto lock = platform::OperationLock::acquire(operation_lock_path(journal.path(), id));
  if (!lock) return fail(lock.error());
  const std::string label = fill(label_pattern(OperationKind::Creation), {paths::last_component(*folder).value_or("")});
  if (auto inserted = journal.insert_operation(id, label, *folder, platform::now_ms(), 1, OperationKind::Creation);
      !inserted)
    return fail(inserted.error());

  // An empty std::function throws when called, hence the test.
  if (before_create) before_create();
  auto created = create_on_disk(*held, item_name, kind);
  if (!created) {
    // "Completed" here means the operation ended; the failure shows in the counts, 0 succeeded and
    // 1 failed. If this write fails too, its error is returned in place of the creation's.
    if (auto finished = journal.finish_operation(id, OperationStatus::Completed, platform::now_ms(), 0, 1, 0);
        !finished)
      return fail(finished.error());
    return fail(creation_error(created.error(), target));
  }

  // Recorded before finishing, so an operation counted as succeeded already has the row that undo
  // needs.
  if (auto recorded = record_created(journal, id, target, kind, *created); !recorded) return fail(recorded.error());
  if (auto finished = journal.finish_operation(id, OperationStatus::Completed, platform::now_ms(), 1, 0, 0); !finished)
    return fail(finished.error());

  ExecutionResult result;
  result.operation_id = id;
  result.succeeded = 1;
  return result;
}

}  // namespace clarova::create
