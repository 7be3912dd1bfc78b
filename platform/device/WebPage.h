// Opening web pages: which addresses are accepted, and starting the desktop's browser safely.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kMaxUrlLength = 2048;

// Why `url` is not opened, or nothing when it may be: it must be an absolute http or https address
// with a host (an optional port, no user name), at most kMaxUrlLength bytes, made only of the
// characters URLs allow unencoded (so no spaces, quotes, control characters or raw non-ASCII).
std::optional<std::string> web_address_problem(std::string_view url);

// Starts `xdg-open url` directly with posix_spawnp: the URL is one entry of the argument vector
// and no shell ever reads it. Returns the child's id, or nothing with an error line when it cannot start.
std::optional<pid_t> spawn_xdg_open(const std::string& url);

// The browser build: opens `url` in a new tab of the page's browser, with no reach back into the game.
bool open_in_new_tab(const std::string& url);

}  // namespace platform
