// The accounts file of the local test server (zr_test_server): who may sign in to it.
//   {"accounts": [{"email": "a@example.org", "password": "…", "userId": "u1", "name": "Ann"}]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::test {

struct TestAccount {
  std::string email;
  std::string password;
  std::string userId;
  std::string name;
};

struct TestAccountsResult {
  std::optional<std::vector<TestAccount>> accounts;
  std::string error;  // "FILE: /json/path: reason", one line, never a password
  explicit operator bool() const { return accounts.has_value(); }
};

// At least one account; every field but the name is required and not empty.
TestAccountsResult parse_test_accounts(std::string_view text, std::string_view source);

}  // namespace platform::test
