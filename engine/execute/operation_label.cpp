/*
 * Chooses an operation's label from the categories its selected entries share, then fills in the
 * last name of the folder concerned.
 */
#include "engine/execute/operation_label.hpp"

#include <algorithm>
#include <string_view>

#include "engine/base/message.hpp"
#include "engine/paths/path_compare.hpp"

namespace clarova {

namespace {

constexpr std::string_view kRenameCategory = "renommage";
constexpr std::string_view kFavouriteCategory = "favori";

std::string folder_name(const std::string& path) { return paths::last_component(path).value_or(path); }

bool all_in_category(const std::vector<const PlanEntry*>& selected, std::string_view category) {
  // The empty test matters: all_of is true for an empty range, which would label an empty
  // selection a rename.
  return !selected.empty() &&
         std::all_of(selected.begin(), selected.end(), [&](const PlanEntry* e) { return e->category == category; });
}

}  // namespace

std::string operation_label(const Plan& plan, const std::vector<const PlanEntry*>& selected) {
  if (all_in_category(selected, kRenameCategory)) return fill("Renommage dans {}", {folder_name(plan.location_path)});
  if (all_in_category(selected, kFavouriteCategory)) return fill("Envoi vers {}", {folder_name(plan.destination_root)});
  // Mixed selections land here too: two "renommage" entries and one "favori" fail both tests.
  return fill("Rangement de {}", {folder_name(plan.location_path)});
}

}  // namespace clarova
