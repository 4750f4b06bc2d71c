// The hidden names an item wears for a moment while it moves: a copy across file systems
// is written under one before it takes its real name, and a case-only rename parks the
// item under one on a file system that ignores case. They are short and of fixed form,
// tied to the journal row (or to a random tag where there is none) and never to the
// item's own name, so that an item whose name has the longest length a file system allows
// moves like any other. Recovery and undo find their own leftovers by these names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace clarova::paths {

// The tag of the names a run's move wears: the id of its journal row ("42").
std::string execution_tag(std::int64_t move_id);
// The tag of the names the undo of that move wears: "u42", so that a run's leftovers and
// its undo's are never taken for one another.
std::string undo_tag(std::int64_t move_id);

// ".clarova-{tag}.part": a copy across file systems before it takes its real name.
std::string partial_copy_name(std::string_view tag);

// ".clarova-{tag}.casse": an item parked during a case-only rename.
std::string case_rename_name(std::string_view tag);

// ".{name}.clarova-{tag}.part": the name earlier versions gave a partial copy of `name`,
// still recognised so that their leftovers are cleared like today's.
std::string earlier_partial_copy_name(std::string_view name, std::string_view tag);

// Every name a partial copy tagged `tag` of the item `name` may have been left under:
// today's short one first, then the longer one of earlier versions. What recovery and a
// later undo look for.
std::vector<std::string> partial_copy_names(std::string_view name, std::string_view tag);

// True for any name of the forms above, whatever its tag.
bool is_temporary_name(std::string_view name);

}  // namespace clarova::paths
