// AccountPanel: the account sheet of the settings panel. The player types the account's e-mail and
// password and signs in; the online layer keeps the sign-in (a refresh token, never the password)
// for later starts, and the cloud copy is written from the next scene change on.
#pragma once

#include "game/level/LevelRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace platform {
class TextField;
}

namespace game {

class AccountPanel : public platform::Component {
 public:
  enum class Status { Prompt, SigningIn, SignedIn, Failed, Offline, Missing };
  // The label terms of the statuses, in the enumeration's order.
  static constexpr std::array<std::string_view, 6> kStatusTerms = {"account.prompt",   "account.signingIn",
                                                                   "account.signedIn", "account.failed",
                                                                   "account.offline",  "account.missing"};
  static constexpr std::size_t kEmailMaxLength = 254;  // the longest address mail allows
  static constexpr std::size_t kPasswordMaxLength = 128;

  platform::ObjRef sheet;  // the sheet over the settings panel, hidden until opened
  platform::Ref<platform::TextField> email;
  platform::Ref<platform::TextField> password;
  ButtonRef open, close, signIn;
  std::array<platform::ObjRef, kStatusTerms.size()> statusLabels;  // one shows at a time

  // Wires the buttons, and Enter: in the e-mail field it moves on to the password, in the
  // password field it signs in. The settings' account button shows only with online settings.
  void Start() override;
  // The settings panel went away: the sheet closes with it and the password is forgotten.
  void OnDisable() override;

  void Open();
  void Close();
  // Starts the sign-in with what the fields hold. The password field is emptied as soon as the
  // sign-in has it; the password is never stored, and the log never sees it.
  void SignIn();

  Status status() const { return status_; }

 private:
  void SetStatus(Status status);
  // What the sheet says when it opens: signed in already, not set up, or the prompt.
  Status Resting() const;

  Status status_ = Status::Prompt;
};

}  // namespace game
