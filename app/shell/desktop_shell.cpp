// The real desktop: xdg-open for folders and links, the file manager's ShowItems over D-Bus.
// Showing an item is the one action whose failure is told: when no file manager answers over
// D-Bus and xdg-open says it found no application, the person learns it instead of waiting.
#include "app/shell/desktop_shell.hpp"

#include <gio/gio.h>

#include "engine/base/message.hpp"
#include "engine/platform/environment.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/spawn.hpp"

namespace clarova::app {

namespace {

constexpr int kDbusTimeoutMs = 3000;
// How long xdg-open is given to say whether it found a file manager. It hands the folder over
// and ends at once on a desktop; one still running by then is taken as having answered.
constexpr int kOpenerWaitMs = 2000;

// Works on the text alone: "/a/b.txt" gives "/a", "/b.txt" gives "/", "b.txt" gives "."; a
// trailing slash counts, so "/a/b/" gives "/a/b".
std::string parent_folder(const std::string& item) {
  const auto slash = item.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return item.substr(0, slash);
}

// A session bus is there to talk to. Without one GIO would try to autolaunch a bus
// daemon, which is slow and pointless for one call.
bool session_bus_present() {
  if (platform::environment("DBUS_SESSION_BUS_ADDRESS")) return true;
  const auto runtime = platform::environment("XDG_RUNTIME_DIR");
  return runtime && platform::exists_any(*runtime + "/bus");
}

// org.freedesktop.FileManager1.ShowItems([uri], ""); false when no file manager answers.
bool show_item_over_dbus(const std::string& item) {
  if (!session_bus_present()) return false;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return false;
  }
  gchar* uri = g_filename_to_uri(item.c_str(), nullptr, nullptr);
  bool shown = false;
  if (uri != nullptr) {
    const gchar* uris[] = {uri, nullptr};
    GVariant* reply =
        g_dbus_connection_call_sync(bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                    "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""),
                                    nullptr, G_DBUS_CALL_FLAGS_NONE, kDbusTimeoutMs, nullptr, &error);
    shown = reply != nullptr;
    if (reply != nullptr) g_variant_unref(reply);
    g_clear_error(&error);
    g_free(uri);
  }
  g_object_unref(bus);
  return shown;
}

class SystemDesktopShell final : public DesktopShell {
 public:
  Status open_folder(const std::string& folder) override { return platform::spawn_detached({"xdg-open", folder}); }

  Status reveal(const std::string& item) override {
    if (show_item_over_dbus(item)) return {};
    const std::string folder = parent_folder(item);
    auto ended = platform::spawn_and_wait({"xdg-open", folder}, kOpenerWaitMs);
    if (!ended) return fail(ended.error());
    if (ended->has_value() && **ended != 0)
      return fail(EngineError::io(fill("aucun gestionnaire de fichiers n'a répondu pour {}", {folder})));
    return {};
  }

  Status open_address(const std::string& address) override { return platform::spawn_detached({"xdg-open", address}); }
};

}  // namespace

std::unique_ptr<DesktopShell> system_desktop_shell() { return std::make_unique<SystemDesktopShell>(); }

}  // namespace clarova::app
