// SHA-256 of bytes in memory, written out as 64 lower-case hex digits: the content hash by which a
// replay names the level it was played on (a file is never named by its path).
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string sha256_hex(std::string_view bytes);

}  // namespace platform
