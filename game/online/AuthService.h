#pragma once
#include <string>

#include "engine/core/Owner.h"

namespace nk {

class CloudAuth;

// Anonymous sign-in with the cloud back end. A failed sign-in is only logged: the game plays on
// signed out (no leaderboard rows), and the next CheckAuth, at the next start, tries again.
class AuthService {
public:
    static constexpr const char* NoAuthUserId = "noAuth";

    explicit AuthService(CloudAuth& cloudAuth);

    // Starts a sign-in when nobody is signed in; does not wait for it.
    void CheckAuth();
    // Starts an anonymous sign-in unless one is already on its way.
    void AnonymAuth();
    bool IsAuth() const;
    std::string GetUserId() const;
    void Logout();

    bool IsSigningIn() const { return _signingIn; }

private:
    CloudAuth& _cloudAuth;
    Lifetime _lifetime;
    bool _signingIn = false;
};

}  // namespace nk
