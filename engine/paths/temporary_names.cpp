// The hidden names of copies in progress and case-only renames, and how to know them.
#include "engine/paths/temporary_names.hpp"

namespace clarova::paths {

namespace {

constexpr std::string_view kMark = ".clarova-";
constexpr std::string_view kCopyEnd = ".part";
constexpr std::string_view kCaseEnd = ".casse";

std::string marked(std::string_view tag, std::string_view end) {
  std::string out(kMark);
  out.append(tag).append(end);
  return out;
}

}  // namespace

std::string execution_tag(std::int64_t move_id) { return std::to_string(move_id); }

std::string undo_tag(std::int64_t move_id) { return "u" + std::to_string(move_id); }

std::string partial_copy_name(std::string_view tag) { return marked(tag, kCopyEnd); }

std::string case_rename_name(std::string_view tag) { return marked(tag, kCaseEnd); }

std::string earlier_partial_copy_name(std::string_view name, std::string_view tag) {
  std::string out = ".";
  out.append(name).append(marked(tag, kCopyEnd));
  return out;
}

std::vector<std::string> partial_copy_names(std::string_view name, std::string_view tag) {
  return {partial_copy_name(tag), earlier_partial_copy_name(name, tag)};
}

bool is_temporary_name(std::string_view name) {
  if (!name.starts_with('.') || !(name.ends_with(kCopyEnd) || name.ends_with(kCaseEnd))) return false;
  // The tag is what stands between the last mark and the ending: never empty.
  const auto mark = name.rfind(kMark);
  if (mark == std::string_view::npos) return false;
  const std::string_view end = name.ends_with(kCopyEnd) ? kCopyEnd : kCaseEnd;
  return mark + kMark.size() < name.size() - end.size();
}

}  // namespace clarova::paths
