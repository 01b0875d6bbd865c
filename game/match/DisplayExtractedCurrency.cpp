/*
 * Shows how much currency was just gained as a short rising popup with a burst of particles.
 * Create builds the parts once and leaves the panel hidden; each ShowExtractedCurrency call then
 * reuses them by setting text and icon, restarting the rise and playing the matching effect. The
 * panel hides itself when its tween completes.
 */
#include "game/match/DisplayExtractedCurrency.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"

namespace nk {

DisplayExtractedCurrency& DisplayExtractedCurrency::Create(Transform& parent, Vector3 localPosition) {
    GameObject& root = parent.GetGameObject().AddChild("DisplayExtractedCurrency");
    root.transform().SetLocalPosition(localPosition);
    auto& display = root.AddComponent<DisplayExtractedCurrency>();

    GameObject& panel = root.AddChild("Panel");
    GameObject& icon = panel.AddChild("Icon");
    icon.transform().SetLocalPosition({-0.35f, 0, 0});
    auto& iconSprite = icon.AddComponent<SpriteRenderer>(IconCoin, Vector2{1, 1});
    iconSprite.SetSortingOrder(60);
    iconSprite.SetPlaceholder(false);
    // The sprite keeps a size of 1 by 1 and the scale makes it 0.4, so setting the size again on
    // an icon change does not alter how large it looks.
    icon.transform().SetLocalScale(0.4f);
    GameObject& text = panel.AddChild("Text");
    text.transform().SetLocalPosition({0.2f, 0, 0});
    auto& label = text.AddComponent<WorldText>("+0", 0.35f, Color::Rgb(255, 236, 140));
    label.SetSortingOrder(61);
    panel.SetActive(false);

    // The effects hang on the root and not on the panel, so hiding the panel at the end of the
    // rise does not hide particles that are still in the air.
    auto effect = [&root](const char* name) -> ParticleSystem& {
        GameObject& fx = root.AddChild(name);
        auto& system = fx.AddComponent<ParticleSystem>(0.5f, false);
        return system;
    };
    display._panel = &panel;
    display._textCount = &label;
    display._rendererIconCurrency = &iconSprite;
    display._miningCoinsFx = &effect("MiningCoinsFx");
    display._miningEnergyFx = &effect("MiningEnergyFx");
    return display;
}

Transform* DisplayExtractedCurrency::Panel() const {
    GameObject* panel = _panel.Get();
    return panel ? &panel->transform() : nullptr;
}

void DisplayExtractedCurrency::UpdateImageIconCurrency(TypeGameCoreCurrency type) {
    const std::string* sprite = nullptr;
    switch (type) {
        case TypeGameCoreCurrency::Coin: sprite = &_iconCoin; break;
        case TypeGameCoreCurrency::Energy: sprite = &_iconEnergy; break;
    }
    // A value outside the two cases leaves the pointer null and throws before the renderer is
    // touched.
    if (!sprite) throw std::out_of_range("type");
    if (SpriteRenderer* renderer = _rendererIconCurrency.Get()) {
        renderer->SetSprite(*sprite);
        renderer->SetSize({1, 1});
    }
}

void DisplayExtractedCurrency::ShowExtractedCurrency(TypeGameCoreCurrency type, int countCoins) {
    if (WorldText* text = _textCount.Get()) text->SetText("+" + std::to_string(countCoins));
    // An unsupported type throws here, after the text has changed but before the panel is shown or
    // moved.
    UpdateImageIconCurrency(type);
    GameObject* panel = _panel.Get();
    if (panel) {
        Transform& transform = panel->transform();
        // A popup shown again before the last one ended starts over with a tween of its own.
        Tweens::Kill(transform);
        // Going back to zero gives each popup the full rise from 0 to EndPositionY, even when the
        // last one was stopped halfway.
        transform.SetLocalPosition({0, 0, 0});
        panel->SetActive(true);
        Ref<GameObject> shown(panel);
        Tweens::LocalMoveY(transform, EndPositionY, Duration).OnComplete(*panel, [shown] {
            if (shown) shown->SetActive(false);
        });
    }
    // Whatever is not Energy gets the coin effect, which can only mean Coin because other types
    // have thrown above.
    ParticleSystem* fx = type == TypeGameCoreCurrency::Energy ? _miningEnergyFx.Get() : _miningCoinsFx.Get();
    if (fx) fx->Play();
}

}  // namespace nk
