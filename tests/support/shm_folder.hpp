// Test support: a fresh folder under /dev/shm (a memory file system, so usually another
// device than the temporary folder), removed with its content afterwards. Tests that
// need two devices skip themselves when it cannot be made or shares a device.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace clarova::testing {

class ShmFolder {
 public:
  ShmFolder() {
    std::string pattern = "/dev/shm/clarova-test-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ShmFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ShmFolder(const ShmFolder&) = delete;
  ShmFolder& operator=(const ShmFolder&) = delete;

  // Empty when /dev/shm could not be used.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Both items exist and lie on different devices.
inline bool on_different_devices(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev != sb.st_dev;
}

}  // namespace clarova::testing
