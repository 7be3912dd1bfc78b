// Where the online layer may connect, what of an address reaches the log, and path escaping.
#include "platform/online/HttpClient.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(HttpPolicy, HttpsAnywhereAndPlainHttpOnlyToThisMachine) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://zadarevu.firebaseio.com/users.json", true},
      {"https://identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=k", true},
      {"http://127.0.0.1:9099/identitytoolkit.googleapis.com", true},
      {"http://127.3.2.1:80/", true},
      {"http://localhost:8080/", true},
      {"http://[::1]:8080/", true},
      {"http://example.com/", false},
      {"http://10.0.0.1/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://[::2]/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"https://user:secret@example.com/", false},
      {"not a url", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!url_refusal(c.url).has_value(), c.allowed) << c.url;
}

TEST(HttpPolicy, TheLogSeesNoQueryAndNoUserInformation) {
  EXPECT_EQ(url_for_log("https://db.example.com/users/u1/p1.json?auth=SECRET"),
            "https://db.example.com/users/u1/p1.json");
  EXPECT_EQ(url_for_log("http://127.0.0.1:9099/v1/token?key=SECRET"), "http://127.0.0.1:9099/v1/token");
  EXPECT_EQ(url_for_log("https://me:SECRET@example.com/a"), "https://example.com/a");
  EXPECT_EQ(url_for_log("::"), "(an address that is not a URL)");
}

TEST(HttpPolicy, EscapingLeavesOnlyUnreservedCharacters) {
  EXPECT_EQ(url_escape("local-00ff_A.b~"), "local-00ff_A.b~");
  EXPECT_EQ(url_escape("a b/c?d&e=f%"), "a%20b%2Fc%3Fd%26e%3Df%25");
  EXPECT_EQ(url_escape("\xc3\xa9"), "%C3%A9");
}

}  // namespace
