// The second half of an undo: removing the files and folders an operation created,
// but only while each is still exactly what the system made — the same item (its
// recorded identity, judged as in same_item.hpp so that a drive plugged back still
// counts), an empty file, a folder with nothing in it. A row of
// `created_files` or `created_dirs` is deleted once its item is gone, whoever removed
// it. Used by undo_operation only.
#pragma once

#include <string_view>

#include "engine/base/error.hpp"
#include "engine/journal/journal.hpp"
#include "engine/undo/undo_result.hpp"

namespace clarova {

// Created files (item creation): an unchanged empty file is removed and counted as
// restored; a replaced one gives "undo.creeRemplace", a changed one (content, now a
// folder or a link) "undo.creeModifie", both counted as skipped; a file that cannot be
// removed stays without a word. A journal failure is Db.
Status remove_created_files(Journal& journal, std::string_view operation_id, UndoResult& result);

// Created folders, deepest first (by number of components; read order among equals).
// An unchanged empty folder is removed. When the operation had moves to restore
// (`had_moves`), folders that stay do so silently and nothing is counted: a category
// folder the user filed something into is simply left. Otherwise each removal counts as
// restored, and a folder that stays gives "undo.creeRemplace" (replaced) or
// "undo.creeModifie" (not empty), counted as skipped. A journal failure is Db.
Status remove_created_dirs(Journal& journal, std::string_view operation_id, bool had_moves, UndoResult& result);

}  // namespace clarova
