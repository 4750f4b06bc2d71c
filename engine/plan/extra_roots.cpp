#include "engine/plan/extra_roots.hpp"

#include <algorithm>

#include "engine/favourites/favourites.hpp"
#include "engine/paths/paths.hpp"

namespace clarova {

Status check_extra_roots(const Plan& plan, const std::vector<std::string>& favourite_paths) {
  for (const std::string& root : plan.extra_roots) {
    if (auto clean = paths::refuse_nul(root); !clean) return fail(clean.error());
    auto canonical = paths::canonicalize_simple(root);
    const bool favourite =
        canonical && std::any_of(favourite_paths.begin(), favourite_paths.end(),
                                 [&](const std::string& path) { return paths::same_path(*canonical, path); });
    if (!favourite) return fail(EngineError::outside_scope(root));
  }
  return {};
}

Status check_extra_roots(const Plan& plan, Journal& journal) {
  if (plan.extra_roots.empty()) return {};
  auto favourites = load_favourite_paths(journal);
  if (!favourites) return fail(favourites.error());
  return check_extra_roots(plan, *favourites);
}

}  // namespace clarova
