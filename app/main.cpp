// zev-clarova: the desktop program. Without options it opens the window (or brings the
// running one forward); with a FOLDER it opens that folder's analysis and preview;
// "--background" starts it hidden, only watching; "--serve [--port N]" serves the same
// page and commands to a browser on 127.0.0.1 instead (the address printed opens FOLDER
// when one is given); "--smoke-test" opens the window and exits 0 once the page has
// called its first command.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/resources/app_identity.hpp"
#include "app/served/access_guard.hpp"
#include "app/served/folder_address.hpp"
#include "app/served/served_mode.hpp"
#include "app/startup.hpp"
#include "app/window/window.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/environment.hpp"
#include "engine/platform/large_memory.hpp"
#include "engine/platform/stop_signals.hpp"

namespace {

using namespace clarova;

struct Options {
  bool serve = false;
  int port = 0;
  bool smoke_test = false;
  bool background = false;
  bool version = false;
  std::optional<std::string> folder;
};

constexpr std::string_view kUsage =
    "usage : zev-clarova [DOSSIER...] [--background] [--serve [--port N]] [--smoke-test] [--version]\n";

bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--serve") {
      options.serve = true;
    } else if (arg == "--smoke-test") {
      options.smoke_test = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--background") {
      options.background = true;
    } else if (arg == "--port" && i + 1 < argc) {
      const std::string_view value = argv[++i];
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), options.port);
      if (ec != std::errc() || end != value.data() + value.size() || options.port < 0 || options.port > 65535)
        return false;
    } else if (arg == "--") {
      // Only folders follow (a name may start with "-").
      for (++i; i < argc; ++i) options.folder = options.folder.value_or(argv[i]);
    } else if (!arg.starts_with("-")) {
      // A file manager passes every folder chosen; the page analyses one: the first.
      options.folder = options.folder.value_or(std::string(arg));
    } else {
      return false;
    }
  }
  return true;
}

// The folder given on the command line, as the page will analyse it: resolved (links
// followed) from the current folder. A folder that cannot be resolved is kept as given,
// so that the page tells why it cannot be analysed.
std::string resolved_folder(const std::string& folder) {
  auto resolved = paths::canonicalize_simple(folder);
  return resolved ? *resolved : folder;
}

int fail_start(const std::string& text) {
  std::cerr << text << std::endl;
  return 1;
}

int run_served(app::AppState& state, int port, const std::optional<std::string>& folder) {
  // Before the address is printed: whoever reads it may stop the server at once.
  if (!platform::watch_stop_signals()) return fail_start("erreur au démarrage de ZEV Clarova : signaux d'arrêt");
  app::ServedMode server(state, app::new_token());
  auto bound = server.bind(port);
  if (!bound) return fail_start("erreur au démarrage de ZEV Clarova : " + bound.error().display());
  std::cout << (folder ? app::address_opening(server.address(), *folder) : server.address()) << std::endl;

  std::thread stopper([&server] {
    platform::wait_for_stop();
    server.stop();
  });
  const bool served = server.serve();
  platform::wake_stop_waiter();
  stopper.join();
  if (!served) return fail_start("erreur au démarrage de ZEV Clarova : le serveur s'est arrêté");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // No restart for the allocator's huge pages (the console tool makes one): loading the
  // window's libraries a second time would cost more than its pages spare, every start.
  // The largest blocks ask for huge pages themselves (see large_memory.hpp).
  Options options;
  if (!parse_options(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  if (options.version) {
    std::cout << app::kProductName << ' ' << app::kVersion << std::endl;
    return 0;
  }
  // Both modes run long and pass large requests and answers through: those must not
  // stay with the program once done.
  platform::return_large_blocks_when_freed();
  auto state = app::start_up(app::system_desktop_shell());
  if (!state) return fail_start(app::describe(state.error()));

  if (options.folder) options.folder = resolved_folder(*options.folder);
  if (options.serve) return run_served(**state, options.port, options.folder);

  app::WindowOptions window;
  window.smoke_test = options.smoke_test;
  window.background = options.background;
  window.folder = options.folder;
  window.trace_commands = platform::environment("ZEV_CLAROVA_TRACE_COMMANDS").has_value();
  const auto outcome = app::run_window(**state, window);
  if (!outcome.failure.empty()) return fail_start("erreur au démarrage de ZEV Clarova : " + outcome.failure);
  return outcome.exit_status;
}
