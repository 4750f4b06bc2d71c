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

// "reprise.confirme": the move happened before the interruption.
Msg confirmed(const std::string& destination);
// "reprise.indetermine": neither place holds the item as recorded.
Msg indeterminate(const std::string& source);
// "reprise.aVerifier": both places hold an item; the user looks.
Msg to_check(const std::string& source);
// "reprise.marquee": the operation is marked interrupted with `confirmed` moves done.
Msg marked(const std::string& operation_id, std::uint64_t confirmed);

}  // namespace clarova::recovery_messages
