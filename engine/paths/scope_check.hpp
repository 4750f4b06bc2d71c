// The check that keeps moves inside the folders the user chose even through symbolic
// links. Lexical containment alone is not enough: a category folder may be a link to
// anywhere. So before anything is created or moved, the target folder is resolved on
// disk (its deepest existing ancestor made canonical, links followed, and the missing
// rest appended) and must lie inside one of the scope roots resolved the same way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/error.hpp"

namespace clarova {

// `path` (absolute, normalised) with its existing part made canonical and the components
// that do not exist yet appended unchanged. An existing component that cannot be
// resolved is OutsideScope "{path} (lien symbolique)" when it is a link (dangling or
// looping), otherwise the mapped system error.
Result<std::string> resolve_existing_part(const std::string& path);

// The resolved `target_folder`, which must lie inside the resolved form of one of
// `roots`; otherwise OutsideScope "{target_folder} (lien symbolique)". A root that
// cannot be resolved contains nothing.
Result<std::string> require_resolved_inside(const std::string& target_folder, const std::vector<std::string>& roots);

// A target folder checked against the roots, in the two forms a move needs.
struct ResolvedFolder {
  std::string resolved;  // canonical existing part + missing names: what is opened
  std::string recorded;  // the same folder written from the root it lies in, with no
                         // link below that root: what the journal records
};

// A scope root and its resolved form, worked out once for a whole run rather than at every
// move. Only a root that exists in full is resolved ahead; one whose missing part a run may
// create is resolved again at each use, like any path that does not exist yet. Holding the
// early form is the stricter choice: a link put in place of the root later makes every
// target reached through it fall outside, where resolving the root again would follow it.
struct ScopeRoot {
  std::string path;                     // normalised, as the plan names it
  std::optional<std::string> resolved;  // canonical, when the whole root existed
};

std::vector<ScopeRoot> resolve_roots(const std::vector<std::string>& roots);

// As require_resolved_inside, and also gives the recorded form, so that a journal row
// never names a path through a link that may later point somewhere else.
Result<ResolvedFolder> resolve_inside_roots(const std::string& target_folder, const std::vector<ScopeRoot>& roots);

}  // namespace clarova
