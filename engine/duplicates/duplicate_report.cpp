#include "engine/duplicates/duplicate_report.hpp"

#include "engine/base/json.hpp"
#include "engine/base/text.hpp"
#include "engine/paths/path_compare.hpp"

namespace clarova {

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
  out["files"] = std::move(files);
  out["reclaimable"] = group.reclaimable;
  return out;
}

Json to_json(const DuplicateReport& report) {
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

Result<DuplicateCandidate> duplicate_candidate_from_json(const Json& value, std::string_view member) {
  if (!value.is_array() || value.size() != 3)
    return fail(json::type_error(member, "un tableau de trois valeurs [chemin, taille, date]"));
  const std::string name(member);
  auto path = json::as_string(value[0], name + "[0]");
  if (!path) return fail(path.error());
  auto size = json::as_u64(value[1], name + "[1]");
  if (!size) return fail(size.error());
  auto modified = json::as_i64(value[2], name + "[2]");
  if (!modified) return fail(modified.error());
  return DuplicateCandidate{std::move(*path), *size, *modified};
}

Result<std::vector<DuplicateCandidate>> duplicate_candidates_from_json(const Json& value, std::string_view member) {
  if (!value.is_array()) return fail(json::type_error(member, "un tableau"));
  std::vector<DuplicateCandidate> out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto candidate = duplicate_candidate_from_json(value[i], std::string(member) + "[" + std::to_string(i) + "]");
    if (!candidate) return fail(candidate.error());
    out.push_back(std::move(*candidate));
  }
  return out;
}

}  // namespace clarova
