// The content hash against the standard's own examples, across the padding's one- and two-block
// ends.
#include "platform/device/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Known {
  std::string bytes;
  const char* digest;
};

TEST(Sha256, GivesTheStandardDigests) {
  const Known known[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the block, the padding takes a second one.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Known& k : known) EXPECT_EQ(platform::sha256_hex(k.bytes), k.digest) << k.bytes.size() << " bytes";
}

}  // namespace
