// A cheap network reachability check: is there a default route that is up? No traffic is sent.
#pragma once

#include <string_view>

namespace platform {

// Whether the text of /proc/net/route holds a default route (destination and mask 0) that is up
// on an interface other than the loopback.
bool has_ipv4_default_route(std::string_view proc_net_route);
// The same for /proc/net/ipv6_route (destination ::/0, up, not a reject route, not the loopback).
bool has_ipv6_default_route(std::string_view proc_net_ipv6_route);
// Reads both tables of this machine; false when neither can be read or neither has a default route.
bool system_has_default_route();

}  // namespace platform
