// How recovery settles the move an undo was taking back when its process ended (the move
// its run recorded, still "done"), from the disk: S is the move's source, the original
// place the undo puts the item back to; D its destination, where the item was tidied.
//
// First the undo's own hidden partial copy beside S (undo_partial_copy_name) is removed
// when it is provably that: a regular file under exactly that name, no larger than the
// regular file still whole at D. Then, from the own attributes of S and D:
//
//   S    D    verdict
//   no   yes  "done": the item never left D (cut short before the move back or during a copy)
//   yes  no   "undone": the item is back
//   yes  yes  one item under both names (a case-only rename): "undone" when S's folder lists
//             S's spelling exactly, else "done"
//   yes  yes  two regular files with the same bytes: a copy back across file systems that was
//             whole, cut short before the tidied copy was removed. The tidied copy is removed
//             (only while it is still the file compared) → "undone"
//   yes  yes  anything else (the files differ, one is not a regular file, the removal
//             failed): both kept, "done", "Annulation interrompue : les deux emplacements
//             existent et diffèrent, à vérifier." + "reprise.deuxCopies"
//   no   no   "done", "Annulation interrompue : état indéterminé." + "reprise.indetermine"
//
// Nothing else is deleted; the caller writes the row. Used by the undo's recovery only.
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
