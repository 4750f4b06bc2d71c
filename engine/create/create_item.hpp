// Creating a new empty file or folder at the user's request, as a one-item operation of
// the journal that undo_operation can reverse. The item is created exclusively, relative
// to its folder held open without links: creation never replaces or opens anything that
// already has the name, even when the name was taken after the checks.
//
// Journal discipline (one statement each, committed on its own): the operation row
// ("Création dans {folder name}", total 1, "running") is written before the disk is
// touched; the created item goes into `created_files` or `created_dirs` with its
// identity right after, so that undo removes it only while it is still that item,
// unchanged (an empty file, an empty folder); the operation is then finished as
// "completed" with 1 succeeded. A creation that fails still finishes the operation, with
// 1 failed. The operation's lock is held throughout, so recovery in another process
// leaves it alone.
//
// Runs on the caller's thread, which must be the only user of `journal` meanwhile (the
// desktop program holds its journal lock for the whole call).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/error.hpp"
#include "engine/execute/execution_result.hpp"
#include "engine/journal/journal.hpp"

namespace clarova::create {

enum class NewItemKind { File, Directory };

// "file" or "directory".
std::string_view to_text(NewItemKind kind);
// The kind the JSON string `value` of `member` names; any other value is Invalid naming
// the member.
Result<NewItemKind> new_item_kind_from_json(const Json& value, std::string_view member);

// Called after the checks and the operation row, right before the item is created. Only
// tests set it: it lets them take the name in exactly that instant.
using BeforeCreate = std::function<void()>;

// Creates `name` of `kind` in `parent` and answers the one-item execution report (the
// new operation's id, 1 succeeded). Refusals before anything is written: the errors of
// creation_folder; "existe" is DestinationOccupied (the folder joined with the name);
// any other name problem c is Invalid "nom refusé (c)"; a folder that cannot be held
// open without links is FolderHandle's error. After the operation row: a creation that
// fails is its mapped system error — a name taken meanwhile DestinationOccupied with the
// folder joined with the name — and the operation counts 1 failed. Journal failures are
// Db; one after the item exists leaves the operation "running" for recovery to settle.
Result<ExecutionResult> create_item(Journal& journal, const std::string& parent, std::string_view name,
                                    NewItemKind kind, const BeforeCreate& before_create = {});

}  // namespace clarova::create
