// The check that each of a plan's extra roots is, made canonical, a favourite folder.
#include "engine/plan/extra_roots.hpp"

#include "engine/favourites/favourites.hpp"

namespace clarova {

Status check_extra_roots(const Plan& plan, const std::vector<std::string>& favourite_paths) {
  for (const std::string& root : plan.extra_roots) {
    if (auto favourite = favourite_folder(root, favourite_paths); !favourite) return fail(favourite.error());
  }
  return {};
}

Status check_extra_roots(const Plan& plan, Journal& journal) {
  // A plan without extra roots passes even when the journal cannot be read.
  if (plan.extra_roots.empty()) return {};
  auto favourites = load_favourite_paths(journal);
  if (!favourites) return fail(favourites.error());
  return check_extra_roots(plan, *favourites);
}

}  // namespace clarova
