// The shared state's parts under their guards: cancel flags, watches, notes, folder names.
#include "app/state/app_state.hpp"

#include "app/state/folder_names.hpp"

namespace clarova::app {

AppState::AppState(std::string database_path, Journal journal, std::vector<Msg> recovery_notes,
                   std::unique_ptr<DesktopShell> shell)
    : database_path_(std::move(database_path)),
      journal_(std::move(journal)),
      recovery_notes_(std::move(recovery_notes)),
      shell_(std::move(shell)) {}

AppState::~AppState() {
  // Watches first: no report goes out while the rest of the state is taken apart.
  stop_watches();
  // Running workers stop at their next item instead of holding up the end.
  cancel_flag_->store(true);
  cancel_search();
}

void AppState::stop_watches() {
  auto watches = watches_.lock();
  // Poisoned: the map still goes with the state, and each watch stops as it goes.
  if (watches) (*watches)->clear();
}

void AppState::drop_ended_watches(Watches& watches) {
  std::erase_if(watches, [](const auto& entry) { return entry.second->ended(); });
}

Flag AppState::start_long_operation() {
  cancel_flag_->store(false);
  return cancel_flag_;
}

void AppState::cancel_current() { cancel_flag_->store(true); }

std::optional<Flag> AppState::start_search() {
  auto current = search_flag_.lock();
  if (!current) return std::nullopt;
  (**current)->store(true);
  **current = std::make_shared<std::atomic<bool>>(false);
  return **current;
}

bool AppState::cancel_search() {
  auto current = search_flag_.lock();
  if (!current) return false;
  (**current)->store(true);
  return true;
}

std::vector<Msg> AppState::take_recovery_notes() {
  auto notes = recovery_notes_.lock();
  if (!notes) return {};
  return std::exchange(**notes, {});
}

void AppState::hand_in_folder(std::string folder) {
  if (auto slot = opened_folder_.lock()) **slot = std::move(folder);
}

std::optional<std::string> AppState::take_opened_folder() {
  auto slot = opened_folder_.lock();
  if (!slot) return std::nullopt;
  return std::exchange(**slot, std::nullopt);
}

void AppState::set_folder_names(const std::vector<std::string>& names) {
  std::vector<std::string> kept = keep_folder_names(names);
  auto current = folder_names_.lock();
  if (current) **current = std::move(kept);
}

std::vector<std::string> AppState::folder_names() {
  auto current = folder_names_.lock();
  if (!current) return {};
  return **current;
}

}  // namespace clarova::app
