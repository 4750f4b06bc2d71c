// The records that cross the engine's boundary: a folder analysis (ScanResult) and the
// plan built from it (Plan). Front ends exchange them as JSON, so member names, member
// order and enumeration texts are part of the interface: writers emit every member in
// declaration order (optional ones as null); readers ignore unknown members, accept
// omitted optional members and refuse unknown enumeration texts and missing required
// members with an Invalid error naming the member.
// The large records (ScanResult, Plan, and PlanOptions beside them) also go straight
// between text and record: to_json_text writes the bytes json::dump(to_json(x)) would,
// and the *_from_text readers refuse exactly what the Json readers refuse, with the same
// texts, and a key repeated inside an object too. Each record's members are listed once
// for writing (record_writers.hpp) and once for reading (record_readers.hpp); both
// writers and both readers are made from those lists.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/base/json_text.hpp"
#include "engine/base/json_writer.hpp"
#include "engine/base/message.hpp"
#include "engine/records/operation_kind.hpp"

namespace clarova {

enum class EntryKind { File, Directory, Symlink, Other };

enum class IgnoreReason {
  Hidden,
  SystemFile,
  Shortcut,
  Trash,
  MountPoint,
  Symlink,
  NonEmptyDirectory,
  EmptyDirectory,
  AlreadySorted,
  ApplicationBundle,
  Unreadable,
  ExcludedByUser,
};

enum class RiskKind { CloudFolder, ExternalVolume, ReadOnlyLocation, LargeDirectory, RecentlyModified };

// A caution on a location or an entry; `provider` is set for CloudFolder only.
struct Risk {
  RiskKind kind;
  std::string provider;

  static Risk cloud(std::string provider) { return {RiskKind::CloudFolder, std::move(provider)}; }
  bool operator==(const Risk&) const = default;
};

enum class CollisionPolicy { KeepBoth, Skip, Ask };

struct Location {
  std::string id;
  std::string path;
  std::string label;
  bool system_detected = false;
  bool exists = false;
  bool writable = false;
  std::vector<Risk> risks;

  bool operator==(const Location&) const = default;
};

struct ScanEntry {
  std::string id;
  std::string path;
  std::string name;
  std::string parent;
  std::optional<std::string> extension;
  std::optional<std::string> mime;
  std::uint64_t size = 0;
  std::int64_t modified_ms = 0;
  EntryKind kind = EntryKind::File;
  std::optional<std::string> category;
  std::optional<IgnoreReason> ignored;
  std::vector<Risk> risks;
  std::optional<std::uint64_t> child_count;

  bool operator==(const ScanEntry&) const = default;
};

struct CategoryCount {
  std::string key;
  std::uint64_t count = 0;
  std::uint64_t bytes = 0;

  bool operator==(const CategoryCount&) const = default;
};

struct ScanSummary {
  std::uint64_t files = 0;
  std::uint64_t directories = 0;
  std::uint64_t ignored = 0;
  std::uint64_t total_size = 0;
  std::uint64_t sortable = 0;
  std::vector<CategoryCount> by_category;
  std::uint64_t duration_ms = 0;
  std::optional<std::uint64_t> truncated_at;

  bool operator==(const ScanSummary&) const = default;
};

struct ScanResult {
  Location location;
  std::vector<ScanEntry> entries;
  ScanSummary summary;
  std::vector<Msg> warnings;

  bool operator==(const ScanResult&) const = default;
};

struct PlanOptions {
  CollisionPolicy policy = CollisionPolicy::KeepBoth;
  std::optional<std::string> destination_root;
  std::vector<std::string> explicit_directories;
  std::optional<std::uint32_t> max_selected;
  std::vector<std::pair<std::string, std::string>> folder_names;
  std::vector<std::pair<std::string, std::vector<std::string>>> folder_aliases;
  std::vector<std::pair<std::string, std::string>> destinations;

