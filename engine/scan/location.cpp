// Inspecting a location: known folder, cloud service, other volume, read-only, its warnings.
#include "engine/scan/location.hpp"

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "engine/base/text.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/file_info.hpp"

namespace clarova {

namespace {

struct CloudKeyword {
  std::string_view keyword;
  std::string_view provider;
};

// Order decides which service wins when several keywords occur. Keywords must be lower case, as
// they are searched in lower-cased text, and must not be empty, since an empty keyword is found in
// every path.
constexpr std::array<CloudKeyword, 13> kCloudKeywords = {{
    {"onedrive", "OneDrive"},
    {"dropbox", "Dropbox"},
    {"google drive", "Google Drive"},
    {"googledrive", "Google Drive"},
    {"mon drive", "Google Drive"},
    {"nextcloud", "Nextcloud"},
    {"owncloud", "ownCloud"},
    {"icloud", "iCloud Drive"},
    {"mobile documents", "iCloud Drive"},
    {"mega", "MEGA"},
    {"pcloud", "pCloud"},
    {"syncthing", "Syncthing"},
    {"kdrive", "kDrive"},
}};

Location known_location(const paths::KnownFolder& folder, const std::string& path) {
  return make_location(std::string(folder.id), path, std::string(folder.label), true);
}

std::vector<Location> locations_of(std::span<const paths::KnownFolder> folders) {
  std::vector<Location> out;
  for (const paths::KnownFolder& folder : folders) {
    // A folder that does not resolve is skipped, so positions in the result need not match those
    // in the table.
    if (auto path = paths::known_folder_path(folder)) out.push_back(known_location(folder, *path));
  }
  return out;
}

}  // namespace

std::optional<std::string> cloud_provider(const std::string& path) {
  // The whole path as the "folder", with no item name: one search of the keyword table.
  return FolderCloudMatcher(path).provider_for("");
}

FolderCloudMatcher::FolderCloudMatcher(const std::string& folder) {
  const std::string lower = text::to_lower(text::lossy_utf8(folder));
  // One flag is pushed per table entry, in table order; provider_for relies on that to read both
  // by the same index.
  for (const CloudKeyword& entry : kCloudKeywords) in_folder_.push_back(lower.find(entry.keyword) != std::string::npos);
}

std::optional<std::string> FolderCloudMatcher::provider_for(std::string_view lower_name) const {
  for (std::size_t i = 0; i < kCloudKeywords.size(); ++i) {
    // Folder and name are tested together for each keyword, so table order wins over where the
    // keyword lies. A folder holding "mega" with an item named "dropbox" gives Dropbox, as a
    // search of the full path would.
    if (in_folder_[i] || lower_name.find(kCloudKeywords[i].keyword) != std::string_view::npos)
      return std::string(kCloudKeywords[i].provider);
  }
  return std::nullopt;
}

Location make_location(const std::string& id, const std::string& path, const std::string& label, bool system_detected) {
  Location location;
  location.id = id;
  // Only the recorded path is converted to valid text; the disk checks below use the path as
  // received, because a converted one might not name the same folder.
  location.path = text::lossy_utf8(path);
  location.label = label;
  location.system_detected = system_detected;
  location.exists = platform::is_directory(path);
  location.writable = paths::is_writable(path);
  if (auto provider = cloud_provider(path)) location.risks.push_back(Risk::cloud(std::move(*provider)));
  if (paths::is_external_volume(path)) location.risks.push_back(Risk{RiskKind::ExternalVolume, {}});
  // A folder that does not exist gets no read-only risk, even though writable may be false for it.
  if (location.exists && !location.writable) location.risks.push_back(Risk{RiskKind::ReadOnlyLocation, {}});
  return location;
}

std::vector<Location> default_locations() {
  // Splits the table at the same count as suggested_locations, so each known folder belongs to
  // exactly one of the two lists.
  return locations_of(paths::known_folders().first(paths::kDefaultKnownFolderCount));
}

std::vector<Location> suggested_locations() {
  return locations_of(paths::known_folders().subspan(paths::kDefaultKnownFolderCount));
}

Result<Location> inspect_location(const std::string& path) {
  const auto canonical = paths::canonicalize_simple(path);
  if (!canonical) return fail(canonical.error());  // NotFound(path), or Invalid for a NUL
  // A path that resolves to something other than a folder, such as a regular file, is reported as
  // not found, under the path the caller gave.
  if (!platform::is_directory(*canonical)) return fail(EngineError::not_found(path));

  for (const paths::KnownFolder& folder : paths::known_folders()) {
    const auto known_path = paths::known_folder_path(folder);
    if (!known_path) continue;
    // Both sides are resolved before the comparison, so a link to a known folder is recognised.
    // The Location then carries the known path, not the resolved one.
    const auto known_canonical = paths::canonicalize_simple(*known_path);
    if (known_canonical && paths::same_path(*known_canonical, *canonical)) return known_location(folder, *known_path);
  }

  const auto last = paths::last_component(*canonical);
  // Without a last component the whole path serves as the label, so it is taken from the path in
  // either case.
  const std::string label = text::lossy_utf8(last ? *last : *canonical);
  return make_location("custom", *canonical, label, false);
}

std::vector<Msg> location_warnings(const Location& location) {
  std::vector<Msg> warnings;
  // The service is looked up again from the path; location.risks is not read, so the warning does
  // not depend on that list being filled.
  if (auto provider = cloud_provider(location.path)) {
    std::string text = fill(
        "Ce dossier semble synchronisé avec {}. Un rangement sera répercuté sur vos autres appareils.", {*provider});
    warnings.push_back(Msg{"avert.cloud", {{"service", *provider}}, std::move(text)});
  }
  // Looks at writable alone, without the exists test that make_location applies to its read-only
  // risk.
  if (!location.writable) {
    warnings.push_back(
        Msg{"avert.lectureSeule", {}, "Ce dossier est en lecture seule : aucun rangement ne sera possible."});
  }
  return warnings;
}

}  // namespace clarova
