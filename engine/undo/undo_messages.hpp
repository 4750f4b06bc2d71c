// The messages undo gives about the items it did not restore. Each names the item by
// the last component of the path concerned (the whole path when it has none); the text
// is the finished French sentence built from the same parameters.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/message.hpp"

namespace clarova::undo_messages {

// The last component of `path`, or `path` itself when it has none ("/").
std::string name_of(std::string_view path);

// "undo.introuvable": the tidied item is no longer where the journal put it.
Msg missing(std::string_view destination);
// "undo.occupe": something else now stands at the original place.
Msg occupied(std::string_view source);
// "undo.echec": restoring failed with `error` (a description already worded for people).
Msg failed(std::string_view source, std::string_view error);
// "undo.creeRemplace": the created item was replaced by another one.
Msg replaced(std::string_view path);
// "undo.creeModifie": the created item was changed (content, type, or a folder no longer empty).
Msg modified(std::string_view path);

}  // namespace clarova::undo_messages
