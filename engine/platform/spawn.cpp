// A program started detached with posix_spawnp and /dev/null as input, reaped by a thread.
#include "engine/platform/spawn.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "engine/base/message.hpp"
#include "engine/platform/system_error.hpp"

extern char** environ;

namespace clarova::platform {

namespace {

// Owns the spawn attributes and file actions for the duration of one start.
struct SpawnSetup {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  SpawnSetup() {
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_init(&actions);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// Reaps the child in the background, so that no zombie stays.
void reap_later(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

Result<pid_t> start(const std::vector<std::string>& argv);

}  // namespace

Status spawn_detached(const std::vector<std::string>& argv) {
  auto pid = start(argv);
  if (!pid) return fail(pid.error());
  reap_later(*pid);
  return {};
}

Result<std::optional<int>> spawn_and_wait(const std::vector<std::string>& argv, int wait_ms) {
  auto pid = start(argv);
  if (!pid) return fail(pid.error());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(*pid, &status, WNOHANG);
    if (ended == *pid) {
      if (WIFEXITED(status)) return std::optional<int>(WEXITSTATUS(status));
      return std::optional<int>(128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0));
    }
    if (ended < 0 && errno != EINTR) return std::optional<int>();  // reaped elsewhere: nothing to tell
    if (std::chrono::steady_clock::now() >= deadline) {
      reap_later(*pid);
      return std::optional<int>();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

namespace {

Result<pid_t> start(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return fail(EngineError::invalid("programme à lancer absent"));

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  SpawnSetup setup;
  // The caller may block signals (the served mode waits for SIGINT/SIGTERM on its own
  // thread); the child must start with the default mask and dispositions.
  sigset_t empty;
  sigemptyset(&empty);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&setup.attr, &empty);
  posix_spawnattr_setsigdefault(&setup.attr, &defaults);
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  pid_t pid = 0;
  const int err = posix_spawnp(&pid, args[0], &setup.actions, &setup.attr, args.data(), environ);
  if (err != 0) return fail(EngineError::io(fill("{} : {}", {argv.front(), describe_errno(err)})));
  return pid;
}

}  // namespace

}  // namespace clarova::platform
