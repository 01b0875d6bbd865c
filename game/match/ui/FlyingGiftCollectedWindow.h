/*
 * Declares the window that reports a collected gift and its two-value panel; the template fills
 * the references and Run then picks which panel to show.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class FlyingGiftData;
class GameObject;
class Text;

// Coins and energy side by side.
class TwoCurrencyPanel final : public Component {
public:
    void SetValue(int countCoins, int countEnergy);
    // Has to come before SetValue, which skips a label that is not set.
    void SetLabels(Text& coins, Text& energy);
    Text* CountCoinsText() const { return _countCoinsText.Get(); }
    Text* CountEnergyText() const { return _countEnergyText.Get(); }

private:
    Ref<Text> _countCoinsText;
    Ref<Text> _countEnergyText;
};

// What a gift gave: one currency with its count, or coins and energy.
class FlyingGiftCollectedWindow final : public Component {
public:
    static constexpr const char* TemplatePath = "FlyingGiftCollectedWindow";

    // Expects a newly built window: it switches a panel on and does not hide the other.
    void Run(const FlyingGiftData& flyingGiftData);

    Text* TextCountCurrency() const { return _textCountCurrency.Get(); }
    TwoCurrencyPanel* GetTwoCurrencyPanel() const { return _twoCurrencyPanel.Get(); }
    bool IsOneCurrencyShown() const;
    bool IsCoinIconShown() const;

private:
    // After a single-currency Run, either this or _iconBlood is active, not both.
    Ref<GameObject> _iconCoin;
    Ref<GameObject> _iconBlood;
    Ref<Text> _textCountCurrency;
    Ref<GameObject> _oneCurrencyPanel;
    Ref<TwoCurrencyPanel> _twoCurrencyPanel;
    static const TemplateRegistration _template;
};

}  // namespace nk
