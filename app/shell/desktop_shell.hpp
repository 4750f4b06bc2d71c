// The desktop's own programs as the shell-action commands use them: the file manager
// and the default browser. The system implementation starts `xdg-open` (argument
// vector, no shell) and asks the file manager over D-Bus to show an item selected;
// tests substitute a recorder. Calls return once the program is started, never waiting
// for it to finish. Any thread.
#pragma once

#include <memory>
#include <string>

#include "engine/base/error.hpp"

namespace clarova::app {

class DesktopShell {
 public:
  virtual ~DesktopShell() = default;
  // Opens a folder in the file manager.
  virtual Status open_folder(const std::string& folder) = 0;
  // Shows the folder of `item` with the item selected (the folder alone when the file
  // manager cannot select); Io when no file manager answers.
  virtual Status reveal(const std::string& item) = 0;
  // Opens a web address in the default browser.
  virtual Status open_address(const std::string& address) = 0;
};

std::unique_ptr<DesktopShell> system_desktop_shell();

}  // namespace clarova::app
