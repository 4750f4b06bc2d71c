// The hidden names an item wears for a moment while it moves: a copy across file systems
// is written under one before it takes its real name, and a case-only rename parks the
// item under one on a file system that ignores case. They are short and of fixed form,
// tied to the journal row (or to a random tag where there is none) and never to the
// item's own name, so that an item whose name has the longest length a file system allows
// moves like any other. Recovery and undo find their own leftovers by these names.
#pragma once

#include <string>
#include <string_view>

namespace clarova::paths {

// ".clarova-{tag}.part": a copy across file systems before it takes its real name.
std::string partial_copy_name(std::string_view tag);

// ".clarova-{tag}.casse": an item parked during a case-only rename.
std::string case_rename_name(std::string_view tag);

// ".{name}.clarova-{tag}.part": the name earlier versions gave a partial copy of `name`,
// still recognised so that their leftovers are cleared like today's.
std::string earlier_partial_copy_name(std::string_view name, std::string_view tag);

// True for any name of the forms above, whatever its tag.
bool is_temporary_name(std::string_view name);

}  // namespace clarova::paths
