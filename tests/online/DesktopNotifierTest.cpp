// Desktop notifications over a session bus started by the test, with a notification server that
// records what it receives; and the fall-back when there is no bus.
#include "platform/device/Log.h"
#include "platform/online/DesktopNotifier.h"
#include "tests/online/OnlineTestSupport.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <mutex>

// Runs DesktopNotifier once against a real bus and once with none. BusWithNotificationServer
// spawns the daemon, reads its address from a pipe, then answers D-Bus calls on a thread of its
// own, where on_call stores each Notify as a Received under mutex_. The test thread points
// DBUS_SESSION_BUS_ADDRESS at that bus before it makes the notifier, sends, runs frames until the
// received handler fires, and then compares what the server stored with what the game was told.
extern char** environ;

using namespace platform;

namespace {

constexpr const char* kDaemon = "/usr/bin/dbus-daemon";

// The Notify arguments in order spell (susssasa{sv}i), the same layout on_call unpacks, so the two
// must change together. GDBus checks a call against this description before it reaches on_call.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
  </interface>
</node>)";

struct Received {
  std::string app_name;
  std::string app_icon;
  std::string summary;
  std::string body;
  std::string image_path;
  int urgency = -1;
};

// A private session bus (dbus-daemon, started with an argument vector) and a notification server on it.
class BusWithNotificationServer {
 public:
  static constexpr guint32 kFirstId = 42;

