#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

class AuthService;

// Signs the player in (anonymously) when the loading scene starts, unless already signed in.
class AuthCheckAtStart final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<AuthService> authService);
    void Start() override;

private:
    std::shared_ptr<AuthService> _authService;
};

}  // namespace nk
