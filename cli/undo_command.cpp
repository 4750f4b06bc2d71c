// The "annuler" command: one journalled operation undone, with what could not be.
#include "cli/undo_command.hpp"

#include "cli/engine_messages.hpp"
#include "cli/operation_text.hpp"
#include "cli/output.hpp"
#include "cli/shared_journal.hpp"
#include "engine/journal/history.hpp"
#include "engine/journal/recovery.hpp"
#include "engine/undo/undo.hpp"

namespace clarova::cli {

namespace {

void print_messages(const std::vector<Msg>& messages, Lang lang, Streams& io) {
  for (const Msg& msg : messages) io.err << "  " << shown(message_text(lang, msg), io.err_is_terminal) << '\n';
}

// The operation `which` names, or nullopt after saying why there is none.
std::optional<OperationSummary> chosen_operation(Journal& journal, const std::string& which, Lang lang, Streams& io) {
  if (which == kLastOperation) {
    auto last = last_undoable(journal);
    if (!last) {
      report_error(lang, io, last.error());
      return std::nullopt;
    }
    if (!*last) io.err << text(lang, Text::NoOperationToUndo) << '\n';
    return std::move(*last);
  }
  auto known = known_operation(journal, which);
  if (!known) {
    if (known.error().kind == ErrorKind::NotFound) {
      io.err << text(lang, Text::UnknownOperation) << " : " << shown(which, io.err_is_terminal) << '\n';
    } else {
      report_error(lang, io, known.error());
    }
    return std::nullopt;
  }
  // Only what the desktop program would offer: undoing an operation with nothing of it
  // left in place would only rewrite its status.
  if (!can_undo(*known)) {
    io.err << shown(filled(lang, Text::NothingLeftToUndo, {{"id", which}}), io.err_is_terminal) << '\n';
    return std::nullopt;
  }
  return std::move(*known);
}

}  // namespace

int run_undo(const std::string& which, Lang lang, Streams& io) {
  auto journal = open_shared_journal(lang, io);
  if (!journal) return 1;
  // A run cut short is settled first, so that none of its moves stays "pending" behind an
  // undone operation; runs a live process holds are left alone.
  print_messages(recover_interrupted(*journal), lang, io);

  auto operation = chosen_operation(*journal, which, lang, io);
  if (!operation) return 1;
  io.out << shown(filled(lang, Text::UndoOperation,
                         {{"id", operation->id}, {"label", operation_label(lang, *operation)}}),
                  io.out_is_terminal)
         << '\n';

  const CancelFlag never(false);
  auto result = undo_operation(operation->id, *journal, never, ProgressSink());
  if (!result) return report_error(lang, io, result.error());
  io.out << filled(lang, Text::UndoCounts,
                   {{"ok", std::to_string(result->restored)},
                    {"left", std::to_string(result->skipped)},
                    {"ko", std::to_string(result->failed)}})
         << '\n';
  print_messages(result->details, lang, io);
  return result->skipped == 0 && result->failed == 0 ? 0 : 1;
}

}  // namespace clarova::cli
