// The desktop program's start-up: data folder, journal, recovery of cut-short work, then AppState.
#include "app/startup.hpp"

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

  return std::make_unique<AppState>(std::move(*database), std::move(*journal), std::move(recovery_notes),
                                    std::move(shell));
}

std::string describe(const StartupFailure& failure) { return failure.message + " : " + failure.cause; }

}  // namespace clarova::app
