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
#include "engine/records/records.hpp"
#include "engine/rename/rename_preview.hpp"

namespace clarova::rename {

// The item `path` names, reached from its own folder resolved once (links above the
// item are the person's, see chosen_folder.hpp), and refused when the item itself is a
// link; the path comes back in its resolved form. NotFound (the path as given) when
// nothing is there, even a dangling link; Invalid "élément sans dossier parent" for a
// path without a folder; OutsideScope (the path as given) for a ".." component, Invalid
// for a relative path; OutsideScope "{} (lien symbolique)" with the normalised path when
// the item is a link; a path holding a NUL is Invalid. Used for every item a rename plan
// takes.
Result<std::string> check_source_path(const std::string& path);

// The plan for `confirmed` (normally lines of a preview): one entry per line still "ok"
// when examined again, in order, with its paths in their resolved form; lines no longer
// "ok" are left out without a word. Its location and destination root are the deepest
// folder holding every entry's resolved folder ("" when there is no entry). Fails with
// check_source_path's error for the first "ok" line whose source it refuses.
Result<Plan> build_rename_plan(const std::vector<RenamePreview>& confirmed);

}  // namespace clarova::rename
