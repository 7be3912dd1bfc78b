// A list of handlers for one kind of event; safe against (un)subscribing while it is raised.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint32_t;

  Token subscribe(Handler handler) {
    const Token token = ++last_token_;
    handlers_.push_back({token, std::move(handler), true});
    return token;
  }

  void unsubscribe(Token token) {
    for (Entry& e : handlers_)
      if (e.token == token) e.alive = false;
    if (depth_ == 0) compact();
  }

  // Handlers added while raising wait for the next time; removed ones are skipped at once (they
  // stay stored until the outermost raise ends).
  void raise(Args... args) {
    ++depth_;
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (handlers_[i].alive) handlers_[i].handler(args...);
    }
    if (--depth_ == 0) compact();
  }

  bool empty() const {
    return std::none_of(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.alive; });
  }
  std::size_t size() const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.alive; }));
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
    bool alive;
  };
  void compact() {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return !e.alive; }),
                    handlers_.end());
  }

  // A deque keeps each handler in place while one that is running subscribes another.
  std::deque<Entry> handlers_;
  Token last_token_ = 0;
  int depth_ = 0;
};

}  // namespace platform
