// The desktop program's start-up: data folder, journal, recovery of cut-short work, AppState,
// then the remembered watches.
#include "app/startup.hpp"

#include "app/commands/watch_memory.hpp"
#include "engine/journal/recovery.hpp"
#include "engine/paths/paths.hpp"

namespace clarova::app {

std::expected<std::unique_ptr<AppState>, StartupFailure> start_up(std::unique_ptr<DesktopShell> shell) {
  auto database = paths::journal_path();
  if (!database) return std::unexpected(StartupFailure{"dossier de données inaccessible", database.error().display()});

  auto journal = Journal::open(*database);
  if (!journal) return std::unexpected(StartupFailure{"journal illisible", journal.error().display()});

  // Before any window or server exists, so no command sees a half-reconciled journal.
  std::vector<Msg> recovery_notes = recover_interrupted(*journal);

  auto state = std::make_unique<AppState>(std::move(*database), std::move(*journal), std::move(recovery_notes),
                                          std::move(shell));
  // Once the state exists; their events wait for the window or the server to attach its sink.
  restore_watches(*state);
  return state;
}

std::string describe(const StartupFailure& failure) { return failure.message + " : " + failure.cause; }

}  // namespace clarova::app
