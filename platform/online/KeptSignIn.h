// The kept sign-in: the account's refresh token (never the password), its user id and display
// name, in one small file readable and writable by its owner only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct KeptSignIn {
  std::string user_id;
  std::string display_name;
  std::string refresh_token;  // secret
};

// Writes `file` through a temporary file and a rename, created with mode 0600 whatever the umask,
// so the token is never readable by others, not even for a moment. Returns why it failed, or nothing.
std::optional<std::string> write_kept_sign_in(const std::filesystem::path& file, const KeptSignIn& sign_in);

struct KeptSignInRead {
  std::optional<KeptSignIn> sign_in;  // nothing when there is no usable file
  std::string problem;                // why an existing file was not used; empty otherwise
  bool tightened = false;             // the file was open to others; it is owner-only now
};

// Reads `file`. A missing file is no problem. A file that is not a regular file, belongs to another
// user or does not hold the three texts is not used. A file that others may read is made owner-only
// first (and reported through `tightened`).
KeptSignInRead read_kept_sign_in(const std::filesystem::path& file);

// Removes the file; whether none is left.
bool forget_kept_sign_in(const std::filesystem::path& file);

}  // namespace platform
