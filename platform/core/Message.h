// The one optional argument of a message sent by name.
#pragma once

#include "platform/core/Math.h"

#include <string>
#include <variant>

namespace platform {

using MessageArg = std::variant<std::monostate, float, bool, Vec3, Vec2, std::string>;

const char* message_arg_type_name(const MessageArg& arg);

}  // namespace platform
