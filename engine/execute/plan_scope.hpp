// What one run of a plan may touch, by the plan's kind, worked out once before anything
// is written to the journal or the disk:
//
// | kind        | destinations lie inside                          | sources lie inside      |
// |-------------|--------------------------------------------------|-------------------------|
// | tidying     | `destination_root` or one of `extra_roots`       | `location_path`         |
// | send        | `destination_root`, a favourite folder in force  | anywhere                |
// | rename      | `destination_root`, each in its source's folder  | `location_path`         |
// | quarantine  | `destination_root` or one of `extra_roots`: the  | the same root           |
// |             | quarantine folder directly in the root that holds |                         |
// |             | the entry's source                                 |                         |
//
// A send takes items from wherever the user found them (a search anywhere), so its scope
// is where they go: the favourite folder, read from the journal's settings at run time
// and taken in the canonical form the plan was built on — a link found on its way or
// below it now leads nowhere. A plan whose kind and selected entries disagree (an entry
// "favori" in a tidying, a send with an entry that is not "favori"), a send or a rename
// with extra roots, and a plan of the kind "creation" are refused whole. A quarantine's
// extra roots are the other places its copies were found in: each copy goes into the
// quarantine folder of its own place and nowhere else, so a root adds no way out of it. Per entry, the executor then
// requires each destination's folder, resolved on disk, to lie inside the resolved roots (scope_check.hpp).
#pragma once

#include <string>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/journal/journal.hpp"
#include "engine/paths/scope_check.hpp"
#include "engine/records/records.hpp"

namespace clarova {

struct PlanScope {
  OperationKind kind = OperationKind::Tidying;
  std::vector<ScopeRoot> roots;  // destination root first, then the extra roots
  std::string sources_within;    // the folder that holds every source (not read for a send)
};

// The scope of `plan`, whose selected entries are `selected`. Invalid for a plan that
// disagrees with its kind; a root that is not a clean absolute path fails as
// paths::normalize_absolute says; a send whose root is not a favourite folder in force
// is OutsideScope with the root as given, and a journal failure while reading the
// favourites is its Db error.
Result<PlanScope> plan_scope(const Plan& plan, const std::vector<const PlanEntry*>& selected, Journal& journal);

// For a quarantine entry (both paths normalised): the root that holds `source`, below it,
// when `destination` lies directly in that root's quarantine folder; the innermost such
// root when several hold it. Null otherwise.
const ScopeRoot* quarantine_root_of(const std::vector<ScopeRoot>& roots, const std::string& source,
                                    const std::string& destination);

}  // namespace clarova
