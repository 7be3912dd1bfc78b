// Device facts, the route check, and opening web pages only for http(s), never through a shell.
#include "TestEnv.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/device/Network.h"
#include "platform/device/WebPage.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::set_stderr(false);
    device.set_url_launcher([this](const std::string& url) {
      launched.push_back(url);
      return true;
    });
  }
  void TearDown() override { log::set_stderr(true); }

  LogCapture captured;
  World world;
  Device device{world, fake_env({{"LANG", "es_ES.UTF-8"}})};
  std::vector<std::string> launched;
};

TEST_F(DeviceTest, FactsHaveTheirDefaultsAndTakeTheHostsValues) {
  EXPECT_EQ(&world.service<Device>(), &device);
  EXPECT_EQ(device.interface_language(), "Spanish");
  EXPECT_TRUE(device.supports_shadows());
  EXPECT_FALSE(device.keep_screen_on());
  EXPECT_EQ(Device::version(), ZR_VERSION);
  EXPECT_FALSE(Device::version().empty());

  device.set_supports_shadows(false);
  device.set_screen_size({854, 480});
  device.set_keep_screen_on(true);
  EXPECT_FALSE(device.supports_shadows());
  EXPECT_EQ(device.screen_size().width, 854);
  EXPECT_EQ(device.screen_size().height, 480);
  EXPECT_TRUE(device.keep_screen_on());

  device.override_interface_language("Japanese");
  EXPECT_EQ(device.interface_language(), "Japanese") << "the override wins over the locale";
  device.override_interface_language(std::nullopt);
  EXPECT_EQ(device.interface_language(), "Spanish");

  device.pin_network_reachable(false);
  EXPECT_FALSE(device.network_reachable());
  device.pin_network_reachable(true);
  EXPECT_TRUE(device.network_reachable());
}

TEST_F(DeviceTest, OpensHttpAndHttpsAddressesAsGiven) {
  const char* good[] = {
      "https://example.com",
      "http://example.com/privacy-policy.html",
      "HTTPS://Example.COM:8443/a/b?x=1&y=%20z#top",
      "https://www.facebook.com/some.page/",
      "http://[::1]:8080/",
  };
  for (const char* url : good) EXPECT_TRUE(device.open_url(url)) << url;
  EXPECT_EQ(launched, std::vector<std::string>(std::begin(good), std::end(good)));
  EXPECT_EQ(captured.count(LogLevel::Error), 0u);
}

TEST_F(DeviceTest, RefusesEverythingElseWithOneErrorLineEach) {
  const struct {
    std::string url;
    const char* reason;
  } bad[] = {
      {"", "an empty address"},
      {"file:///etc/passwd", "only http and https"},
      {"javascript:alert(1)", "not an absolute http or https address"},
      {"ftp://example.com/", "only http and https"},
      {"example.com", "not an absolute"},
      {"https://", "no host"},
      {"https:///path", "no host"},
      {"https://user:pass@example.com/", "user name"},
      {"https://example.com/a b", "percent-encoded"},
      {"https://example.com/\"; rm -rf ~", "percent-encoded"},
      {"https://example.com/`id`", "percent-encoded"},
      {"https://example.com/\nforged line", "percent-encoded"},
      {"https://ex\xC3\xA4mple.com/", "percent-encoded"},
      {"https://example.com/%zz", "percent escape"},
      {"https://example.com:99999/", "port out of range"},
      {"https://example.com:80x/", "malformed port"},
      {"https://exa_mple.com/", "not allowed in a host"},
      {"https://" + std::string(kMaxUrlLength, 'a'), "longer than"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.url.substr(0, 60));
    captured.clear();
    EXPECT_FALSE(device.open_url(c.url));
    const auto lines = captured.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(c.reason), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("refused to open the web page"), std::string::npos);
    // The address is quoted with its control characters escaped: the line stays one line.
    EXPECT_EQ(lines[0].text.find('\n'), std::string::npos);
  }
  EXPECT_TRUE(launched.empty());
}

