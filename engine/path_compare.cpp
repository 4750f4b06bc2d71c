/*
 * Compares and takes apart paths as text, without asking the disk. Paths are first cut into
 * components, dropping empty pieces and ".", so spellings that differ only in those compare equal.
 * A ".." is kept as it is, because resolving it correctly would need the file system. Letter case
 * counts.
 */
#include "engine/path_compare.hpp"

#include <algorithm>

namespace clarova::paths {

namespace {

// Views into `path`, without copying, in the same form as components().
std::vector<std::string_view> component_views(std::string_view path) {
  std::vector<std::string_view> out;
  // The root becomes a component of its own, which keeps "/a" distinct from "a". For example,
  // "/a//b/./c/" gives "/", "a", "b", "c".
  if (!path.empty() && path.front() == '/') out.emplace_back("/");
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view piece = path.substr(start, end - start);
    if (!piece.empty() && piece != ".") out.push_back(piece);
    start = end + 1;
  }
  return out;
}

std::string rebuild(const std::vector<std::string_view>& parts) {
  std::string out;
  for (const std::string_view part : parts) {
    if (part == "/") {
      out.assign(1, '/');
      continue;
    }
    if (!out.empty() && out.back() != '/') out += '/';
    out += part;
  }
  return out;
}

}  // namespace

std::vector<std::string> components(std::string_view path) {
  const auto views = component_views(path);
  return {views.begin(), views.end()};
}

bool same_path(std::string_view a, std::string_view b) { return component_views(a) == component_views(b); }

bool is_inside(std::string_view path, std::string_view root) {
  const auto root_parts = component_views(root);
  // An empty root, or one made only of ".", would otherwise match as a prefix of any path.
  if (root_parts.empty()) return false;
  const auto path_parts = component_views(path);
  if (path_parts.size() < root_parts.size()) return false;
  // Whole components are compared, so "/a/bc" is not inside "/a/b". The root counts as inside
  // itself, while "/a/b/../c" is refused for "/a" because a ".." after the root could lead out of
  // it.
  if (!std::equal(root_parts.begin(), root_parts.end(), path_parts.begin())) return false;
  return std::none_of(path_parts.begin() + static_cast<std::ptrdiff_t>(root_parts.size()), path_parts.end(),
                      [](std::string_view part) { return part == ".."; });
}

std::optional<std::string> last_component(std::string_view path) {
  const auto parts = component_views(path);
  if (parts.empty() || parts.back() == "/" || parts.back() == "..") return std::nullopt;
  return std::string(parts.back());
}

std::optional<std::string> parent_path(std::string_view path) {
  auto parts = component_views(path);
  // "/" and a lone name have no parent here; "/a" gives "/" and "a/b" gives "a".
  if (parts.size() < 2) return std::nullopt;
  parts.pop_back();
  return rebuild(parts);
}

// Plain concatenation with at most one added slash: "/a" and "/a/" both give "/a/b" for "b", and
// an empty folder gives just the name. Nothing is normalised.
std::string join(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

}  // namespace clarova::paths
