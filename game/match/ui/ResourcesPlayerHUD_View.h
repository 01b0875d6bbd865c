#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Subscription.h"

namespace nk {

class GameObject;
class Survivalist;
class Text;

// The player's coins and energy, kept up to date: in the night's HUD and in the building windows.
class ResourcesPlayerHUD_View final : public Component {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/CountCurrencyView";

    Ref<Text> CountCoinsText;
    Ref<Text> CountEnergyText;

    // The view's layout on root (a strip of two counters of the given size).
    static ResourcesPlayerHUD_View& Build(GameObject& root, Vector2 size);
    // A float as the player reads it: 12.5 shows as 12.5, 12 as 12.
    static std::string Format(float value);

    void Init(Survivalist& survivalist);
    void OnDestroy() override;

private:
    Subscription _subCoins;
    Subscription _subEnergy;
    static const TemplateRegistration _template;
};

}  // namespace nk
