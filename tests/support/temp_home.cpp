// The temporary home of each test, its environment variables, and small file helpers.
#include "support/temp_home.hpp"

#include <sys/stat.h>
#include <sys/time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace clarova::testing {

namespace fs = std::filesystem;

TempHome::TempHome() {
  std::string pattern = (fs::temp_directory_path() / "clarova-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards; root_ must be
  // set from it before data_home() and config_home(), which build on root_.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  home_ = root_ + "/home";
  fs::create_directories(home_);
  fs::create_directories(data_home());
  fs::create_directories(config_home());
  // The variables are process-wide and the 1 overwrites earlier values, so the TempHome made last
  // decides what the code under test sees.
  setenv("HOME", home_.c_str(), 1);
  setenv("XDG_DATA_HOME", data_home().c_str(), 1);
  setenv("XDG_CONFIG_HOME", config_home().c_str(), 1);
}

TempHome::~TempHome() {
  std::error_code ec;
  // Folders a test made read-only must be writable again before removal.
  for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // The iterator enters a folder only on the next increment, so the new mode is in place by
    // then. Links are left out because chmod follows them and would change a folder outside the
    // root.
    if (it->is_directory(ec) && !it->is_symlink(ec)) chmod(it->path().c_str(), 0755);
  }
  chmod(root_.c_str(), 0755);
  fs::remove_all(root_, ec);
}

std::string TempHome::dir(std::string_view relative) const {
  std::string path = root_ + "/" + std::string(relative);
  fs::create_directories(path);
  return path;
}

void write_file(const std::string& path, std::string_view content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void make_dirs(const std::string& path) { fs::create_directories(path); }

bool path_exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Sets access and modification time alike; lutimes changes a final link itself, not its target.
void set_mtime_ms(const std::string& path, std::int64_t ms) {
  struct timeval times[2];
  times[0].tv_sec = times[1].tv_sec = ms / 1000;
  // The remainder becomes microseconds: 1500 ms gives 1 s and 500000 us.
  times[0].tv_usec = times[1].tv_usec = (ms % 1000) * 1000;
  lutimes(path.c_str(), times);
}

}  // namespace clarova::testing
