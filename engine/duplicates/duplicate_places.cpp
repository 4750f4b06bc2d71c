// Listing the files of several folders for the duplicate finder, with the search's walk.
#include "engine/duplicates/duplicate_places.hpp"

#include <algorithm>
#include <ranges>
#include <unordered_set>

#include "engine/base/text.hpp"
#include "engine/duplicates/duplicates.hpp"
#include "engine/duplicates/quarantine_plan.hpp"
#include "engine/paths/chosen_folder.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/platform/walk.hpp"
#include "engine/search/search_filters.hpp"

namespace clarova {

namespace {

// Gathers the regular files under several folders into one list and passes it to the duplicate
// search. The places are resolved and cut down to roots that do not overlap, then one PlaceWalk
// visits them in turn, so its count, last name, seen identities and cancelled flag span all the
// roots. finish comes last because it moves the listing out; the roots are stored in it just
// before. A stopped listing is a normal result, not an error, and find_duplicates_in_places turns
// it into a cancelled report without comparing anything.
struct IdentityHash {
  std::size_t operator()(const platform::ItemIdentity& id) const noexcept {
    return std::hash<std::uint64_t>{}(id.device * 0x9E3779B97F4A7C15ULL ^ id.inode);
  }
};

// The resolved places, without repeats and without one lying inside another.
Result<std::vector<std::string>> distinct_roots(const std::vector<std::string>& places) {
  // All places are resolved before any are compared, and one that cannot be resolved fails the
  // whole request.
  std::vector<std::string> resolved;
  for (const std::string& place : places) {
    auto chosen = resolve_chosen_folder(place);
    if (!chosen) return fail(chosen.error());
    resolved.push_back(std::move(chosen->resolved));
  }
  std::vector<std::string> roots;
  for (std::size_t i = 0; i < resolved.size(); ++i) {
    // With /a/b, /a and /a, the first is inside /a and drops out, the second stays, and the third
    // repeats an earlier one: only /a is left. Without `j < i` the two equal entries would cover
    // each other and the folder would be lost.
    const bool covered = std::ranges::any_of(std::views::iota(std::size_t{0}, resolved.size()), [&](std::size_t j) {
      if (j == i) return false;
      // The same folder twice: the first one stays.
      if (paths::same_path(resolved[i], resolved[j])) return j < i;
      return paths::is_inside(resolved[i], resolved[j]);
    });
    if (!covered) roots.push_back(resolved[i]);
  }
  return roots;
}

class PlaceWalk {
 public:
  PlaceWalk(bool include_hidden, const CancelFlag& cancel, const ProgressSink& progress)
      : include_hidden_(include_hidden), cancel_(cancel), progress_(progress) {}

  // False once the listing is stopped.
  bool walk(const std::string& root) {
    auto walk = platform::TreeWalk::open(root);
    if (!walk) return true;  // vanished since it was resolved: nothing to list
    while (const platform::WalkEntry* entry = walk->next()) {
      if (cancel_requested(cancel_)) {
        listing_.cancelled = true;
        return false;
      }
      // Skipping a folder here also skips what it holds, since enter() is not reached.
      if (search_filters::pruned_from_walk(*entry, include_hidden_)) continue;
      if (entry->type == platform::FileType::Directory) {
        // What was set aside stays aside.
        if (entry->name != kQuarantineFolderName) walk->enter();
        continue;
      }
      if (entry->type == platform::FileType::Regular) consider(*entry, *walk);
    }
    return true;
  }

  PlaceListing finish() {
    // The periodic events come only at multiples of the step, so this one gives the final count,
    // also after a stop.
    emit_progress(progress_, ProgressEvent{std::string(kListingPhase), listing_.listed, 0, last_name_});
    // Makes the order independent of the walk and of the order of the places.
    std::ranges::sort(listing_.files, {}, &DuplicateCandidate::path);
    return std::move(listing_);
  }

  PlaceListing& listing() { return listing_; }

 private:
  void consider(const platform::WalkEntry& entry, platform::TreeWalk& walk) {
    auto info = walk.info();
    if (!info || !info->is_regular()) return;
    // Counted before the tests below, so `listed` can exceed the number of files kept.
    ++listing_.listed;
    last_name_ = text::lossy_utf8(entry.name);
    if (listing_.listed % kListingProgressEvery == 0)
      emit_progress(progress_, ProgressEvent{std::string(kListingPhase), listing_.listed, 0, last_name_});
    // Empty files are never duplicates; a name that is not text could not be found again.
    if (info->size == 0 || !text::is_valid_utf8(entry.path)) return;
    // Hard links share one identity, so only the first path met is kept. Coming after the name
    // test, this lets a link with a readable name in even when an unreadable one was met earlier.
    if (!seen_.insert(info->identity()).second) return;
    listing_.files.push_back(DuplicateCandidate{std::string(entry.path), info->size, info->modified_ms});
  }

  bool include_hidden_;
  // Held by reference, like the sink below: both must outlive the walk.
  const CancelFlag& cancel_;
  const ProgressSink& progress_;
  PlaceListing listing_;
  std::unordered_set<platform::ItemIdentity, IdentityHash> seen_;
  std::string last_name_;
};

}  // namespace

Result<PlaceListing> list_place_files(const std::vector<std::string>& places, bool include_hidden,
                                      const CancelFlag& cancel, const ProgressSink& progress) {
  auto roots = distinct_roots(places);
  if (!roots) return fail(roots.error());
  PlaceWalk walk(include_hidden, cancel, progress);
  for (const std::string& root : *roots) {
    if (!walk.walk(root)) break;
  }
  // Moved only after the loop that reads them; after a stop the list still names every root,
  // visited or not.
  walk.listing().roots = std::move(*roots);
  return walk.finish();
}

Result<DuplicateReport> find_duplicates_in_places(const PlaceSearch& search, const CancelFlag& cancel,
                                                  const ProgressSink& progress) {
  auto listing = list_place_files(search.places, search.include_hidden, cancel, progress);
  if (!listing) return fail(listing.error());
  if (listing->cancelled) {
    DuplicateReport stopped;
    stopped.cancelled = true;
    return stopped;
  }
  DuplicateReport report = find_duplicates(listing->files, cancel, progress);
  // A cancelled search is returned as it stands, without the keep rule.
  if (!report.cancelled) apply_keep_rule(report, search.keep);
  return report;
}

}  // namespace clarova
