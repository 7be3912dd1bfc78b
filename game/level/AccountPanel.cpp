// The account sheet: opening, closing and the sign-in with its status line.
#include "game/level/AccountPanel.h"

#include "game/services/CloudCopy.h"
#include "game/services/GPSManager.h"
#include "platform/core/World.h"
#include "platform/online/OnlineService.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Overwrites a copy of a password before it goes.
void wipe(std::string& secret) {
  // The fill has to come first: after clear() the range is empty and nothing would be overwritten.
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

}  // namespace

void AccountPanel::Start() {
  const platform::Ref<AccountPanel> self = ref_as(this);
  const auto wire = [&self](const ButtonRef& button, void (AccountPanel::*action)()) {
    if (platform::Button* b = button.get())
      b->add_listener([self, action] {
        if (AccountPanel* p = self.get()) (p->*action)();
      });
  };
  wire(open, &AccountPanel::Open);
  wire(close, &AccountPanel::Close);
  wire(signIn, &AccountPanel::SignIn);
  if (platform::TextField* field = email.get())
    field->add_submit_listener([self] {
      if (AccountPanel* p = self.get())
        if (platform::TextField* next = p->password.get()) next->focus();
    });
  if (platform::TextField* field = password.get())
    field->add_submit_listener([self] {
      if (AccountPanel* p = self.get()) p->SignIn();
    });
  if (platform::GameObject* s = sheet.get()) s->set_active(false);
  // Sets the first status line; SetStatus also switches off the other labels, which may still be
  // active as built.
  SetStatus(Resting());
  // NOTE: without online settings there is no account to sign in to: the settings offer none.
  if (platform::Button* b = open.get()) b->object().set_active(Resting() != Status::Offline);
}

void AccountPanel::OnDisable() {
  Close();
}

// The signed-in test comes first, so an account already signed in is shown as such even when the
// online service is missing or not configured.
AccountPanel::Status AccountPanel::Resting() const {
  if (GPSManager::accountUserId) return Status::SignedIn;
  const platform::OnlineService* online = world().find_service<platform::OnlineService>();
  return online && online->configured() ? Status::Prompt : Status::Offline;
}

void AccountPanel::Open() {
  platform::GameObject* s = sheet.get();
  if (!s) return;
  s->set_active(true);
  // Drops an old Failed or Missing line on reopening, but leaves a running sign-in alone: its
  // status is also the lock that SignIn tests.
  if (status_ != Status::SigningIn) SetStatus(Resting());
  if (platform::TextField* field = email.get()) field->focus();
}

// The e-mail text stays for the next opening. A running sign-in is not cancelled; its result still
// sets the status while the sheet is hidden.
void AccountPanel::Close() {
  if (platform::TextField* field = password.get()) field->clear();
  if (platform::TextField* field = email.get()) field->unfocus();
  if (platform::GameObject* s = sheet.get()) s->set_active(false);
}

void AccountPanel::SignIn() {
  if (status_ == Status::SigningIn) return;  // one sign-in at a time
  platform::TextField* mailField = email.get();
  platform::TextField* secretField = password.get();
  if (!mailField || !secretField) return;
  const std::string mail = mailField->text();
  // Checked before the password is copied out, so a refused attempt leaves both fields as typed.
  if (mail.empty() || secretField->length() == 0) {
    SetStatus(Status::Missing);
    return;
  }
  const platform::OnlineService* online = world().find_service<platform::OnlineService>();
  if (!online || !online->configured()) {
    SetStatus(Status::Offline);
    return;
  }
  std::string secret = secretField->text();
  secretField->clear();
  secretField->unfocus();
  mailField->unfocus();
  // Set before the call, so that a result delivered during the call is not overwritten by
  // SigningIn afterwards.
  SetStatus(Status::SigningIn);
  const platform::Ref<AccountPanel> self = ref_as(this);
  const bool started = CloudCopy::FirebaseAuth(
      world(), mail, secret,
      [self](const std::string&) {
        if (AccountPanel* p = self.get()) p->SetStatus(Status::SignedIn);
      },
      [self] {
        if (AccountPanel* p = self.get()) p->SetStatus(Status::Failed);
      });
  wipe(secret);
  // When the sign-in did not start, the status must leave SigningIn here, or later presses would
  // return at the top of SignIn.
  if (!started) SetStatus(Status::Offline);
}

void AccountPanel::SetStatus(Status status) {
  status_ = status;
  // The status is the index of its label: SignedIn is 2, so statusLabels[2] shows and the others
  // hide. A new status needs its term at the same position in kStatusTerms.
  for (std::size_t i = 0; i < statusLabels.size(); ++i)
    if (platform::GameObject* label = statusLabels[i].get()) label->set_active(i == static_cast<std::size_t>(status));
}

}  // namespace game
