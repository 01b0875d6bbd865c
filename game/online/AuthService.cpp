/*
 * Signs the player in anonymously and answers who is signed in. The user is not kept here: IsAuth
 * and GetUserId ask CloudAuth on each call, and _signingIn is the one piece of sign-in state held.
 */
#include "game/online/AuthService.h"

#include "engine/core/Log.h"
#include "engine/sdk/CloudAuth.h"

namespace nk {

AuthService::AuthService(CloudAuth& cloudAuth) : _cloudAuth(cloudAuth) {}

void AuthService::CheckAuth() {
    if (!IsAuth()) AnonymAuth();
}

void AuthService::AnonymAuth() {
    // a second tap while one is pending would only race the first
    if (_signingIn) return;
    // Set before the request goes out, so that even an answer given during the call would clear it
    // and not leave it stuck on.
    _signingIn = true;
    _cloudAuth.SignInAnonymouslyAsync(_lifetime, [this](const SignInResult& result) {
        // Cleared ahead of the switch, so a canceled or failed attempt also lets AnonymAuth try
        // again.
        _signingIn = false;
        switch (result.status) {
            case SignInResult::Status::Canceled:
                Log::Error("SignInAnonymouslyAsync was canceled.");
                return;
            case SignInResult::Status::Failed:
                Log::Error("SignInAnonymouslyAsync encountered an error: " + result.error);
                return;
            case SignInResult::Status::Succeeded:
                Log::Info(Str("User signed in successfully: ", result.user.DisplayName, " (", result.user.UserId,
                              ")"));
                return;
        }
    });
}

bool AuthService::IsAuth() const {
    return _cloudAuth.CurrentUser().has_value();
}

std::string AuthService::GetUserId() const {
    const auto& user = _cloudAuth.CurrentUser();
    return user ? user->UserId : NoAuthUserId;
}

void AuthService::Logout() {
    _cloudAuth.SignOut();
}

}  // namespace nk
