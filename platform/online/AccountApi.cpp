// E-mail / password sign-in and token refresh over REST.
#include "platform/online/AccountApi.h"
#include "platform/core/LibraryGaps.h"

#include "platform/device/LogText.h"
#include "platform/json/JsonError.h"
#include "platform/json/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace platform {
namespace {

// Signs a user in or renews a sign-in with one blocking POST, and reduces both kinds of answer to
// an AccountAnswer. Each call builds its own request, then read_answer sorts the response: no
// answer, an HTTP error, an unusable body, or a full set of tokens. An error status is further
// split into refused credentials and other failures, so a caller can tell a wrong password from a
// service in trouble.
constexpr std::string_view kSignInPath = "/v1/accounts:signInWithPassword";
constexpr std::string_view kRefreshPath = "/v1/token";

// The error code of an error answer: {"error": {"message": "INVALID_PASSWORD", ...}}, quoted for
// the log; or the status when the answer says no more.
std::string error_of(const HttpResponse& response, const std::string& where) {
  try {
    const nlohmann::json doc = parse_json(response.body);
    // On a const document operator[] needs an existing key, so contains() is asked first. The
    // pointer leads into doc and is good only inside this block.
    const nlohmann::json* error = doc.is_object() && doc.contains("error") ? &doc["error"] : nullptr;
    if (error && error->is_object() && error->contains("message") && (*error)["message"].is_string())
      return log_quoted((*error)["message"].get<std::string>());
    if (error && error->is_string()) return log_quoted(error->get<std::string>());
  } catch (const JsonError&) {
  }
  // Also reached when the body is not JSON or has an error of another shape.
  return fmt::format("HTTP {} from {}", response.status, where);
}

// Codes with which the service refuses the credentials rather than failing on the way.
bool is_refusal(long status, const std::string& error) {
  // A known code under any other status, such as 500, still counts as an ordinary failure.
  if (status != 400) return false;
  // Searched for inside the text, because error_of hands over the code in quoted form and not
  // bare.
  for (std::string_view code :
       {"INVALID_PASSWORD", "EMAIL_NOT_FOUND", "INVALID_LOGIN_CREDENTIALS", "USER_DISABLED", "INVALID_EMAIL",
        "TOKEN_EXPIRED", "INVALID_REFRESH_TOKEN", "USER_NOT_FOUND", "INVALID_GRANT_TYPE", "MISSING_REFRESH_TOKEN"})
    if (error.find(code) != std::string::npos) return true;
  return false;
}

std::string text_field(const nlohmann::json& doc, std::string_view key) {
  const auto it = doc.find(key);
  // A missing field and one of another type both give an empty text, which read_answer treats as
  // absent where the field is required.
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "3600" (the services send a text) or 3600. What the lifetime may be is the service's to judge
// where it is used (OnlineService).
double seconds_field(const nlohmann::json& doc, std::string_view key) {
  const auto it = doc.find(key);
  if (it == doc.end()) return 0.0;
  if (it->is_number()) return it->get<double>();
  if (!it->is_string()) return 0.0;
  const std::string text = it->get<std::string>();
  double value = 0.0;
  const auto [end, ec] = platform::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "3600" gives 3600, while "3600s" stops before the end and
  // gives 0.
  return ec == std::errc() && end == text.data() + text.size() ? value : 0.0;
}

// Turns an answer into tokens; the keys differ between the two services.
AccountAnswer read_answer(const HttpResponse& response, const std::string& where, bool refresh_shape) {
  // The status starts as Failed, so the early returns below need to set only the error, except
  // where a call was cancelled.
  AccountAnswer answer;
  if (!response.answered()) {
    answer.status = response.cancelled ? CallStatus::Cancelled : CallStatus::Failed;
    answer.error = response.failure;
    return answer;
  }
  if (!response.success()) {
    answer.error = error_of(response, where);
    // A refusal keeps the status Failed; the flag alone sets it apart from other failures.
    answer.refused = is_refusal(response.status, answer.error);
    if (answer.refused) answer.error = "the account service refused the sign-in: " + answer.error;
    return answer;
  }
  nlohmann::json doc;
  try {
    doc = parse_json(response.body);
  } catch (const JsonError& e) {
    // Reports the place of the fault and not the body, which may carry tokens.
    answer.error = fmt::format("the answer of {} is not JSON ({})", where, e.where());
    return answer;
  }
  if (!doc.is_object()) {
    answer.error = fmt::format("the answer of {} is not a JSON object", where);
    return answer;
  }
  AccountTokens& t = answer.tokens;
  t.user_id = text_field(doc, refresh_shape ? "user_id" : "localId");
  t.id_token = text_field(doc, refresh_shape ? "id_token" : "idToken");
  t.refresh_token = text_field(doc, refresh_shape ? "refresh_token" : "refreshToken");
  t.expires_in = seconds_field(doc, refresh_shape ? "expires_in" : "expiresIn");
  // Read from a sign-in only. After a refresh the name is empty, which does not mean that the user
  // has none.
  if (!refresh_shape) t.display_name = text_field(doc, "displayName");
  // The lifetime is not required here: an answer without it still succeeds, with expires_in at 0.
  if (t.user_id.empty() || t.id_token.empty() || t.refresh_token.empty()) {
    answer.error = fmt::format("the answer of {} lacks the user id or a token", where);
    // Drops whatever was read, so a failed answer never carries half a set of tokens.
    answer.tokens = {};
    return answer;
  }
  answer.status = CallStatus::Ok;
  return answer;
}

// Escapes the value only, so a '&' or '=' in a token cannot split the form; the key must be plain
// text already.
std::string form_field(std::string_view key, std::string_view value) {
  return std::string(key) + "=" + url_escape(value);
}

}  // namespace

AccountAnswer sign_in_with_password(HttpClient& http, const OnlineConfig& config, std::string_view email,
                                    std::string_view password) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  // The query carries the API key, so messages name the address through url_for_log and not as it
  // stands.
  request.url = config.auth_url + std::string(kSignInPath) + "?key=" + url_escape(config.api_key);
  request.content_type = "application/json";
  request.body =
      nlohmann::json{{"email", std::string(email)}, {"password", std::string(password)}, {"returnSecureToken", true}}
          .dump();
  const HttpResponse response = http.perform(request);
  // The body held the password; it goes at once.
  std::fill(request.body.begin(), request.body.end(), '\0');
  return read_answer(response, url_for_log(request.url), false);
}

AccountAnswer refresh_sign_in(HttpClient& http, const OnlineConfig& config, std::string_view refresh_token) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = config.token_url + std::string(kRefreshPath) + "?key=" + url_escape(config.api_key);
  request.content_type = "application/x-www-form-urlencoded";
  request.body = form_field("grant_type", "refresh_token") + "&" + form_field("refresh_token", refresh_token);
  // True selects the snake_case keys of the token service, such as "id_token" where sign-in has
  // "idToken".
  return read_answer(http.perform(request), url_for_log(request.url), true);
}

}  // namespace platform
