#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"

namespace nk {

class Button;
class IMemonCombatGameCoreService;
class Text;

// The mana flask button of the fight: shows the flask stock; a press uses a flask or, with none
// left, opens the flask shop.
class FlaskActivateButton final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Start() override;
    void UpdateCountFlaskText(int count);
    void OnClickButton();

    Ref<Button> _button;
    Ref<Text> _countFlaskText;

private:
    std::shared_ptr<IMemonCombatGameCoreService> _combatGameCore;
};

}  // namespace nk
