// The messages a plan attaches to its entries: why an entry can never be carried out
// ("bloque.*") and what the user should know before confirming ("avert.*"). Each builder
// returns a finished Msg whose French text agrees with its parameters. Every plan builder
// (tidying, sending to a favourite, setting duplicates aside) uses these, so the same situation always reads the
// same. Pure functions, any thread.
#pragma once

#include <string_view>

#include "engine/base/message.hpp"

namespace clarova::plan_messages {

// "bloque.cheminInvalide": the planned destination is not a clean absolute path.
Msg invalid_path();
// "bloque.horsPerimetre": the planned destination lies outside the folder it may go to.
Msg outside_root();
// "bloque.recursion": a folder would be moved inside itself.
Msg recursion();
// "bloque.lien": links are never moved.
Msg link();

// "avert.fichierCloud" with [["service", provider]].
Msg cloud_file(std::string_view provider);
// "avert.recent": changed less than a minute before the analysis.
Msg recent();
// "avert.telechargement": the file's name says it is still being downloaded.
Msg download_in_progress();
// "avert.collisionKeepBoth" with [["nom", new_name]]: stored under a numbered name.
Msg collision_keep_both(std::string_view new_name);
// "avert.collisionSkip": the item will stay where it is.
Msg collision_skip();
// "avert.collisionAsk": the user must decide.
Msg collision_ask();
// "avert.quarantaine": a copy set aside is moved, never deleted.
Msg quarantine();

}  // namespace clarova::plan_messages
