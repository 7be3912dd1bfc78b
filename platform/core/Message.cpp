// Names of message argument types, for error lines.
#include "platform/core/Message.h"

namespace platform {

const char* message_arg_type_name(const MessageArg& arg) {
  switch (arg.index()) {
    case 0:
      return "no argument";
    case 1:
      return "a number";
    case 2:
      return "a bool";
    case 3:
      return "a 3D vector";
    case 4:
      return "a 2D vector";
    default:
      return "text";
  }
}

}  // namespace platform
