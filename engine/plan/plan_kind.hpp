// The kind of a plan, the one rule every reader of it goes by (the executor's scope
// checks, the journal label and column). A plan carries its kind; one written before
// plans carried it (an older page, a stored plan) is told by its selected entries, as
// the executor and the label told every plan before: all "renommage" is a rename, all
// "favori" a send, anything else — nothing selected included — a tidying.
#pragma once

#include "engine/records/records.hpp"

namespace clarova {

// `plan.kind`, or the kind its selected entries tell when it has none.
OperationKind plan_kind(const Plan& plan);

}  // namespace clarova
