// Cloud messaging as the game sees it: a registration token and messages pushed to the game. The
// desktop has no push service, so nothing arrives there unless a host or a test delivers it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class World;

struct PushMessage {
  std::string from;  // the sender
  std::string body;
};

// Main thread. One handler each; empty ones remove them.
class Messaging {
 public:
  using TokenHandler = std::function<void(std::string_view token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;

  Messaging() = default;
  // Also registers with the world (world().service<Messaging>()).
  explicit Messaging(World& world);

  void set_token_handler(TokenHandler handler) { on_token_ = std::move(handler); }
  void set_message_handler(MessageHandler handler) { on_message_ = std::move(handler); }

  // What a push service does when a token or a message comes.
  void deliver_token(std::string_view token) const {
    if (on_token_) on_token_(token);
  }
  void deliver_message(const PushMessage& message) const {
    if (on_message_) on_message_(message);
  }

 private:
  TokenHandler on_token_;
  MessageHandler on_message_;
};

}  // namespace platform
