// Starting the programs from a benchmark, waiting for them and reading what they say.
#include "child_process.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace clarova::bench {

// Runs a program as a child with its own home folders and no display, then lets the caller read
// its output, sample its memory from /proc and collect its exit. The caller owns the returned pid
// and descriptor: `wait_for` reaps the process, and nothing here closes `out`.
Child start(const std::string& program, const std::vector<std::string>& args, const std::string& home, bool piped) {
  int fds[2] = {-1, -1};
  if (piped && pipe2(fds, O_CLOEXEC) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = piped ? fds[1] : ::open("/dev/null", O_WRONLY);
    dup2(out, STDOUT_FILENO);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::vector<char*> argv;
    std::string copy = program;
    argv.push_back(copy.data());
    std::vector<std::string> arg_copies = args;
    for (auto& arg : arg_copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // With the parent's write end gone, the pipe reaches end of file when the child's side closes,
  // and `read_line` stops instead of blocking.
  if (piped) close(fds[1]);
  return {pid, fds[0]};
}

int wait_for(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

std::string read_line(int fd) {
  std::string line;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

// The kernel writes these figures in kB: "VmRSS: 2048 kB" gives 2.0.
double status_mb(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(field + ":")) return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
  return -1;
}

}  // namespace clarova::bench
