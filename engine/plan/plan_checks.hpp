// The per-entry judgements every plan builder makes about a planned move: whether it can
// ever be carried out (a "bloque.*" reason), what the user is warned about because of
// the item's risks, and which numbered name keeps both items when the name is taken.
// Only the numbering looks at the disk (metadata reads); the rest is lexical. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/message.hpp"
#include "engine/records/records.hpp"

namespace clarova {

// The first reason that forbids moving `entry` to `candidate`, whose folder must lie in
// `allowed_root`: the candidate is not a clean absolute path ("bloque.cheminInvalide"),
// lies outside the allowed root ("bloque.horsPerimetre"), lies inside the directory
// being moved ("bloque.recursion"), or the entry is a link ("bloque.lien"). nullopt when
// the move is allowed.
std::optional<Msg> blocked_reason(const ScanEntry& entry, std::string_view candidate, std::string_view allowed_root);
// The checks of blocked_reason left once `candidate` is known to be a clean absolute
// path inside the allowed root: recursion into the moved directory, then a link.
std::optional<Msg> blocked_reason_within_root(const ScanEntry& entry, std::string_view candidate);

// One warning per risk of the entry that concerns a move, in the entry's risk order:
// a cloud folder ("avert.fichierCloud") and a recent change ("avert.recent").
std::vector<Msg> risk_warnings(const std::vector<Risk>& risks);

// The name under which `name` keeps both items in `folder`: the executor's choice
// (paths::unique_destination), so "stem (n)ext" for the first n from 2 to 9999 where
// nothing, not even a dangling link, is; the name numbered 9999 when all are taken. A
// snapshot only: the move itself never replaces anything.
std::string keep_both_name(std::string_view folder, std::string_view name);

}  // namespace clarova
