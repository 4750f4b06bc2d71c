// How recovery settles the move an undo was taking back when its process ended (the move
// its run recorded, still "done"), from the disk: S is the move's source, the original
// place the undo puts the item back to; D its destination, where the item was tidied.
//
// First the undo's own hidden partial copy beside S (undo_partial_copy_names) is removed
// when it is provably that: a regular file under exactly that name, no larger than the
// regular file still whole at D. Then, from the own attributes of S and D, each counted
// as there only when its folder, where it can be listed, lists its spelling exactly (a
// file system that ignores case answers for any spelling, FUSE sometimes from a cache):
//
//   S    D    verdict
//   no   yes  "done": the item never left D (cut short before the move back or during a copy)
//   yes  no   "undone": the item is back
//   yes  yes  one item under both names (one path, or the same item reached by two paths):
//             "undone"
//   yes  yes  two regular files with the same bytes: a copy back across file systems that was
//             whole, cut short before the tidied copy was removed. The tidied copy is removed
//             (only while it is still the file compared) → "undone"
//   yes  yes  anything else (the files differ, one is not a regular file, the removal
//             failed): both kept, "done", "Annulation interrompue : les deux emplacements
//             existent et diffèrent, à vérifier." + "reprise.deuxCopies"
//   no   no   a case-only rename back cut short between its two renames: the item under
//             its hidden name (undo_case_change_name) takes the name it was going back to
//             → "undone"; otherwise "done", "Annulation interrompue : état indéterminé." +
//             "reprise.indetermine"
//
// Nothing else is moved or deleted; the caller writes the row. Used by the undo's recovery only.
#pragma once

#include <optional>
#include <string>

#include "engine/base/message.hpp"
#include "engine/journal/journal_records.hpp"

namespace clarova {

struct UndoSettlement {
  MoveStatus status = MoveStatus::Done;  // Done or Undone
  std::optional<std::string> error;      // written to the row's `error` when set; kept otherwise
  std::optional<Msg> note;
};

UndoSettlement settle_undo_move(const MoveRecord& move);

}  // namespace clarova
