// A stand-in for the desktop's notification service on a private session bus: owns
// org.freedesktop.Notifications, writes one line per notification it is given to its
// standard output —
//   notify ID REPLACES_ID <TAB> SUMMARY <TAB> BODY <TAB> ACTION KEYS, comma-separated
// — and, with "--click", answers each one as a person clicking it would (the signal
// ActionInvoked with the key "default"). Prints "ready" once it owns the name.
#include <gio/gio.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Answers desktop notification calls over D-Bus and reports them as text lines. The main loop
// drives it: the object is registered when the bus connection arrives, readiness is printed once
// the name is granted, and from then on on_call serves the methods declared in this XML. GDBus
// checks incoming calls against the XML, so the arguments of Notify here must agree with the
// format string on_call unpacks. The click setting and the last id are shared between on_call and
// the timer it may start.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  </interface>
</node>)";

bool click = false;
guint32 last_id = 0;

// Timer callback: broadcasts the signal, with no single destination, for the id last_id holds when
// the timer fires, then removes itself so that one timer gives one signal.
gboolean invoke_default(gpointer data) {
  auto* connection = static_cast<GDBusConnection*>(data);
  g_dbus_connection_emit_signal(connection, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                "ActionInvoked", g_variant_new("(us)", last_id, "default"), nullptr);
  return G_SOURCE_REMOVE;
}

void on_call(GDBusConnection* connection, const gchar*, const gchar*, const gchar*, const gchar* method,
             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
  if (std::strcmp(method, "Notify") == 0) {
    const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    guint32 replaces = 0;
    GVariantIter* actions = nullptr;
    GVariant* hints = nullptr;
    gint32 timeout = 0;
    // The strings taken with & point into parameters and must not be freed; the action iterator
    // and the hints come back owned and are released below.
    g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                  &timeout);
    std::string keys;
    const gchar* key = nullptr;
    const gchar* label = nullptr;
    // Actions arrive as a flat list of key, label, key, label, so the loop takes two at a time and
    // keeps the first: default, Open, mute, Mute gives "default,mute".
    while (g_variant_iter_next(actions, "&s", &key) && g_variant_iter_next(actions, "&s", &label)) {
      if (!keys.empty()) keys += ',';
      keys += key;
    }
    g_variant_iter_free(actions);
    g_variant_unref(hints);
    // A call that replaces a notification gets back the id it named; 0 asks for a new one, so the
    // first new notification gets 1.
    const guint32 id = replaces != 0 ? replaces : last_id + 1;
    last_id = id;
    std::printf("notify %u %u\t%s\t%s\t%s\n", id, replaces, summary, body, keys.c_str());
    // Standard output is fully buffered on a pipe; without the flush a waiting reader would not
    // see the line yet.
    std::fflush(stdout);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
    if (click) g_timeout_add(200, invoke_default, connection);
  } else if (std::strcmp(method, "GetCapabilities") == 0) {
    const gchar* capabilities[] = {"actions", "body", nullptr};
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
  } else if (std::strcmp(method, "GetServerInformation") == 0) {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "listener", "tests", "1", "1.2"));
  } else {
    // CloseNotification ends here with an empty reply, and no NotificationClosed signal follows.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

// Runs before the name is requested, so the object can already answer when on_name prints
// readiness.
void on_bus(GDBusConnection* connection, const gchar*, gpointer data) {
  static const GDBusInterfaceVTable vtable = {on_call, nullptr, nullptr, {}};
  auto* info = static_cast<GDBusNodeInfo*>(data);
  g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", info->interfaces[0], &vtable, nullptr,
                                    nullptr, nullptr);
}

void on_name(GDBusConnection*, const gchar*, gpointer) {
  std::printf("ready\n");
  std::fflush(stdout);
}

// Also reached when the session bus cannot be connected to at all.
void on_name_lost(GDBusConnection*, const gchar*, gpointer) {
  std::fprintf(stderr, "notification_listener: could not own org.freedesktop.Notifications\n");
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  click = argc > 1 && std::strcmp(argv[1], "--click") == 0;
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE, on_bus, on_name,
                 on_name_lost, info, nullptr);
  g_main_loop_run(g_main_loop_new(nullptr, FALSE));
}
