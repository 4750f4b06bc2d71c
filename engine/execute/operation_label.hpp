// The human label of an executed plan, written to the journal and shown in the history:
// "Renommage dans {}" for a batch rename, "Envoi vers {}" for a send to a favourite
// folder, "Rangement de {}" for everything else (also a plan with nothing selected).
#pragma once

#include <string>
#include <vector>

#include "engine/records/records.hpp"

namespace clarova {

// "Renommage dans {}" (last folder name of `location_path`) when every selected entry
// has the category "renommage"; "Envoi vers {}" (last folder name of `destination_root`)
// when every one has "favori"; otherwise "Rangement de {}" (last folder name of
// `location_path`). A path without a last folder name is used whole.
std::string operation_label(const Plan& plan, const std::vector<const PlanEntry*>& selected);

}  // namespace clarova
