/*
 * Declares the portrait widget that BossIconGroup instantiates, starts with a life total and a
 * face sprite, and then counts down as bosses of its type are killed.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class GameObject;
class Image;
class Text;

// One boss's portrait in the HUD with its lives left ("2/3"), a scar once none is left.
class BossIcon final : public Component {
public:
    // BossIconGroup spells the same path in its own BossIconTemplate, so the two have to change
    // together.
    static constexpr const char* TemplatePath = "GamePlay/UI/BossIcon";

    void Run(int countLife, const std::string& spriteIcon);
    void UpdateValue();
    void EnableYouPanel();
    void DecCount();

    int CountLife() const { return _countLife; }
    // BossIconGroup reads this to find a portrait with lives left before it calls DecCount.
    int CurrentCount() const { return _currentCount; }
    Text* TextCounter() const { return _textCounter.Get(); }
    Image* Portrait() const { return _image.Get(); }
    bool IsScarShown() const;
    bool IsYouShown() const;

private:
    Ref<Text> _textCounter;
    Ref<Image> _image;
    Ref<GameObject> _scar;
    Ref<GameObject> _youPanel;
    int _countLife = 0;
    int _currentCount = 0;
    static const TemplateRegistration _template;
};

}  // namespace nk
