#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"

namespace nk {

class ISettingsService;

// Puts the saved sound and music switches on the mixers when its scene starts.
class CheckEnableAudio final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ISettingsService> settingsService);
    void Awake() override;

private:
    std::shared_ptr<ISettingsService> _settingsService;
};

}  // namespace nk
