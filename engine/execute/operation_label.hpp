// The human label of an executed plan, written to the journal and shown in the history,
// told by the plan's kind: "Renommage dans {}" for a batch rename, "Envoi vers {}" for a
// send to a favourite folder, "Rangement de {}" for a tidying and a quarantine.
#pragma once

#include <string>

#include "engine/records/records.hpp"

namespace clarova {

// The label of `kind` (label_pattern) with the last folder name of the plan's
// `destination_root` for a send (the favourite folder), of its `location_path` for every
// other kind. A path without a last folder name is used whole.
std::string operation_label(const Plan& plan, OperationKind kind);

}  // namespace clarova
