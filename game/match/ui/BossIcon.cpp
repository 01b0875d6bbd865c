/*
 * Shows one boss as an icon with a counter of remaining lives. Run sets the sprite and the total,
 * DecCount takes one life, and both go through UpdateValue, which writes the text and reveals the
 * scar at zero. The panel that marks the player's own boss is switched on separately.
 */
#include "game/match/ui/BossIcon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kSize{120, 150};
}

const TemplateRegistration BossIcon::_template{TemplatePath, [](GameObject& root) {
    root.AddComponent<RectTransform>().Place({0, 1}, {0, 0}, kSize, {0, 1});
    auto& back = root.AddComponent<Image>("ui_panel", Color::Rgb(60, 14, 30, 210));
    back.SetRaycastTarget(false);
    auto& icon = root.AddComponent<BossIcon>();
    auto& you = UIBuilder::Icon(root, "YouPanel", "ui_panel", {0, 14}, {112, 112});
    you.SetColor(UIBuilder::TitleColor);
    you.gameObject().SetActive(false);
    icon._youPanel = &you.gameObject();
    icon._image = &UIBuilder::Icon(root, "Image", "boss", {0, 14}, {100, 100});
    auto& scar = UIBuilder::Icon(root, "Scar", "icon_scar", {0, 14}, {90, 90});
    scar.gameObject().SetActive(false);
    icon._scar = &scar.gameObject();
    auto& counter = UIBuilder::Label(root, "TextCounter", "", 32, {0, -54}, {116, 40});
    counter.SetBold(true);
    icon._textCounter = &counter;
}};

// Must come before DecCount, as it sets the total that the counter is shown against.
void BossIcon::Run(int countLife, const std::string& spriteIcon) {
    if (Image* image = _image.Get()) image->SetSprite(spriteIcon);
    _countLife = countLife;
    _currentCount = countLife;
    UpdateValue();
}

// With 3 lives the text goes 3/3, 2/3, 1/3, 0/3; a further loss makes the count -1 but still reads
// 0/3. The scar comes on at exactly 0 and stays on after that.
void BossIcon::UpdateValue() {
    if (Text* text = _textCounter.Get())
        text->SetText(std::to_string(std::max(_currentCount, 0)) + "/" + std::to_string(_countLife));
    if (GameObject* scar = _scar.Get(); scar && _currentCount == 0) scar->SetActive(true);
}

void BossIcon::EnableYouPanel() {
    if (GameObject* you = _youPanel.Get()) you->SetActive(true);
}

void BossIcon::DecCount() {
    --_currentCount;
    UpdateValue();
}

// Also false when the scar object no longer exists.
bool BossIcon::IsScarShown() const {
    GameObject* scar = _scar.Get();
    return scar && scar->ActiveSelf();
}

bool BossIcon::IsYouShown() const {
    GameObject* you = _youPanel.Get();
    return you && you->ActiveSelf();
}

}  // namespace nk
