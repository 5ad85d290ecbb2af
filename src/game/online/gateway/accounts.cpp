// OnlineManager: who is signed in.
#include "game/online/online_manager.h"
#include "game/shell/game_instance.h"
#include "game/shell/loading/loading_overlay.h"
#include "game/shell/records/player_stats.h"

namespace tavix {

std::string OnlineManager::GetUserName() const {
  return signedInUser ? signedInUser->displayName : GenerateRandomName();
}

void OnlineManager::EmailAndPasswordAuthentication(std::string email, std::string password, std::string username,
                                                   Callback onSuccess, Callback onFailed) {
  if (!auth_) return onFailed();
  const auto created = [=, this](BackendStatus status) {
    if (status != BackendStatus::Ok) return onFailed();
    // The user and record are in place before onSuccess runs, but the rename started there is not
    // waited for, so the name can arrive later.
    OnAccountCreated(username);
    onSuccess();
  };
  auth_->Create(std::move(email), std::move(password), {this, created});
}

void OnlineManager::OnAccountCreated(std::string username) {
  // Comes first because SetUserName below fails at once without a signed-in user.
  SetSignedInUser(auth_->CurrentUser());
  AdoptRecord(GameInstance::playerStats ? GameInstance::playerStats : PlayerStats::GetStats());
  profileLoaded = true;
  // The record takes the account's name, so that the profile and the next upload show it.
  SetUserName(std::move(username), {this, [this] {
                                      // The answer comes later, when the record or the user may be
                                      // gone.
                                      if (!GameInstance::playerStats || !signedInUser) return;
                                      GameInstance::playerStats->playerName = signedInUser->displayName;
                                      UpdatePlayerData();
                                    }});
}

void OnlineManager::SignInWithEmailAndPassword(std::string email, std::string password, Callback onSuccess,
                                               Callback onFailed) {
  if (!auth_) return onFailed();
  const auto signedIn = [=, this](BackendStatus status) {
    if (status != BackendStatus::Ok) return onFailed();
    // Called directly, without waiting for the sign-in event, so that signedInUser is already set
    // when onSuccess opens the profile.
    AuthStateChanged();
    onSuccess();
  };
  auth_->SignIn(std::move(email), std::move(password), {this, signedIn});
}

void OnlineManager::SignOut() {
  if (auth_) auth_->SignOut();
  // With the user cleared here, a sign-out event that reaches AuthStateChanged afterwards compares
  // equal and does nothing.
  SetSignedInUser(std::nullopt);
  loadedLocalDataBecauseNoInternet_ = false;
  PlayerStats::DeleteStats();
  UseLocalRecord();
  LoadingOverlay::LoadScene("SplashScreen");
}

void OnlineManager::SetUserName(std::string name, Callback onSuccess, Callback onFailed) {
  if (!signedInUser) return onFailed();
  const auto renamed = [=, this](BackendStatus status) {
    if (status != BackendStatus::Ok) return onFailed();
    // A player who signed out during the request stays signed out.
    if (signedInUser) signedInUser = auth_->CurrentUser();
    if (!onSuccess) return;
    // The callback goes before the event, since callers write the new name into the record there
    // and the listeners redraw from that record. Without a callback no event is raised.
    onSuccess();
    onPlayerProfileUpdated.Raise();
  };
  auth_->SetDisplayName(std::move(name), {this, renamed});
}

void OnlineManager::SendPasswordResetEmail(std::string emailAddress, Callback onSuccess, Callback onFailed) {
  const auto sent = [=](BackendStatus status) { status == BackendStatus::Ok ? onSuccess() : onFailed(); };
  if (auth_) auth_->SendPasswordReset(std::move(emailAddress), {this, sent});
}

void OnlineManager::ReloadUser() {
  const auto reloaded = [this](BackendStatus status) {
    if (status != BackendStatus::Ok) return;
    if (signedInUser) signedInUser = auth_->CurrentUser();
    LoadUserProfile();
  };
  // Owned by userWork_, so an answer for a user who has since been replaced is dropped.
  if (auth_ && auth_->CurrentUser()) auth_->Reload({*userWork_, reloaded});
}

/// Both a sign-in's completion and its event come here; the second finds nothing left to do.
void OnlineManager::AuthStateChanged() {
  const std::optional<Account> user = auth_->CurrentUser();
  // A missing user compares as a default Account: signed out on both sides returns here, while a
  // sign-in, a sign-out or a switch of account goes on.
  if (user.value_or(Account{}).id == signedInUser.value_or(Account{}).id) return;
  SetSignedInUser(user);
  LoadUserProfile();
}

void OnlineManager::SetSignedInUser(std::optional<Account> user) {
  signedInUser = std::move(user);
  // Replacing the owner drops answers still due for the previous user; the lines below likewise
  // reset what was tracked for that user, so nothing carries over to the next one.
  userWork_.emplace();
  profileRoutine_.Stop();
  recordIsUsers_ = false;
  loadFailureShown_ = false;
  previousPlayerData_.clear();
}

}  // namespace tavix
