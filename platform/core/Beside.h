// Work done beside the main thread, where the platform has threads; in a browser build without
// them the same work runs when its result is first asked for.
#pragma once

#include <future>
#include <utility>

namespace platform {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBeside = std::launch::deferred;
#else
inline constexpr std::launch kBeside = std::launch::async;
#endif

template <class Work>
auto run_beside(Work&& work) {
  return std::async(kBeside, std::forward<Work>(work));
}

}  // namespace platform
