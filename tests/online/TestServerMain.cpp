// zr_test_server: the account and database test server on a loopback port, for trying the game's
// cloud copy by hand. It prints the settings.json that points the game at it, then serves until
// interrupted; the database lives in memory for as long as it runs.
//   zr_test_server ACCOUNTS.json
#include "tests/online/FirebaseTestServer.h"
#include "tests/online/TestServerAccounts.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kUsage = "usage: zr_test_server ACCOUNTS.json";

int refuse(const std::string& reason) {
  std::fprintf(stderr, "zr_test_server: %s (%s)\n", reason.c_str(), kUsage);
  return 2;
}

// Blocks until SIGINT or SIGTERM arrives.
void wait_for_interrupt() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  int received = 0;
  sigwait(&signals, &received);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return refuse("one accounts file is needed");
  std::ifstream in(argv[1]);
  if (!in) return refuse(std::string(argv[1]) + " cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  const platform::test::TestAccountsResult accounts = platform::test::parse_test_accounts(text.str(), argv[1]);
  if (!accounts) return refuse(accounts.error);

  // The server's threads must not take the interrupt: it is waited for here.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  platform::test::FirebaseTestServer server;
  for (const platform::test::TestAccount& a : *accounts.accounts)
    server.add_account(a.email, a.password, a.userId, a.name);
  std::printf(
      "zr_test_server: %zu account(s) on %s; put this in the game's settings.json and sign in from the "
      "settings panel's account sheet:\n"
      "{\"database\": {\"url\": \"%s\", \"apiKey\": \"%s\"},\n"
      " \"account\": {\"authUrl\": \"%s\", \"tokenUrl\": \"%s\"}}\n",
      accounts.accounts->size(), server.base().c_str(), server.database_url().c_str(),
      platform::test::FirebaseTestServer::kApiKey, server.auth_url().c_str(), server.token_url().c_str());
  std::fflush(stdout);
  wait_for_interrupt();
  std::printf("zr_test_server: %zu request(s) served; stopping\n", server.seen().size());
  return 0;
}
