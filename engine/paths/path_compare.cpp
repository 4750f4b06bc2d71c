// Comparing paths component by component, without the disk: same, inside, parent, last, join.
#include "engine/paths/path_compare.hpp"

#include <algorithm>

#include "engine/paths/separator.hpp"

namespace clarova::paths {

namespace {

// The first component of an absolute path.
constexpr std::string_view kRoot(&kSeparator, 1);

// Views into `path`, without copying, in the same form as components().
std::vector<std::string_view> component_views(std::string_view path) {
  std::vector<std::string_view> out;
  // The text before a leading separator is an empty piece, which the loop drops, so the root has
  // to be added here: "/a//b/" gives "/", "a", "b".
  if (!path.empty() && path.front() == kSeparator) out.push_back(kRoot);
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find(kSeparator, start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view piece = path.substr(start, end - start);
    if (!piece.empty() && piece != ".") out.push_back(piece);
    // After the last piece this is one past the size, which ends the loop.
    start = end + 1;
  }
  return out;
}

// Walks the components of a path one by one, in the form of components(), without
// allocating: the comparisons below run for every entry of a plan.
class ComponentCursor {
 public:
  explicit ComponentCursor(std::string_view path) : path_(path) {
    if (!path_.empty() && path_.front() == kSeparator) rooted_ = true;
  }
  // The next component, or nullopt at the end.
  std::optional<std::string_view> next() {
    if (rooted_) {
      rooted_ = false;
      return kRoot;
    }
    while (at_ < path_.size()) {
      std::size_t end = path_.find(kSeparator, at_);
      if (end == std::string_view::npos) end = path_.size();
      const std::string_view piece = path_.substr(at_, end - at_);
      // Advanced before the return, so that the following call resumes after this piece, and
      // dropped pieces are passed over too.
      at_ = end + 1;
      if (!piece.empty() && piece != ".") return piece;
    }
    return std::nullopt;
  }

 private:
  // Only a view: the path's text must outlive the cursor and the components it hands out.
  std::string_view path_;
  std::size_t at_ = 0;
  bool rooted_ = false;
};

std::string rebuild(const std::vector<std::string_view>& parts) {
  std::string out;
  for (const std::string_view part : parts) {
    // Pieces are cut at separators, so only the leading root can equal "/".
    if (part == kRoot) {
      out.assign(1, kSeparator);
      continue;
    }
    // The root already ends with a separator: "/" then "a" gives "/a", not "//a".
    if (!out.empty() && out.back() != kSeparator) out += kSeparator;
    out += part;
  }
  return out;
}

}  // namespace

std::vector<std::string> components(std::string_view path) {
  const auto views = component_views(path);
  return {views.begin(), views.end()};
}

bool same_path(std::string_view a, std::string_view b) {
  ComponentCursor left(a), right(b);
  for (;;) {
    const auto l = left.next();
    const auto r = right.next();
    // When one path ends, they are the same only if the other ends at the same step: "/a" and
    // "/a/b" differ at the third.
    if (!l || !r) return !l && !r;
    if (*l != *r) return false;
  }
}

bool is_inside(std::string_view path, std::string_view root) {
  ComponentCursor root_parts(root), path_parts(path);
  bool any_root_part = false;
  while (const auto root_part = root_parts.next()) {
    any_root_part = true;
    const auto path_part = path_parts.next();
    // Whole components are compared, so "/database" is not inside "/data".
    if (!path_part || *path_part != *root_part) return false;
  }
  // A root such as "" or "." has no component; without this test the loop above would reject
  // nothing and almost any path would pass as inside it.
  if (!any_root_part) return false;
  while (const auto rest = path_parts.next()) {
    // "/data/x/../.." starts with "/data" but leads out of it. The disk is not consulted, so a
    // ".." that would stay inside is refused as well.
    if (*rest == "..") return false;
  }
  return true;
}

std::optional<std::string> last_component(std::string_view path) {
  const auto parts = component_views(path);
  if (parts.empty() || parts.back() == kRoot || parts.back() == "..") return std::nullopt;
  return std::string(parts.back());
}

std::optional<std::string> parent_path(std::string_view path) {
  auto parts = component_views(path);
  if (parts.size() < 2) return std::nullopt;
  // A final ".." is dropped like a name: the parent of "/a/.." is "/a".
  parts.pop_back();
  return rebuild(parts);
}

std::string_view parent_name(std::string_view path) {
  ComponentCursor parts(path);
  std::optional<std::string_view> before_last, last;
  while (const auto part = parts.next()) {
    before_last = last;
    last = part;
  }
  // "/a/b/c" gives "b"; "/a" has only the root before its last component and gives "".
  if (!before_last || *before_last == kRoot || *before_last == "..") return {};
  return *before_last;
}

std::string join(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // An empty folder gives `name` alone, so the result does not become absolute by accident.
  if (!out.empty() && out.back() != kSeparator) out += kSeparator;
  out += name;
  return out;
}

}  // namespace clarova::paths
