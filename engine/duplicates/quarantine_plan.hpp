// The quarantine plan: the copies the user picked after a duplicate search are set
// aside in the folder "Doublons en quarantaine" directly inside the place each was found
// in (the analysed location, or each folder a search of places walked), through one
// ordinary plan of the kind "quarantaine" that the executor carries out, keeping each
// copy and its destination under that place, journals as one operation and can undo.
// Duplicates are never deleted. Building the plan only reads the disk; any refused path
// fails the whole request. Pure apart from those reads; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/records/records.hpp"

namespace clarova {

inline constexpr std::string_view kQuarantineFolderName = "Doublons en quarantaine";
inline constexpr std::string_view kQuarantineCategory = "doublons";

// The plan that moves each of `paths` (in that order) into the quarantine folder of
// `root`. `root` is the folder the person chose, resolved once (resolve_chosen_folder's
// errors); each path must be an item below it, in either of its forms, reached without a
// link (item_below's errors: no link below the root, no "..", nothing outside it) and be
// a regular file (Invalid otherwise: only files are duplicates). Entries name the items
// from the resolved root. Entries keep the source's size read without following links,
// modified_ms 0, category "doublons", policy "keep-both", warning "avert.quarantaine".
Result<Plan> quarantine_plan(const std::string& root, const std::vector<std::string>& paths);

// The plan that moves each of `paths` (in that order) into the quarantine folder of the
// place it lies in: the innermost of `places` that holds it in either of its forms. Each
// place is resolved as `root` above; a path that no place holds fails as item_below does
// for the first place. The plan's location and destination root are the first place,
// and every other place that receives a copy is an extra root, in the order of first
// use. With one place this is quarantine_plan(place, paths).
Result<Plan> quarantine_plan_for_places(const std::vector<std::string>& places, const std::vector<std::string>& paths);

}  // namespace clarova
