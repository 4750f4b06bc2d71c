// Everything recovery tells: the notes for the user ("reprise.*") and the texts written to
// the rows it settles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/message.hpp"

namespace clarova::recovery_messages {

// Row texts (the `error` column) of the settled moves.
inline constexpr std::string_view kNeverMoved = "Interrompu avant le déplacement, fichier resté en place.";
inline constexpr std::string_view kIndeterminate = "Interrompu : état indéterminé.";
inline constexpr std::string_view kBothExist = "Interrompu en cours : les deux emplacements existent, à vérifier.";
// Row texts of a move whose undo was cut short and could not be finished.
inline constexpr std::string_view kUndoBothKept =
    "Annulation interrompue : les deux emplacements existent et diffèrent, à vérifier.";
inline constexpr std::string_view kUndoIndeterminate = "Annulation interrompue : état indéterminé.";

// "reprise.confirme": the move happened before the interruption.
Msg confirmed(const std::string& destination);
// "reprise.indetermine": neither place holds the item as recorded.
Msg indeterminate(const std::string& source);
// "reprise.aVerifier": both places hold an item; the user looks.
Msg to_check(const std::string& source);
// "reprise.marquee": the operation is marked interrupted with `confirmed` moves done.
Msg marked(const std::string& operation_id, std::uint64_t confirmed);
// "reprise.deuxCopies": an undo cut short left an item at its original place `source` and
// another at its tidied place `destination` that differ; both are kept.
Msg both_kept(const std::string& source, const std::string& destination);
// "reprise.annulationInterrompue": the undo of the operation was cut short; `restored`
// of its moves are back at their original places.
Msg undo_interrupted(const std::string& operation_id, std::uint64_t restored);

}  // namespace clarova::recovery_messages