  bool operator==(const PlanOptions&) const = default;
};

struct PlanEntry {
  std::string id;
  std::string source;
  std::string destination;
  std::string name;
  std::string final_name;
  std::string category;
  std::uint64_t size = 0;
  std::int64_t modified_ms = 0;
  EntryKind kind = EntryKind::File;
  bool selected = false;
  bool collision = false;
  CollisionPolicy policy = CollisionPolicy::KeepBoth;
  std::optional<std::string> matched_rule;
  std::vector<Msg> warnings;
  std::optional<Msg> blocked;

  bool operator==(const PlanEntry&) const = default;
};

struct Plan {
  std::string id;
  std::string location_path;
  std::string destination_root;
  std::vector<PlanEntry> entries;
  std::vector<PlanEntry> blocked;
  std::uint64_t collisions = 0;
  std::uint64_t total_size = 0;
  std::int64_t created_ms = 0;
  std::optional<std::uint32_t> limited_to;
  std::vector<std::string> extra_roots;
  // What the plan sets out to do; every builder sets it. Absent in a plan written before
  // plans carried it: plan_kind (engine/plan/plan_kind.hpp) then tells it from the entries.
  std::optional<OperationKind> kind;

  bool operator==(const Plan&) const = default;
};

// Enumeration texts ("file", "non-empty-directory", "keep-both", ...).
std::string_view to_text(EntryKind kind);
std::string_view to_text(IgnoreReason reason);
std::string_view to_text(CollisionPolicy policy);
// The text of a risk kind; a cloud risk is written as {"cloud-folder": provider}.
std::string_view to_text(RiskKind kind);
Result<EntryKind> entry_kind_from(const Json& value, std::string_view member);
// The value whose text is `text`; nullopt for any other text.
std::optional<EntryKind> entry_kind_of(std::string_view text);
std::optional<IgnoreReason> ignore_reason_of(std::string_view text);
std::optional<CollisionPolicy> collision_policy_of(std::string_view text);
Result<IgnoreReason> ignore_reason_from(const Json& value, std::string_view member);
Result<CollisionPolicy> collision_policy_from(const Json& value, std::string_view member);

Json to_json(const Risk& risk);
Json to_json(const std::vector<Risk>& risks);
Json to_json(const Location& location);
Json to_json(const ScanEntry& entry);
Json to_json(const ScanSummary& summary);
Json to_json(const ScanResult& result);
Json to_json(const PlanOptions& options);
Json to_json(const PlanEntry& entry);
Json to_json(const Plan& plan);

Result<Risk> risk_from_json(const Json& json);
Result<Location> location_from_json(const Json& json);
Result<ScanEntry> scan_entry_from_json(const Json& json);
Result<ScanSummary> scan_summary_from_json(const Json& json);
Result<ScanResult> scan_result_from_json(const Json& json);
Result<PlanOptions> plan_options_from_json(const Json& json);
Result<PlanEntry> plan_entry_from_json(const Json& json);
Result<Plan> plan_from_json(const Json& json);

// JSON text of a record; indent as json::dump; with NonAscii::Escaped, all ASCII.
std::string to_json_text(const ScanResult& result, int indent = -1, json::NonAscii non_ascii = json::NonAscii::Kept);
std::string to_json_text(const PlanOptions& options, int indent = -1, json::NonAscii non_ascii = json::NonAscii::Kept);
std::string to_json_text(const Plan& plan, int indent = -1, json::NonAscii non_ascii = json::NonAscii::Kept);

// The same text as to_json_text(plan, indent), handed to `emit` in pieces of about a
// megabyte as it is written: a plan of tens of thousands of entries printed without its
// whole text in memory.
void write_json_text(const Plan& plan, int indent, const std::function<void(std::string_view)>& emit);

// Records read from a value of a parsed text (json::TextDocument).
Result<ScanResult> scan_result_from_text(const json::TextValue& value);
Result<PlanOptions> plan_options_from_text(const json::TextValue& value);
Result<Plan> plan_from_text(const json::TextValue& value);
// Records read from a whole text (json::read_text): a text the fast parser does not read
// is read through json::parse_checked and the Json reader.
Result<ScanResult> scan_result_from_text(std::string_view text);
Result<PlanOptions> plan_options_from_text(std::string_view text);
Result<Plan> plan_from_text(std::string_view text);

}  // namespace clarova
