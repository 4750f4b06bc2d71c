// Test support: a fresh temporary home for each test. Sets HOME, XDG_DATA_HOME and
// XDG_CONFIG_HOME to folders inside it (never the real home) and removes it afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace clarova::testing {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& root() const { return root_; }              // the temporary folder itself
  const std::string& home() const { return home_; }              // $HOME
  std::string data_home() const { return root_ + "/data"; }      // $XDG_DATA_HOME
  std::string config_home() const { return root_ + "/config"; }  // $XDG_CONFIG_HOME
  // A new folder under the temporary root, created with its parents.
  std::string dir(std::string_view relative) const;

 private:
  std::string root_;
  std::string home_;
};

// Small file helpers for fixtures.
void write_file(const std::string& path, std::string_view content);
std::string read_file(const std::string& path);
void make_dirs(const std::string& path);
bool path_exists(const std::string& path);  // without following a final link
void set_mtime_ms(const std::string& path, std::int64_t ms);

}  // namespace clarova::testing