  // Leaves ok_ false on each early exit, so a test checks ok() before it uses address(). The
  // daemon is given the pipe's write end by number and prints its address there; the server thread
  // starts only after that address is read.
  BusWithNotificationServer() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string print = "--print-address=" + std::to_string(fds[1]);
    std::string a0 = kDaemon, a1 = "--session", a2 = "--nofork";
    char* argv[] = {a0.data(), a1.data(), a2.data(), const_cast<char*>(print.c_str()), nullptr};
    if (posix_spawn(&daemon_, kDaemon, &actions, nullptr, argv, environ) != 0) daemon_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's write end is closed by now, so a daemon that exits early gives a hang-up
    // instead of a five-second wait: poll returns 1, read returns 0 and address_ stays empty.
    pollfd p{fds[0], POLLIN, 0};
    char buffer[512] = {};
    if (daemon_ > 0 && ::poll(&p, 1, 5000) == 1) {
      const ssize_t n = ::read(fds[0], buffer, sizeof buffer - 1);
      if (n > 0) address_.assign(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
    if (address_.empty()) return;

    // serve() fulfils the promise once it has the bus name or has failed to get it, so a ready
    // future can still hold false.
    std::promise<bool> ready;
    std::future<bool> started = ready.get_future();
    thread_ = std::thread([this, &ready] { serve(ready); });
    ok_ = started.wait_for(std::chrono::seconds(5)) == std::future_status::ready && started.get();
  }

  // Order matters: the loop is told to quit, the join waits for serve() to close its connection,
  // and only then is the daemon stopped and reaped.
  ~BusWithNotificationServer() {
    if (loop_) {
      // The running loop owns its context, so the quit is queued there and carried out on the
      // server thread.
      g_main_context_invoke(
          context_,
          [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
          },
          loop_);
    }
    if (thread_.joinable()) thread_.join();
    if (daemon_ > 0) {
      ::kill(daemon_, SIGTERM);
      ::waitpid(daemon_, nullptr, 0);
    }
  }

  bool ok() const { return ok_; }
  const std::string& address() const { return address_; }
  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  // Runs on the server thread, because the object is registered while context_ is that thread's
  // default. Each branch must finish the invocation, or the caller waits until its timeout.
  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto* server = static_cast<BusWithNotificationServer*>(self);
    const std::string name = method;
    if (name == "Notify") {
      const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
      guint32 replaces = 0;
      GVariant* actions = nullptr;
      GVariant* hints = nullptr;
      gint32 timeout = 0;
      // The &s strings are borrowed from parameters and need no freeing; @as and @a{sv} hand out
      // new references, hence the two unrefs below.
      g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                    &timeout);
      Received r{app, icon, summary, body, {}, -1};
      const gchar* image = nullptr;
      if (g_variant_lookup(hints, "image-path", "&s", &image)) r.image_path = image;
      guchar urgency = 0;
      if (g_variant_lookup(hints, "urgency", "y", &urgency)) r.urgency = urgency;
      g_variant_unref(actions);
      g_variant_unref(hints);
      guint32 id = 0;
      {
        std::lock_guard lock(server->mutex_);
        server->received_.push_back(r);
        // Counted after the push: the first call gets 42 + 1 - 1 = 42, the second 43.
        id = kFirstId + static_cast<guint32>(server->received_.size()) - 1;
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
    } else if (name == "GetCapabilities") {
      const gchar* caps[] = {"body", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else if (name == "GetServerInformation") {
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "recorder", "zr", "1", "1.2"));
    } else {
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  // Body of thread_: connects, exports the object, claims the name, reports through ready, then
  // runs the loop until the destructor quits it.
  void serve(std::promise<bool>& ready) {
    context_ = g_main_context_new();
    // Must come before the connection and the registration, as GDBus delivers method calls to the
    // context that is the thread's default at registration.
    g_main_context_push_thread_default(context_);
    GError* error = nullptr;
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    bool registered = false;
    if (connection) {
      GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
      static const GDBusInterfaceVTable vtable{on_call, nullptr, nullptr, {}};
      registered = g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", node->interfaces[0],
                                                     &vtable, this, nullptr, nullptr) > 0;
      // The object is exported before the name is requested, so a client that sees the name owned
      // finds Notify ready. Flag 4 asks not to be queued behind another owner, and reply 1 means
      // this connection is now the primary owner.
      GVariant* reply = g_dbus_connection_call_sync(
          connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
          5000, nullptr, nullptr);
      guint32 owned = 0;
      if (reply) {
        g_variant_get(reply, "(u)", &owned);
        g_variant_unref(reply);
      }
      registered = registered && owned == 1;
      g_dbus_node_info_unref(node);
    }
    if (error) g_error_free(error);
    loop_ = g_main_loop_new(context_, FALSE);
    ready.set_value(registered);
    if (registered) g_main_loop_run(loop_);
    if (connection) {
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }

  pid_t daemon_ = 0;
  std::string address_;
  std::thread thread_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  bool ok_ = false;
  mutable std::mutex mutex_;
  std::vector<Received> received_;
};

class DesktopNotifierTest : public ::testing::Test {
 protected:
  DesktopNotifierTest() { log::set_stderr(false); }
  ~DesktopNotifierTest() override { log::set_stderr(true); }

  LogCapture captured;
  test::ScratchFolder icons;
  World world;
  MainThreadQueue queue{world};
};

// Needs the real daemon and is skipped without it. Only icon_small.png is created, so one icon
// resolves to a file and the other does not.
TEST_F(DesktopNotifierTest, ANotificationReachesTheDesktopsServerWithTheGamesIcons) {
  if (::access(kDaemon, X_OK) != 0) GTEST_SKIP() << "no dbus-daemon on this machine";
  BusWithNotificationServer bus;
  ASSERT_TRUE(bus.ok()) << "the private session bus did not start";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
  { std::ofstream(icons.path() / "icon_small.png") << "png"; }

  // Outside the inner block, as the handler holds a reference to it and must not outlive it.
  std::vector<ReceivedNotification> arrivals;
  {
    DesktopNotifier notifier(world, queue, icons.path());
    ASSERT_TRUE(notifier.has_session_bus());
    notifier.register_channel({"12345", "Default Channel", "Generic notifications", 3});
    notifier.set_received_handler([&](const ReceivedNotification& r) { arrivals.push_back(r); });
    ASSERT_TRUE(notifier.send({"Test Message", "Current Level: 0", "icon_small", "icon_large", 0.0}, "12345"));
    ASSERT_TRUE(test::run_frames_until(world, [&] { return !arrivals.empty(); }));
  }
  const std::vector<Received> got = bus.received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].app_name, DesktopNotifier::kAppName);
  EXPECT_EQ(got[0].summary, "Test Message");
  EXPECT_EQ(got[0].body, "Current Level: 0");
  EXPECT_EQ(got[0].app_icon, std::filesystem::absolute(icons.path() / "icon_small.png").string());
  EXPECT_EQ(got[0].image_path, "icon_large");  // no such file: the theme's icon name
  EXPECT_EQ(got[0].urgency, 1);                // normal, for the default importance
  ASSERT_EQ(arrivals.size(), 1u);
  // The id the game sees is the one the server gave in its reply, 42 for the first notification.
  EXPECT_EQ(arrivals[0].id, BusWithNotificationServer::kFirstId);
  EXPECT_EQ(arrivals[0].channel, "12345");
  EXPECT_EQ(captured.count(LogLevel::Warning), 0u);
}

// Takes away both the address variable and the runtime folder's socket, so has_session_bus() is
// false, yet send() still returns true and the handler still gets the title.
TEST_F(DesktopNotifierTest, WithoutASessionBusNotificationsStillReachTheGame) {
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::setenv("XDG_RUNTIME_DIR", icons.path().c_str(), 1);  // holds no bus socket
  DesktopNotifier notifier(world, queue, icons.path());
  EXPECT_FALSE(notifier.has_session_bus());
  EXPECT_TRUE(captured.contains(LogLevel::Info, "no desktop session bus"));
  notifier.register_channel({"12345", "Default Channel", "Generic notifications", 3});
  std::vector<ReceivedNotification> arrivals;
  notifier.set_received_handler([&](const ReceivedNotification& r) { arrivals.push_back(r); });
  ASSERT_TRUE(notifier.send({"T", "x", "icon_small", "icon_large", 0.0}, "12345"));
  world.frame(1.0 / 60.0);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].title, "T");
}

}  // namespace
