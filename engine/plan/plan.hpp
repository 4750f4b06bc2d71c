// Plan building: turns a folder analysis and the user's choices into a Plan — for each
// item that may be tidied, the folder and name it would get, whether that name is taken,
// the warnings to show and whether the move is allowed at all. Nothing on disk changes:
// the build only reads the root's sub-folders and tests each planned name, so a plan is a
// snapshot that the executor checks again. An entry's problems never fail the build; they
// become a blocked reason or a warning. Any thread; no state kept between builds.
#pragma once

#include <string>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/journal/journal.hpp"
#include "engine/records/records.hpp"

namespace clarova {

// Builds the plan. `favourite_paths` are the canonical favourite folders (as
// load_favourite_paths gives them); they are consulted only to validate
// `options.destinations`, each of whose folders, made canonical, must be one of them —
// otherwise the build fails with OutsideScope carrying that folder as passed (Invalid
// when it holds a NUL byte, as paths::refuse_nul says). A
// `destination_root` that is relative or holds ".." fails the build as normalize_absolute
// does.
Result<Plan> build_plan(const ScanResult& scan, const PlanOptions& options,
                        const std::vector<std::string>& favourite_paths);

// The same from an analysis that is not needed afterwards: the paths and names of the
// planned entries move from it into the plan instead of being copied (the scan is left
// with those strings empty). The console tool's analysis, tens of thousands of entries.
Result<Plan> build_plan(ScanResult&& scan, const PlanOptions& options, const std::vector<std::string>& favourite_paths);

// The same, reading the favourites from `journal` only when `options.destinations` is
// not empty; a journal failure is its Db error.
Result<Plan> build_plan(const ScanResult& scan, const PlanOptions& options, Journal& journal);

}  // namespace clarova
