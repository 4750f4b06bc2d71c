// Lexical path comparison: paths are byte strings, the platform's separator (separator.hpp,
// "/") is the only one, and two paths are compared component by component, exactly (case
// matters), never as text prefixes. Nothing here touches the disk; any thread may call
// these functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/paths/separator.hpp"

namespace clarova::paths {

// The components of `path`: "/" first for an absolute path, then every name between
// separators. Repeated and trailing separators and "." components do not count;
// ".." is kept as a component (it is never resolved here).
std::vector<std::string> components(std::string_view path);

// Same sequence of components ("/data//x/" is "/data/x"; "/data" is not "/Data").
bool same_path(std::string_view a, std::string_view b);

// `root`'s components are a prefix of `path`'s (a path is inside itself). A path whose
// remaining components contain ".." is never inside, since it may climb back out; an
// empty root contains nothing.
bool is_inside(std::string_view path, std::string_view root);

// The last component that is a name: nullopt for "/", "" or a path ending in "..".
std::optional<std::string> last_component(std::string_view path);

// The last component of the path's parent, as last_component(parent_path(path)) gives it
// ("" where that gives nothing), as a view into `path`: without building the parent.
std::string_view parent_name(std::string_view path);

// The path without its last component ("/a" → "/"), rebuilt from its components;
// nullopt when there is no parent ("/", "", a single relative name).
std::optional<std::string> parent_path(std::string_view path);

// `name` appended to `folder` with exactly one separator between them. `name` is taken
// as a file-name component: it is not interpreted.
std::string join(std::string_view folder, std::string_view name);

}  // namespace clarova::paths
