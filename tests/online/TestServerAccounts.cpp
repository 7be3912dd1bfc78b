// Reading the test server's accounts file.
#include "tests/online/TestServerAccounts.h"

#include "platform/device/LogText.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

namespace platform::test {
namespace {

// Turns the accounts text into either a complete list or one error string. Entries gather in a
// local list that reaches the result only after the last check, so a fault in a later entry
// discards the earlier ones too.
std::string required_text(JsonReader& r, std::string_view key) {
  std::string text = r.require<std::string>(key);
  if (text.empty()) throw JsonError(json_path_join(r.path(), key), "must not be empty");
  return text;
}

}  // namespace

TestAccountsResult parse_test_accounts(std::string_view text, std::string_view source) {
  TestAccountsResult result;
  try {
    const nlohmann::json doc = parse_json(text);
    JsonReader r(doc);
    r.expect_object();
    std::vector<TestAccount> accounts;
    r.read_list("accounts", [&](JsonReader& e) {
      TestAccount a;
      a.email = required_text(e, "email");
      a.password = required_text(e, "password");
      a.userId = required_text(e, "userId");
      a.name = e.get<std::string>("name", "");
      accounts.push_back(std::move(a));
    });
    r.finish();
    // Both {} and an empty array end here, since a missing list adds no entries.
    if (accounts.empty()) throw JsonError("/accounts", "at least one account is needed");
    result.accounts = std::move(accounts);
  } catch (const JsonError& e) {
    // Escaping covers the joined text, because the source name could also hold a line break.
    result.error = log_escaped(std::string(source) + ": " + e.what());
  }
  return result;
}

}  // namespace platform::test
