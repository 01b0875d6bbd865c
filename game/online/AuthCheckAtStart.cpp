/*
 * Has AuthService check the sign-in when the component starts; InjectFrom must run before Start,
 * which otherwise finds no service and does nothing.
 */
#include "game/online/AuthCheckAtStart.h"

#include "engine/di/Container.h"
#include "game/online/AuthService.h"

namespace nk {

void AuthCheckAtStart::InjectFrom(Container& container) {
    Construct(container.Resolve<AuthService>());
}

void AuthCheckAtStart::Construct(std::shared_ptr<AuthService> authService) {
    _authService = std::move(authService);
}

void AuthCheckAtStart::Start() {
    if (_authService) _authService->CheckAuth();
}

}  // namespace nk
