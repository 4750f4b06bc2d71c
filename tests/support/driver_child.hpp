// Test support for the crash tests: the exec_driver child process (support/exec_driver.cpp)
// started with pipes on its standard input and output. The driver announces each entry of
// an execution, or each move of an undo, and waits for a go byte, so the test decides when
// each runs and can kill the driver at a chosen moment: after a delay, while a copy is
// half done (frozen with SIGSTOP and checked before the kill), or exactly before or after
// a given system call (traced with ptrace). The same tracing counts the calls an entry makes.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/paths/temporary_names.hpp"

extern char** environ;

namespace clarova::testing {

// The driver running one execution. It stops before each entry until told to go on,
// so the test knows which entry is under way when it kills it.
class Child {
 public:
  // Starts `driver` with the journal and plan file as its arguments.
  Child(const std::string& driver, const std::string& journal, const std::string& plan_file)
      : Child(driver, std::vector<std::string>{journal, plan_file}) {}
  // Starts `driver` with `arguments`.
  Child(const std::string& driver, const std::vector<std::string>& arguments) {
    int out[2];
    int in[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    if (::pipe2(in, O_CLOEXEC) != 0) {
      ::close(out[0]);
      ::close(out[1]);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    std::vector<char*> argv = {const_cast<char*>(driver.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, driver.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    progress_ = out[0];
    go_ = in[1];
  }
  ~Child() {
    if (pid_ > 0 && !ended_) kill_now();
    if (progress_ >= 0) ::close(progress_);
    if (go_ >= 0) ::close(go_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0 && progress_ >= 0 && go_ >= 0; }

  // Waits until the driver is about to start its next entry; false when it ended instead.
  bool next_entry() {
    while (unread_lines_ == 0) {
      char buffer[64];
      const ssize_t got = ::read(progress_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      unread_lines_ += static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
    }
    --unread_lines_;
    return true;
  }

  // Lets the driver carry out the entry it announced.
  void go_on() {
    const char go = 1;
    while (::write(go_, &go, 1) < 0 && errno == EINTR) {
    }
  }

  // Lets the driver run to its end unpaced.
  void run_freely() {
    ::close(go_);
    go_ = -1;
    while (next_entry()) {
    }
    reap();
  }

  // Lets the driver carry out the entries before `target` (numbered from 1), then kills it
  // `fraction` of the median entry's time into entry `target`: answers that delay, or
  // nothing when the driver ended before reaching it.
  std::optional<std::chrono::microseconds> kill_partway_into(std::size_t target, double fraction) {
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::duration> durations;
    if (!next_entry()) return std::nullopt;
    for (std::size_t entry = 1; entry < target; ++entry) {
      const auto began = Clock::now();
      go_on();
      // The next entry is announced once this one is over.
      if (!next_entry()) return std::nullopt;
      durations.push_back(Clock::now() - began);
    }
    std::chrono::microseconds delay{0};
    if (!durations.empty()) {
      std::nth_element(durations.begin(), durations.begin() + durations.size() / 2, durations.end());
      delay = std::chrono::duration_cast<std::chrono::microseconds>(durations[durations.size() / 2] * fraction);
    }
    go_on();
    std::this_thread::sleep_for(delay);
    kill_now();
    return delay;
  }

  void kill_now() {
    ::kill(pid_, SIGKILL);
    reap();
  }

  // Freezes the driver while `source` is being copied to `destination` (`size` bytes in
  // all) and kills it there: true when it was caught with part of the data, not all,
  // copied. Otherwise the driver is left running.
  bool kill_during_copy(const std::string& source, const std::string& destination, std::uint64_t size) {
    return kill_while_written(source, size, [&] { return partial_copy_of(destination); });
  }

  // The same for a copy written under the hidden name `partial_path()` answers ("" while there
  // is none) from the item `source`, `size` bytes in all.
  template <class PartialPath>
  bool kill_while_written(const std::string& source, std::uint64_t size, PartialPath partial_path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      // The copy is written under a hidden temporary name beside its destination.
      const std::string partial = partial_path();
      struct stat st {};
      if (!partial.empty() && ::lstat(partial.c_str(), &st) == 0 && st.st_size > 0) {
        if (static_cast<std::uint64_t>(st.st_size) >= size) return false;  // too late
        ::kill(pid_, SIGSTOP);
        int status = 0;
        if (::waitpid(pid_, &status, WUNTRACED) != pid_ || !WIFSTOPPED(status)) {
          ended_ = true;
          status_ = status;
          return false;
        }
        if (::lstat(partial.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) < size) {
          kill_now();
          return true;
        }
        ::kill(pid_, SIGCONT);
        return false;
      }
      if (::lstat(source.c_str(), &st) != 0) return false;  // renamed, not copied
    }
    return false;
  }

  // The path of a temporary copy being written in the folder of `destination` (the driver
  // copies one item at a time), or "" while there is none.
  static std::string partial_copy_of(const std::string& destination) {
    const std::string folder = destination.substr(0, destination.rfind('/'));
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return "";
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (paths::is_temporary_name(name) && name.ends_with(".part")) found = folder + "/" + name;
    }
    ::closedir(dir);
    return found;
  }

  enum class Moment { Before, After };

  // Lets the driver carry out the entry it announced, traced system call by system
  // call, and kills it at the first call of `calls` that it makes (Before: at its entry,
  // so it never runs) or that succeeds (After: right after it returned). False, with the
  // driver left running untraced, when the entry ends without such a call.
  bool go_on_and_kill_at(const std::vector<long>& calls, Moment moment) {
    const auto watched = [&](long nr) { return std::find(calls.begin(), calls.end(), nr) != calls.end(); };
    const Traced traced = trace_entry([&](const CallStop& stop) {
      if (!watched(stop.nr)) return false;
      return stop.at_entry ? moment == Moment::Before : moment == Moment::After && !stop.failed;
    });
    if (traced != Traced::Stopped) return false;
    kill_now();
    return true;
  }

  // Lets the driver carry out the entry it announced, traced system call by system call,
  // and answers how many times it made each call (by number) from the moment it took its
  // go byte until it asks for the next one. Nothing when tracing is refused. The driver is
  // left untraced, waiting before its next entry, or ended.
  std::optional<std::map<long, std::size_t>> go_on_counting_calls() {
    std::map<long, std::size_t> counts;
    const Traced traced = trace_entry([&](const CallStop& stop) {
      if (stop.at_entry) ++counts[stop.nr];
      return false;
    });
    if (traced == Traced::Refused) return std::nullopt;
    return counts;
  }

  bool killed() const { return ended_ && WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL; }
  bool exited_cleanly() const { return ended_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }

 private:
  // One stop of the traced driver at a system call of the entry under way: its number, and
  // at its exit whether it failed.
  struct CallStop {
    long nr = 0;
    bool at_entry = true;
    bool failed = false;
  };
  // How tracing an entry ended: `visit` asked to stop (the driver held at that call), the
  // entry was over (the driver waits for its next go, untraced), the driver ended, or
  // tracing was refused or lost.
  enum class Traced { Stopped, EntryOver, Ended, Refused };

  // Sends the go byte and follows the driver's system calls from the moment it has read it
  // until it asks for the next one, calling visit(CallStop) at each entry and exit; a true
  // answer stops the walk there, the driver still held.
  template <class Visit>
  Traced trace_entry(Visit&& visit) {
    if (::ptrace(PTRACE_SEIZE, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) return Traced::Refused;
    int status = 0;
    if (::ptrace(PTRACE_INTERRUPT, pid_, nullptr, nullptr) != 0 || ::waitpid(pid_, &status, 0) != pid_)
      return Traced::Refused;
    go_on();
    std::uint64_t current = ~0ull;
    std::uint64_t first_argument = 0;
    bool acknowledged = false;  // the driver has read its go byte: the entry is under way
    int deliver = 0;
    for (;;) {
      if (::ptrace(PTRACE_SYSCALL, pid_, nullptr, deliver) != 0) return Traced::Refused;
      deliver = 0;
      if (::waitpid(pid_, &status, 0) != pid_) return Traced::Refused;
      if (WIFEXITED(status) || WIFSIGNALED(status)) {
        ended_ = true;
        status_ = status;
        return Traced::Ended;
      }
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        // An interrupt or group stop, or a signal meant for the driver, passed on.
        if ((status >> 16) == 0) deliver = WSTOPSIG(status);
        continue;
      }
      __ptrace_syscall_info info{};
      if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof info, &info) <= 0) continue;
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
        current = info.entry.nr;
        first_argument = info.entry.args[0];
        if (acknowledged && current == SYS_read && first_argument == STDIN_FILENO) {
          // Waiting for the next go: the entry is over.
          ::ptrace(PTRACE_DETACH, pid_, nullptr, nullptr);
          return Traced::EntryOver;
        }
        if (acknowledged && visit(CallStop{static_cast<long>(current), true, false})) return Traced::Stopped;
      } else if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
        if (current == SYS_read && first_argument == STDIN_FILENO && info.exit.rval == 1) {
          acknowledged = true;
          continue;
        }
        if (acknowledged && visit(CallStop{static_cast<long>(current), false, info.exit.is_error != 0}))
          return Traced::Stopped;
      }
    }
  }

  void reap() {
    if (ended_) return;
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
  }

  pid_t pid_ = -1;
  int progress_ = -1;  // the driver's standard output: one line per entry
  int go_ = -1;        // the driver's standard input: one byte lets it go on
  std::size_t unread_lines_ = 0;
  bool ended_ = false;
  int status_ = 0;
};

}  // namespace clarova::testing
