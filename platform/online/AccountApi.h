// The account service's REST calls (e-mail / password sign-in and token refresh, in the shapes of
// the Identity Toolkit and secure-token services). Blocking: the online worker makes them.
#pragma once

#include "platform/online/HttpClient.h"
#include "platform/online/OnlineConfig.h"

#include <string>
#include <string_view>

namespace platform {

enum class CallStatus { Ok, Failed, Cancelled };

struct AccountTokens {
  std::string user_id;
  std::string display_name;
  std::string id_token;       // secret: proves the sign-in to the database
  std::string refresh_token;  // secret: gets new id tokens without the password
  double expires_in = 0.0;    // seconds the id token is good for
};

struct AccountAnswer {
  CallStatus status = CallStatus::Failed;
  AccountTokens tokens;
  // What went wrong, fit for the log: never holds the password, a token or the API key.
  std::string error;
  // The service refused the credentials themselves (wrong password, unknown or disabled account,
  // a revoked or expired refresh token), as opposed to a failure on the way.
  bool refused = false;
};

AccountAnswer sign_in_with_password(HttpClient& http, const OnlineConfig& config, std::string_view email,
                                    std::string_view password);
AccountAnswer refresh_sign_in(HttpClient& http, const OnlineConfig& config, std::string_view refresh_token);

}  // namespace platform
