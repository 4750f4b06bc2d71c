// The duplicate search over folders the person chose (tracked locations, favourites, the
// home folder, any folder), each searched to its full depth with the search's walk and
// pruning: links never followed, hidden items and excluded folders left out unless hidden
// ones are asked for, and nothing inside a quarantine folder (what was set aside is not
// compared again). Each folder is resolved once, links above it being the person's own;
// a folder given twice, or lying inside another one given, is walked once; a file reached
// twice, or through several hard links, is offered once. Only regular files that are not
// empty become candidates, sorted by path so that the same folders give the same report.
// Reads the disk only; one thread.
#pragma once

#include <string>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/base/progress.hpp"
#include "engine/duplicates/duplicate_report.hpp"
#include "engine/duplicates/keep_rule.hpp"

namespace clarova {

inline constexpr std::string_view kListingPhase = "doublons-liste";
// The walk reports the files it has listed every this many files, and once at its end.
inline constexpr std::uint64_t kListingProgressEvery = 250;

struct PlaceListing {
  std::vector<std::string> roots;         // the folders walked, resolved, in the order given
  std::vector<DuplicateCandidate> files;  // sorted by path (bytes)
  std::uint64_t listed = 0;               // regular files met, empty ones and repeats included
  bool cancelled = false;
};

// Lists the candidate files below `places`. A place that cannot be resolved fails the
// whole listing with resolve_chosen_folder's error. Progress: phase "doublons-liste",
// current = files listed so far, total 0, label = the last file's name. `cancel` is read
// before each item; a stop gives what was listed, marked cancelled.
Result<PlaceListing> list_place_files(const std::vector<std::string>& places, bool include_hidden,
                                      const CancelFlag& cancel, const ProgressSink& progress);

struct PlaceSearch {
  std::vector<std::string> places;
  bool include_hidden = false;
  KeepRule keep;
};

// The listing, then the finder on its files, then the keep rule. A stop during the
// listing gives an empty report marked cancelled.
Result<DuplicateReport> find_duplicates_in_places(const PlaceSearch& search, const CancelFlag& cancel,
                                                  const ProgressSink& progress);

}  // namespace clarova
