// The rename plan: the preview lines the user confirmed, turned into an ordinary Plan
// that execute_plan carries out (journalled, never replacing anything) and undo_operation
// reverses. Nothing of the received lines is trusted but which item gets which name:
// every line is examined again, and only those still "ok" become entries. The plan is of
// the kind "renommage", by which the executor keeps each entry inside its own folder; its
// entries carry the category "renommage" (kRenameCategory).
// Runs on the caller's thread.
#pragma once

#include <string>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/records/records.hpp"
#include "engine/rename/rename_preview.hpp"

namespace clarova::rename {

// A source path as check_source gives it back.
struct CheckedSource {
  std::string path;                  // rebuilt from its components
  Result<platform::FileInfo> info;   // the item's own metadata, read on the way (no link followed)
};

// The path rebuilt from its components, refused when the item cannot be reached through
// it without a link. NotFound (the path as given) when nothing is there, even a dangling
// link; OutsideScope (the path as given) for a ".." component; OutsideScope "{} (lien
// symbolique)" with the path up to the first link met, the item itself included; a path
// holding a NUL is Invalid. Used for every item a rename or quarantine plan takes. The
// item's metadata comes back with it, so that the caller need not read it again.
Result<CheckedSource> check_source(const std::string& path);
// check_source's path alone.
Result<std::string> check_source_path(const std::string& path);

// The plan for `confirmed` (normally lines of a preview): one entry per line still "ok"
// when examined again, in order; lines no longer "ok" are left out without a word. Its
// location and destination root are the deepest folder holding every entry's folder
// ("" when there is no entry). Fails with check_source_path's error for the first "ok"
// line whose source it refuses, or Invalid "élément sans dossier parent".
Result<Plan> build_rename_plan(const std::vector<RenamePreview>& confirmed);

}  // namespace clarova::rename
