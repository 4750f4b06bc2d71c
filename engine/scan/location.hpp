// Location inspection: describes a folder the user may tidy as a `Location` record —
// whether it exists and can be written, whether it is one of the known system folders,
// and the risks of tidying it (a cloud service mirroring it, another volume, read-only).
// Reads the disk but never changes it; any thread may call it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/base/message.hpp"
#include "engine/records/records.hpp"

namespace clarova {

// The cloud service whose keyword appears in the lower-cased path text (plain substrings,
// first match of a fixed table wins: "omega" is MEGA), or nullopt.
std::optional<std::string> cloud_provider(const std::string& path);

// cloud_provider for the many items of one folder: the folder's text is searched once,
// then each item's name alone. Since no keyword holds a "/", none can span the folder
// and the name, so the answer equals cloud_provider(folder + "/" + name).
class FolderCloudMatcher {
 public:
  explicit FolderCloudMatcher(const std::string& folder);
  // `lower_name`: the item's name as text, already lower-cased (text::to_lower).
  std::optional<std::string> provider_for(std::string_view lower_name) const;

 private:
  std::vector<bool> in_folder_;  // one flag per keyword of the provider table
};

// A Location for `path` as it is on disk now: exists (a directory, links followed),
// writable, and the risks in the order cloud-folder, external-volume, read-only-location.
Location make_location(const std::string& id, const std::string& path, const std::string& label, bool system_detected);

// Desktop and Downloads / Documents, Pictures, Videos and Music, in that order, each with
// its known-folder path as resolved; a folder that cannot be resolved is left out.
std::vector<Location> default_locations();
std::vector<Location> suggested_locations();

// The Location of a folder given by path. A known folder reached by any path with the
// same canonical form is returned as the lists above build it; any other folder is
// "custom", labelled with its last component. NotFound (the path as given) when the path
// cannot be resolved or is not a directory; Invalid when it holds a NUL byte.
Result<Location> inspect_location(const std::string& path);

// The warnings a scan shows above its analysis: "avert.cloud" when a cloud service
// mirrors the folder, then "avert.lectureSeule" when it is not writable.
std::vector<Msg> location_warnings(const Location& location);

}  // namespace clarova
