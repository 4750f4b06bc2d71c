// Plan execution: carries out the selected entries of a plan one after the other and
// records the run in the journal — the operation row first, then for each move a
// "pending" row before the disk is touched and its settlement right after, each
// statement committed on its own, so the journal always tells what may have happened.
// Nothing is ever overwritten or deleted; every entry is re-checked against the disk and
// skipped when it no longer matches the analysis. Entry problems are counted and
// explained by one message each; only journal failures, an invalid scope root and a plan
// that leaves its kind's scope (plan_scope.hpp) end the whole run with an error, the last
// two before anything is written.
//
// Each folder is opened and resolved once per run and checked again at every move
// (run_folders.hpp), so a move costs its journal statements, its rename and one look-up
// per check.
//
// Runs on the caller's thread (a worker in the desktop program). The cancel flag is read
// once before each entry; progress goes to the sink before each entry.
#pragma once

#include <string>

#include "engine/base/error.hpp"
#include "engine/base/progress.hpp"
#include "engine/execute/execution_result.hpp"
#include "engine/journal/journal.hpp"
#include "engine/records/records.hpp"

namespace clarova {

// Opens its own connection to the journal at `journal_path` (the open's error ends the
// run before anything is written) and executes `plan` on it.
Result<ExecutionResult> execute_plan(const Plan& plan, const std::string& journal_path, const CancelFlag& cancel,
                                     const ProgressSink& progress);

// Executes `plan` on an open journal connection that no other thread uses meanwhile.
//
// Counting: an entry whose move happened but whose check afterwards failed (the file
// grew meanwhile, say) counts as failed with the check's message, while its move row is
// "done" with that message as `error`, so undo still brings it back. The operation's
// counters are the result's counters.
Result<ExecutionResult> execute_plan(const Plan& plan, Journal& journal, const CancelFlag& cancel,
                                     const ProgressSink& progress);

}  // namespace clarova
