// A duplicate search's report as JSON: each group's files, the copy to keep, the space to gain.
#include "engine/duplicates/duplicate_report.hpp"

#include "engine/base/json.hpp"
#include "engine/base/text.hpp"
#include "engine/paths/path_compare.hpp"

namespace clarova {

// Turns a finished search report into JSON from the inside out: the report's conversion calls the
// group's, which calls the file's, and stored values are copied without being worked out again.
// The display name is text for showing; a file is identified by its path.
std::string duplicate_display_name(std::string_view path) {
  auto name = paths::last_component(path);
  return text::lossy_utf8(name ? std::string_view(*name) : path);
}

Json to_json(const DuplicateFile& file) {
  Json out = Json::object();
  out["path"] = file.path;
  out["name"] = file.name;
  out["size"] = file.size;
  out["modified_ms"] = file.modified_ms;
  out["keep_suggested"] = file.keep_suggested;
  return out;
}

Json to_json(const DuplicateGroup& group) {
  Json files = Json::array();
  for (const DuplicateFile& file : group.files) files.push_back(to_json(file));
  Json out = Json::object();
  out["hash"] = group.hash;
  out["size"] = group.size;
  // Moved to spare a second copy of the whole list; `files` must not be read after this.
  out["files"] = std::move(files);
  out["reclaimable"] = group.reclaimable;
  return out;
}

Json to_json(const DuplicateReport& report) {
  // Starts as an array so that a report without groups, such as a cancelled one, still carries a
  // list.
  Json groups = Json::array();
  for (const DuplicateGroup& group : report.groups) groups.push_back(to_json(group));
  Json out = Json::object();
  out["groups"] = std::move(groups);
  out["files_compared"] = report.files_compared;
  out["bytes_hashed"] = report.bytes_hashed;
  out["total_reclaimable"] = report.total_reclaimable;
  out["cancelled"] = report.cancelled;
  return out;
}

}  // namespace clarova
