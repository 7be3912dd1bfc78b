// The test server's accounts file: what it reads, and a one-line error naming the place of a fault
// without ever quoting a password.
#include "tests/online/TestServerAccounts.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

// Feeds JSON literals to parse_test_accounts and checks its two outcomes. Good text must yield the
// accounts in file order, with an absent name read as empty. Faulty text must yield no accounts
// and an error that holds the expected place.
TEST(TestServerAccounts, ReadsEveryAccountWithItsOptionalName) {
  const TestAccountsResult r = parse_test_accounts(
      R"({"accounts": [{"email": "a@example.org", "password": "pa55", "userId": "u1", "name": "Ann"},
                       {"email": "b@example.org", "password": "pb55", "userId": "u2"}]})",
      "accounts.json");
  // Stops the test here on failure, as the lines below dereference the optional.
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r.accounts->size(), 2u);
  EXPECT_EQ((*r.accounts)[0].name, "Ann");
  EXPECT_EQ((*r.accounts)[1].userId, "u2");
  EXPECT_EQ((*r.accounts)[1].name, "");
}

TEST(TestServerAccounts, AFaultIsOneLineNamingItsPlaceAndNoPassword) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Rows holding "secret-1" put the fault in another field, so the password has already been read
  // when the error is built. The row with password 7 faults on the password's type instead.
  const Case cases[] = {
      {R"({"accounts": []})", "accounts.json: /accounts: at least one account"},
      {R"({})", "accounts.json: /accounts: at least one account"},
      {R"({"accounts": [{"email": "a@example.org", "password": "secret-1", "userId": ""}]})",
       "/accounts/0/userId: must not be empty"},
      {R"({"accounts": [{"email": "a@example.org", "userId": "u1"}]})", "/accounts/0/password"},
      {R"({"accounts": [{"email": "a@example.org", "password": "secret-1", "userId": "u1", "pin": 1}]})",
       "/accounts/0/pin"},
      {R"({"accounts": [{"email": "a@example.org", "password": 7, "userId": "u1"}]})", "/accounts/0/password"},
      {R"({"accounts": [)", "accounts.json: line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TestAccountsResult r = parse_test_accounts(c.text, "accounts.json");
    EXPECT_FALSE(r);
    // Matches a fragment, which leaves the rest of the wording free to change.
    EXPECT_NE(r.error.find(c.where), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
    EXPECT_EQ(r.error.find("secret-1"), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace platform::test
