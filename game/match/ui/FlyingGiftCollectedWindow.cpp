/*
 * Shows what a collected gift gave, as one currency with an icon or as coins and energy side by
 * side. The template builds both panels at the same position and leaves them hidden, and Run
 * switches on the one that fits the gift's type. Run counts on that hidden start, because it does
 * not hide the other panel. The button closes the window base; no reward is granted here.
 */
#include "game/match/ui/FlyingGiftCollectedWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/FlyingGiftData.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kCollectId = 29;
}

// The template calls this first, since SetValue writes nothing while the labels are unset.
void TwoCurrencyPanel::SetLabels(Text& coins, Text& energy) {
    _countCoinsText = &coins;
    _countEnergyText = &energy;
}

void TwoCurrencyPanel::SetValue(int countCoins, int countEnergy) {
    // A label that is gone is skipped, and the other is still written.
    if (Text* text = _countCoinsText.Get()) text->SetText(std::to_string(countCoins));
    if (Text* text = _countEnergyText.Get()) text->SetText(std::to_string(countEnergy));
}

const TemplateRegistration FlyingGiftCollectedWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<FlyingGiftCollectedWindow>();
        UIBuilder::AddBackdrop(root);
        const Vector2 size{760, 620};
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);
        UIBuilder::TranslatedLabel(panel, "TextTitle", kCollectId, 60, {0, 220}, {680, 100});

        auto& one = panel.AddChild("OneCurrencyPanel");
        UIBuilder::Place(one, {0, 30}, {600, 180});
        // Both icons share one spot, because Run leaves one of them active.
        window._iconCoin = &UIBuilder::Icon(one, "IconCoin", "icon_coin", {-110, 0}, {130, 130}).gameObject();
        window._iconBlood = &UIBuilder::Icon(one, "IconBlood", "icon_energy", {-110, 0}, {130, 130}).gameObject();
        auto& count = UIBuilder::Label(one, "TextCountCurrency", "", 70, {90, 0}, {260, 130}, UIBuilder::TitleColor);
        count.SetBold(true);
        window._textCountCurrency = &count;
        one.SetActive(false);
        window._oneCurrencyPanel = &one;

        auto& two = panel.AddChild("TwoCurrencyPanel");
        UIBuilder::Place(two, {0, 30}, {680, 180});
        auto& pair = two.AddComponent<TwoCurrencyPanel>();
        UIBuilder::Icon(two, "IconCoin", "icon_coin", {-250, 0}, {110, 110});
        auto& coins = UIBuilder::Label(two, "CountCoinsText", "", 60, {-110, 0}, {170, 120}, UIBuilder::TitleColor);
        UIBuilder::Icon(two, "IconEnergy", "icon_energy", {80, 0}, {110, 110});
        auto& energy = UIBuilder::Label(two, "CountEnergyText", "", 60, {220, 0}, {170, 120}, UIBuilder::TitleColor);
        pair.SetLabels(coins, energy);
        two.SetActive(false);
        window._twoCurrencyPanel = &pair;

        auto& ok = UIBuilder::TextButton(panel, "ButtonOk", "OK", 2, {0, -200}, {360, 120});
        // The handler captures a Ref to the window base and tests it, so a late click does
        // nothing.
        Ref<WindowBase> close(windowBase);
        window.AddSubscription(ok.OnClick.Subscribe([close] {
            if (close) close->Close();
        }));
    }};

void FlyingGiftCollectedWindow::Run(const FlyingGiftData& data) {
    GameObject* one = _oneCurrencyPanel.Get();
    TwoCurrencyPanel* two = _twoCurrencyPanel.Get();
    switch (data.Type) {
        case TypeFlyingGift::Coins:
        case TypeFlyingGift::Energy: {
            // Coins and energy share this panel and differ just in the icon: an energy gift of 3
            // hides the coin, shows the other icon and writes "3".
            const bool coins = data.Type == TypeFlyingGift::Coins;
            if (one) one->SetActive(true);
            if (GameObject* icon = _iconCoin.Get()) icon->SetActive(coins);
            if (GameObject* icon = _iconBlood.Get()) icon->SetActive(!coins);
            if (Text* text = _textCountCurrency.Get()) text->SetText(std::to_string(data.Count));
            break;
        }
        case TypeFlyingGift::CoinsAndEnergy:
            // Count goes to the coins and CountSecondary to the energy, so 50 and 3 appear as "50"
            // and "3".
            if (two) {
                two->gameObject().SetActive(true);
                two->SetValue(data.Count, data.CountSecondary);
            }
            break;
    }
}

bool FlyingGiftCollectedWindow::IsOneCurrencyShown() const {
    GameObject* one = _oneCurrencyPanel.Get();
    return one && one->ActiveSelf();
}

bool FlyingGiftCollectedWindow::IsCoinIconShown() const {
    // This is the icon's own flag, which Run sets for a single currency; read it together with
    // IsOneCurrencyShown.
    GameObject* icon = _iconCoin.Get();
    return icon && icon->ActiveSelf();
}

}  // namespace nk
