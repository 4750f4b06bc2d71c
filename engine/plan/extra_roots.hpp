// The command-side guard on a plan's extra roots (per-item destination folders): each
// must be, once made canonical, one of the user's favourite folders, so a plan sent by
// the interface cannot widen its own scope. Run before execution starts.
#pragma once

#include <string>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/journal/journal.hpp"
#include "engine/records/records.hpp"

namespace clarova {

// Every extra root, made canonical, equals one of `favourite_paths` (canonical paths as
// load_favourite_paths gives them). The first root that does not, or cannot be made
// canonical, is OutsideScope with the root exactly as the plan gives it; a root holding
// a NUL byte is paths::refuse_nul's Invalid.
Status check_extra_roots(const Plan& plan, const std::vector<std::string>& favourite_paths);

// The same, reading the favourites from the journal (only when the plan has extra
// roots); a journal failure is its Db error.
Status check_extra_roots(const Plan& plan, Journal& journal);

}  // namespace clarova
