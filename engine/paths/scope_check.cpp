// A target folder resolved on disk, links followed, and required inside a resolved scope root.
#include "engine/paths/scope_check.hpp"

#include <optional>

#include "engine/base/link_error.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"

namespace clarova {

// Climbs from `path` to the nearest ancestor that exists, resolves that one on disk, then puts the
// missing names back. For "/a/b/new/x" where only "/a/b" exists, `missing` becomes "x", "new", and
// the result is the canonical "/a/b" followed by "/new/x".
Result<std::string> resolve_existing_part(const std::string& path) {
  std::vector<std::string> missing;  // innermost first
  std::string existing = path;
  while (!platform::exists_any(existing)) {
    auto name = paths::last_component(existing);
    auto parent = paths::parent_path(existing);
    // The climb ends without an answer at a path with no parent, or at a "..", which cannot be put
    // back as a plain name.
    if (!name || !parent) return fail(EngineError::not_found(path));
    missing.push_back(std::move(*name));
    existing = std::move(*parent);
  }
  auto canonical = platform::canonical_path(existing);
  if (!canonical) {
    // The entry is there but does not resolve. When it is itself a link, for instance a dangling
    // one, the error speaks of the link instead of the plain resolution failure.
    auto own = platform::read_info(existing, platform::Follow::No);
    if (own && own->is_symlink()) return fail(through_link_error(path));
    return fail(canonical.error());
  }
  std::string resolved = std::move(*canonical);
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) resolved = paths::join(resolved, *it);
  return resolved;
}

Result<std::string> require_resolved_inside(const std::string& target_folder, const std::vector<std::string>& roots) {
  auto folder = resolve_inside_roots(target_folder, resolve_roots(roots));
  if (!folder) return fail(folder.error());
  return std::move(folder->resolved);
}

std::vector<ScopeRoot> resolve_roots(const std::vector<std::string>& roots) {
  std::vector<ScopeRoot> out;
  out.reserve(roots.size());
  for (const std::string& root : roots) {
    // A root that does not resolve keeps its place with no resolved path; resolve_inside_roots
    // tries it again when it gets there.
    ScopeRoot scope{root, std::nullopt};
    if (platform::exists_any(root)) {
      if (auto canonical = platform::canonical_path(root)) scope.resolved = std::move(*canonical);
    }
    out.push_back(std::move(scope));
  }
  return out;
}

Result<ResolvedFolder> resolve_inside_roots(const std::string& target_folder, const std::vector<ScopeRoot>& roots) {
  auto target = resolve_existing_part(target_folder);
  if (!target) {
    if (target.error().kind == ErrorKind::OutsideScope) return fail(through_link_error(target_folder));
    return fail(target.error());
  }
  for (const ScopeRoot& root : roots) {
    auto resolved_root = root.resolved ? Result<std::string>(*root.resolved) : resolve_existing_part(root.path);
    // An unusable root is passed over so that a later one can still match; the first match in list
    // order decides the recorded path.
    if (!resolved_root || !paths::is_inside(*target, *resolved_root)) continue;
    const auto below = paths::components(*target);
    // The components below the resolved root are appended to the root as given. With root
    // "/home/u/d" resolved to "/mnt/d" and target "/mnt/d/x/y", skip is 3 ("/", "mnt", "d") and
    // the recorded path is "/home/u/d/x/y".
    const std::size_t skip = paths::components(*resolved_root).size();
    std::string recorded = root.path;
    for (std::size_t i = skip; i < below.size(); ++i) recorded = paths::join(recorded, below[i]);
    return ResolvedFolder{std::move(*target), std::move(recorded)};
  }
  return fail(through_link_error(target_folder));
}

}  // namespace clarova
