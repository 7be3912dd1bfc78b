// The coroutine library types routines are built on: from <coroutine> where the standard library
// has it, from <experimental/coroutine> in the browser build's older one.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::co
#else
#include <experimental/coroutine>
namespace platform::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace platform::co
#endif
