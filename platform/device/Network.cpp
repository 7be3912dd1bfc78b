// Default-route checks on the kernel's routing tables.
#include "platform/device/Network.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {
namespace {

// Decides whether the machine has a usable default route by scanning the text of the kernel's two
// routing tables line by line. The parsers take text and touch no files; system_has_default_route
// reads the tables and joins the answers, looking at IPv6 only when IPv4 has no such route.
constexpr std::uint32_t kRouteUp = 0x0001;      // RTF_UP
constexpr std::uint32_t kRouteReject = 0x0200;  // RTF_REJECT

// Text that is no hex number, or too large for unsigned long, gives 0; as a flags field that means
// the route is not up.
std::uint32_t hex(const std::string& s) {
  try {
    return static_cast<std::uint32_t>(std::stoul(s, nullptr, 16));
  } catch (const std::exception&) {
    return 0;
  }
}

// A file that cannot be opened gives an empty string, which both parsers answer with false.
std::string read_all(const char* file) {
  std::ifstream in(file);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

bool has_ipv4_default_route(std::string_view table) {
  std::istringstream lines{std::string(table)};
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags, refcnt, use, metric, mask;
    if (!(fields >> iface >> destination >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
    if (iface == "lo") continue;
    if (hex(destination) == 0 && hex(mask) == 0 && (hex(flags) & kRouteUp)) return true;
  }
  return false;
}

bool has_ipv6_default_route(std::string_view table) {
  std::istringstream lines{std::string(table)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, source, source_prefix, next_hop, metric, refcnt, use, flags, device;
    if (!(fields >> destination >> prefix >> source >> source_prefix >> next_hop >> metric >> refcnt >> use >> flags >>
          device))
      continue;
    // The destination is compared as text because an IPv6 address in hex has 32 digits, more than
    // hex() can hold.
    if (device == "lo" || prefix != "00" || destination.find_first_not_of('0') != std::string::npos) continue;
    const std::uint32_t f = hex(flags);
    // Flags 0x0003 pass, while 0x0201 has the up bit but also the reject bit and is skipped.
    if ((f & kRouteUp) && !(f & kRouteReject)) return true;
  }
  return false;
}

bool system_has_default_route() {
  return has_ipv4_default_route(read_all("/proc/net/route")) ||
         has_ipv6_default_route(read_all("/proc/net/ipv6_route"));
}

}  // namespace platform
