// The plan that sends picked items into a favourite folder: free names, links blocked.
#include "engine/favourites/send_plan.hpp"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/base/text.hpp"
#include "engine/favourites/favourites.hpp"
#include "engine/paths/chosen_folder.hpp"
#include "engine/paths/paths.hpp"
#include "engine/plan/plan_messages.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/random.hpp"
#include "engine/records/entry_kind.hpp"

namespace clarova {

namespace {

using platform::FileInfo;

// One picked item as read from the disk.
struct Picked {
  const std::string& given;
  std::string path;  // named from its folder resolved (in_own_folder)
  std::string name;
  FileInfo info;
  EntryKind kind = EntryKind::File;
};

// Files, folders and links only: a FIFO or a device is never moved.
std::optional<Picked> pick(const std::string& given) {
  auto normalised = paths::normalize_absolute(given);
  if (!normalised) return std::nullopt;
  // The folder the item was picked in is the person's, links on its way included: the
  // item is named from that folder resolved once, so that neither the run nor its undo
  // has to follow a link there again. The item itself is not followed.
  auto path = in_own_folder(*normalised);
  if (!path) return std::nullopt;
  auto info = platform::read_info(*path, platform::Follow::No);
  if (!info) return std::nullopt;
  const EntryKind kind = entry_kind_for(info->type);
  if (kind == EntryKind::Other) return std::nullopt;
  std::string name = paths::last_component(*path).value_or("");
  return Picked{given, std::move(*path), std::move(name), *info, kind};
}

// The first name free both in the folder and among the names earlier items took: the
// name itself, then "stem (2).ext" … "stem (9999).ext", a folder numbered after its whole
// name. When all are taken, the name numbered 9999, as a tidying plan announces it: the
// run looks for a free name again and never replaces anything.
std::string free_name(const std::string& folder, const Picked& item, std::set<std::string, std::less<>>& taken) {
  const auto numbering =
      item.kind == EntryKind::Directory ? paths::Numbering::AfterWholeName : paths::Numbering::BeforeExtension;
  auto is_taken = [&](std::string_view candidate) {
    return taken.contains(candidate) || platform::exists_any(paths::join(folder, candidate));
  };
  auto free = paths::first_free_name(item.name, is_taken, numbering);
  std::string chosen = free ? std::move(*free) : paths::last_numbered_name(item.name, numbering);
  taken.insert(chosen);
  return chosen;
}

std::optional<Msg> blocked_reason(const Picked& item, const std::string& favourite) {
  if (item.kind == EntryKind::Symlink) return plan_messages::link();
  if (item.kind != EntryKind::Directory) return std::nullopt;
  // The folder may be written through a link: the resolved path is tested too.
  const auto resolved = paths::canonicalize_simple(item.path);
  if (paths::is_inside(favourite, item.path) || (resolved && paths::is_inside(favourite, *resolved)))
    return plan_messages::recursion();
  return std::nullopt;
}

// Whether the item's folder, made canonical, is the favourite folder. Picked items often
// share a folder (a search's results): `answers` keeps each folder's answer for the plan.
bool already_in(const Picked& item, const std::string& favourite, std::map<std::string, bool>& answers) {
  const auto folder = paths::parent_path(item.path);
  if (!folder) return false;
  const auto [known, added] = answers.try_emplace(*folder, false);
  if (added) {
    const auto resolved = paths::canonicalize_simple(*folder);
    known->second = resolved && paths::same_path(*resolved, favourite);
  }
  return known->second;
}

PlanEntry entry_for(const Picked& item, const std::string& favourite, const std::string& final_name) {
  PlanEntry entry;
  entry.id = item.given;
  entry.source = text::lossy_utf8(item.path);
  entry.destination = text::lossy_utf8(paths::join(favourite, final_name));
  entry.name = text::lossy_utf8(item.name);
  entry.final_name = text::lossy_utf8(final_name);
  entry.category = std::string(kFavouriteCategory);
  entry.size = item.kind == EntryKind::File ? item.info.size : 0;
  entry.modified_ms = item.info.modified_ms;
  entry.kind = item.kind;
  entry.collision = final_name != item.name;
  entry.policy = CollisionPolicy::KeepBoth;
  entry.blocked = blocked_reason(item, favourite);
  entry.selected = !entry.blocked;
  return entry;
}

}  // namespace

Result<Plan> send_to_favorite_plan(const std::vector<std::string>& paths_in, const std::string& favorite,
                                   const std::vector<std::string>& favourite_paths) {
  auto favourite = favourite_folder(favorite, favourite_paths);
  if (!favourite) return fail(favourite.error());

  Plan plan;
  std::set<std::string, std::less<>> taken;
  std::map<std::string, bool> folders_in_favourite;
  for (const std::string& given : paths_in) {
    const auto item = pick(given);
    if (!item) continue;
    const std::string final_name = free_name(*favourite, *item, taken);
    PlanEntry entry = entry_for(*item, *favourite, final_name);
    if (entry.collision) ++plan.collisions;
    if (entry.blocked) {
      plan.blocked.push_back(std::move(entry));
    } else if (!already_in(*item, *favourite, folders_in_favourite)) {
      plan.total_size += entry.size;
      plan.entries.push_back(std::move(entry));
    }
  }

  plan.id = platform::uuid_v4();
  plan.location_path = text::lossy_utf8(*favourite);
  plan.destination_root = plan.location_path;
  plan.created_ms = platform::now_ms();
  plan.kind = OperationKind::Send;
  return plan;
}

}  // namespace clarova