TEST_F(DeviceTest, LauncherFailureIsReported) {
  device.set_url_launcher([](const std::string&) { return false; });
  EXPECT_FALSE(device.open_url("https://example.com/"));
}

// Runs the real launch path against a stand-in xdg-open placed first on PATH, which records its
// arguments: the address must arrive as exactly one argument, with nothing of it run by a shell.
TEST(WebPage, XdgOpenGetsTheAddressAsOneArgument) {
  // In the build folder rather than /tmp, which may forbid running programs.
  const auto dir = std::filesystem::current_path() / ("zr-xdg-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto script = dir / "xdg-open";
  const auto record = dir / "args.txt";
  const auto marker = dir / "pwned";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << "'\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);

  // Parentheses, '$', '&' and ';' are legal in URLs, and would run a command if a shell saw them.
  const std::string url = "https://example.com/$(touch%20" + marker.string() + ")?a=1&b=2;c";
  const auto pid = spawn_xdg_open(url);
  ::setenv("PATH", old_path.c_str(), 1);
  ASSERT_TRUE(pid.has_value());
  int status = 0;
  ASSERT_EQ(::waitpid(*pid, &status, 0), *pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::ifstream in(record);
  std::stringstream args;
  args << in.rdbuf();
  EXPECT_EQ(args.str(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
  std::filesystem::remove_all(dir);
}

TEST(Network, DefaultRouteInTheKernelTables) {
  const std::string v4_header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  const struct {
    const char* label;
    std::string table;
    bool has;
  } v4[] = {
      {"default route up", v4_header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", true},
      {"only a local network", v4_header + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", false},
      {"default route down", v4_header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"loopback only", v4_header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false},
      {"header only", v4_header, false},
      {"unreadable", "", false},
  };
  for (const auto& c : v4) EXPECT_EQ(has_ipv4_default_route(c.table), c.has) << c.label;

  const std::string zero = "00000000000000000000000000000000";
  const auto v6_line = [&](const std::string& dest, const char* prefix, const char* flags, const char* dev) {
    return dest + " " + prefix + " " + zero + " 00 " + zero + " 00000400 00000002 00000000 " + flags + " " + dev + "\n";
  };
  const struct {
    const char* label;
    std::string table;
    bool has;
  } v6[] = {
      {"default route up", v6_line(zero, "00", "00000003", "eth0"), true},
      {"reject route on loopback", v6_line(zero, "00", "00200200", "lo"), false},
      {"reject route elsewhere", v6_line(zero, "00", "00200201", "eth0"), false},
      {"a prefix, not the default", v6_line("fd000000000000000000000000000000", "40", "00000001", "eth0"), false},
  };
  for (const auto& c : v6) EXPECT_EQ(has_ipv6_default_route(c.table), c.has) << c.label;
}

}  // namespace

TEST(DisplaySizeText, WidthByHeightInWholePixelsWithinTheLimits) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> size;
  };
  const Case cases[] = {
      {"1280x720", std::pair{1280, 720}},
      {"64x16384", std::pair{64, 16384}},
      {"720x1280", std::pair{720, 1280}},
      {"63x720", std::nullopt},
      {"1280x16385", std::nullopt},
      {"1280X720", std::nullopt},
      {"1280x", std::nullopt},
      {"x720", std::nullopt},
      {"1280x720x2", std::nullopt},
      {" 1280x720", std::nullopt},
      {"1280.5x720", std::nullopt},
      {"-1280x720", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<DisplaySize> got = parse_display_size(c.text, 64, 16384);
    ASSERT_EQ(got.has_value(), c.size.has_value()) << '"' << c.text << '"';
    if (got) {
      EXPECT_EQ(std::pair(got->width, got->height), *c.size) << c.text;
    }
  }
}
