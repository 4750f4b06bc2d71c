// The quarantine plan: the copies the user picked after a duplicate search are set
// aside in the folder "Doublons en quarantaine" directly inside the analysed location,
// through an ordinary plan of the kind "quarantaine" that the executor carries out,
// keeping sources and destinations under its root, journals and can undo.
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

}  // namespace clarova
