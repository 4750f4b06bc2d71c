// Opening the journal both programs share, with the console tool's two failure outputs.
#include "cli/shared_journal.hpp"

#include "cli/messages.hpp"
#include "engine/paths/paths.hpp"

namespace clarova::cli {

std::optional<Journal> open_shared_journal(Lang lang, Streams& io) {
  // The journal's path fails only when the data folder does.
  auto journal_file = paths::journal_path();
  if (!journal_file) {
    io.err << text(lang, Text::DataFolder) << " : " << shown(journal_file.error().detail, io.err_is_terminal) << '\n';
    return std::nullopt;
  }
  auto journal = Journal::open(*journal_file);
  if (!journal) {
    io.err << text(lang, Text::Journal) << " : " << shown(journal.error().detail, io.err_is_terminal) << '\n';
    return std::nullopt;
  }
  return std::move(*journal);
}

}  // namespace clarova::cli
