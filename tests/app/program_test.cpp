// The zev-clarova program itself, run as a child process: the served mode's address line
// (carrying the folder given to open) and its clean stop on SIGTERM and SIGINT, the start-up failure before any window,
// and
// --version.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/resources/app_identity.hpp"
#include "app/served/folder_address.hpp"
#include "support/cannot_run.hpp"
#include "support/temp_home.hpp"

namespace clarova::app::testing {
namespace {

// Starts the program with fork and execv and watches it from outside, through its merged output
// and its exit status. Each test calls start, reads from the pipe, waits for the process and
// closes the descriptor. The short runs are read to the end before the wait, because a child with
// a full pipe would block and never exit. The served mode does not end by itself, so there one
// line is read and a signal is sent.
struct Child {
  pid_t pid = -1;
  int out = -1;  // the child's standard output and error, merged
};

Child start(const std::vector<std::string>& args, const std::string& cwd = {}) {
  std::vector<char*> argv;
  std::string program = CLAROVA_APP_PATH;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (auto& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// Reads one byte at a time so that nothing after the newline is taken from the pipe; the end of
// the output also ends the line.
std::string read_line(int fd) {
  std::string line;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

int wait_status(pid_t pid) {
  int status = 0;
  // A signal that interrupts the wait is no result, so the wait starts again.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST(Program, ServedModePrintsItsAddressAndStopsCleanlyOnSignals) {
  clarova::testing::TempHome home;
  for (int signal : {SIGTERM, SIGINT}) {
    Child child = start({"--serve"});
    ASSERT_GT(child.pid, 0);
    // Waits for the address before sending the signal, so the signal does not arrive while the
    // program is still starting.
    const std::string line = read_line(child.out);
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(http://127\.0\.0\.1:[0-9]+/#token=[0-9a-f]{64})"))) << line;
    kill(child.pid, signal);
    const int status = wait_status(child.pid);
    close(child.out);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
  }
}

TEST(Program, ServedModeGivenAFolderPrintsAnAddressThatOpensIt) {
  clarova::testing::TempHome home;
  const std::string folder = home.root() + "/Mes dossiers/été & co";
  clarova::testing::make_dirs(folder);
  // Given relative: the address carries the folder resolved from the current folder.
  const std::string cwd = home.root() + "/Mes dossiers";
  Child child = start({"--serve", "été & co"}, cwd);
  ASSERT_GT(child.pid, 0);
  const std::string line = read_line(child.out);
  kill(child.pid, SIGTERM);
  (void)wait_status(child.pid);
  close(child.out);
  std::smatch found;
  ASSERT_TRUE(
      std::regex_match(line, found, std::regex(R"(http://127\.0\.0\.1:[0-9]+/#token=[0-9a-f]{64}&dossier=(.*))")))
      << line;
  EXPECT_EQ(found[1].str(), address_opening("", folder).substr(std::string("&dossier=").size()));
  EXPECT_NE(found[1].str().find("%C3%A9t%C3%A9%20%26%20co"), std::string::npos) << line;
}

// The environment the process `pid` was last started with (exec), one "NAME=value" each.
std::vector<std::string> started_environment(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
  std::vector<std::string> pieces;
  std::string piece;
  while (std::getline(in, piece, '\0')) pieces.push_back(piece);
  return pieces;
}

bool transparent_huge_pages_on() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  return std::getline(mode, line) && line.find("[never]") == std::string::npos;
}

// The program answers from its first start: starting itself again (for the allocator's
// huge pages, which only the environment of a start can ask for) loads every library of
// the window a second time, half of the time to the first answer.
TEST(Program, StartsOnceWithoutRestartingItself) {
  // Without huge pages a restart for them would not happen either: nothing to see.
  if (!transparent_huge_pages_on()) CLAROVA_CANNOT_RUN("transparent huge pages are off on this machine");
  clarova::testing::TempHome home;
  unsetenv("GLIBC_TUNABLES");
  Child child = start({"--serve"});
  ASSERT_GT(child.pid, 0);
  const std::string line = read_line(child.out);
  ASSERT_TRUE(std::regex_match(line, std::regex(R"(http://127\.0\.0\.1:[0-9]+/#token=[0-9a-f]{64})"))) << line;
  const std::vector<std::string> environment = started_environment(child.pid);
  kill(child.pid, SIGTERM);
  wait_status(child.pid);
  close(child.out);
  ASSERT_FALSE(environment.empty());
  for (const std::string& piece : environment) {
    EXPECT_FALSE(piece.starts_with("GLIBC_TUNABLES=")) << piece;
    EXPECT_FALSE(piece.starts_with("ZEV_CLAROVA_")) << piece;
  }
}

TEST(Program, UnreadableJournalStopsBeforeAnyWindow) {
  clarova::testing::TempHome home;
  // 4096 letters x are no SQLite database, so opening the journal has to fail.
  clarova::testing::write_file(home.data_home() + "/ZEV Clarova/clarova.sqlite", std::string(4096, 'x'));
  Child child = start({});
  ASSERT_GT(child.pid, 0);
  const std::string output = read_all(child.out);
  const int status = wait_status(child.pid);
  close(child.out);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(output.starts_with("journal illisible : ")) << output;
}

TEST(Program, NoDisplayIsAStartUpError) {
  clarova::testing::TempHome home;
  Child child = start({});
  ASSERT_GT(child.pid, 0);
  const std::string output = read_all(child.out);
  const int status = wait_status(child.pid);
  close(child.out);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Searched for anywhere in the output, since other messages may be printed before it on the
  // merged stream.
  EXPECT_NE(output.find("erreur au démarrage de ZEV Clarova"), std::string::npos) << output;
}

TEST(Program, VersionNamesTheProgramWithoutStartingIt) {
  clarova::testing::TempHome home;
  Child child = start({"--version"});
  ASSERT_GT(child.pid, 0);
  const std::string output = read_all(child.out);
  const int status = wait_status(child.pid);
  close(child.out);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Compares the whole output, so one additional line on either stream would fail the test.
  EXPECT_EQ(output, std::string(kProductName) + " " + std::string(kVersion) + "\n");
  // It answers before start-up: no display needed, no data folder made.
  EXPECT_FALSE(clarova::testing::path_exists(home.data_home() + "/ZEV Clarova"));
}

}  // namespace
}  // namespace clarova::app::testing
