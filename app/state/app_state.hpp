// AppState: everything the commands share, built once at start-up and alive until the
// process ends. Each part has its own guard and a command takes at most one of them at
// a time (locks are never nested). The cancellation flags are shared pointers: a long
// operation keeps its own reference, so replacing the holder never frees a flag that a
// worker still reads. Commands borrow the state from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/bridge/relay_sink.hpp"
#include "app/shell/desktop_shell.hpp"
#include "app/state/guarded.hpp"
#include "app/state/kept_analysis.hpp"
#include "app/state/worker_pool.hpp"
#include "engine/base/message.hpp"
#include "engine/journal/journal.hpp"
#include "engine/watch/watcher.hpp"

namespace clarova::app {

using Flag = std::shared_ptr<std::atomic<bool>>;
// The active watches, by the canonical text of their folder.
using Watches = std::map<std::string, std::unique_ptr<Watch>, std::less<>>;

class AppState {
 public:
  // `journal` is the connection start-up opened (and recovery used) on `database_path`.
  AppState(std::string database_path, Journal journal, std::vector<Msg> recovery_notes,
           std::unique_ptr<DesktopShell> shell);
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // The journal file; long operations open their own connection to it.
  const std::string& database_path() const { return database_path_; }

  // Runs body(Journal&) under the journal lock and answers its result; a poisoned lock
  // (an earlier holder failed inside) is Db "journal momentanément indisponible".
  template <class Body>
  auto with_journal(Body&& body) -> decltype(body(std::declval<Journal&>())) {
    auto journal = journal_.lock();
    if (!journal) return fail(EngineError::db("journal momentanément indisponible"));
    return body(**journal);
  }

  // Runs body(Watches&) under the watch lock and answers its result, after dropping the
  // watches whose folder went away (so they are never listed). A poisoned lock is Io
  // "surveillance momentanément indisponible". The watches' own threads never take it.
  template <class Body>
  auto with_watches(Body&& body) -> decltype(body(std::declval<Watches&>())) {
    auto watches = watches_.lock();
    if (!watches) return fail(EngineError::io("surveillance momentanément indisponible"));
    drop_ended_watches(**watches);
    return body(**watches);
  }
  // Stops every watch (the program ends); nothing is reported after it returns.
  void stop_watches();
  // Where the watches started again at start-up report: nowhere until the window or the
  // server attaches the sink of its page.
  SinkPtr restored_watch_events() const { return restored_watch_events_; }
  void attach_restored_watch_events(SinkPtr sink) { restored_watch_events_->attach(std::move(sink)); }

  // Starts a long operation: clears the shared cancellation flag and returns a
  // reference to it for the worker.
  Flag start_long_operation();
  // Asks every running scan, execution, undo and duplicate search to stop.
  void cancel_current();
  bool cancel_requested() const { return cancel_flag_->load(); }

  // The search flag: a new one per search (the old one is set, so at most one search
  // runs on); nullopt when the search lock is poisoned.
  std::optional<Flag> start_search();
  // Sets the current search's flag; false when the search lock is poisoned.
  bool cancel_search();

  // Moves the notes of the start-up recovery out (empty afterwards, or when poisoned).
  std::vector<Msg> take_recovery_notes();

  // Keeps the first 200 names that are not blank, in order (dropped when poisoned).
  void set_folder_names(const std::vector<std::string>& names);
  std::vector<std::string> folder_names();

  // A folder handed to the program from outside (its command line, a file manager, a
  // notification) for the page to analyse: the last one handed in waits until the page
  // takes it, so one handed in before the page listens is not lost.
  void hand_in_folder(std::string folder);
  std::optional<std::string> take_opened_folder();

  // The last analysis answered, for the plan asked by its name.
  KeptAnalysis& kept_analysis() { return kept_analysis_; }

  DesktopShell& shell() { return *shell_; }
  WorkerPool& pool() { return pool_; }

 private:
  static void drop_ended_watches(Watches& watches);

  const std::string database_path_;
  Guarded<Journal> journal_;
  Flag cancel_flag_ = std::make_shared<std::atomic<bool>>(false);
  Guarded<Flag> search_flag_{std::make_shared<std::atomic<bool>>(false)};
  Guarded<std::vector<Msg>> recovery_notes_;
  Guarded<std::vector<std::string>> folder_names_;
  Guarded<Watches> watches_;
  Guarded<std::optional<std::string>> opened_folder_;
  std::shared_ptr<RelaySink> restored_watch_events_ = std::make_shared<RelaySink>();
  KeptAnalysis kept_analysis_;
  std::unique_ptr<DesktopShell> shell_;
  // Last: destroyed first, so no worker outlives the state it borrows.
  WorkerPool pool_;
};

}  // namespace clarova::app
