#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/data/PriceBuilding.h"

namespace nk {

class GameObject;
class Image;
class Survivalist;
class Text;

// A building's price: a coin panel and an energy panel, each green while the survivalist can pay
// it and red while not. A price of one currency only shows that currency's panel.
class DisplayBuildingPrice final : public Component {
public:
    static constexpr const char* EnoughCurrency = "ui_price_enough";
    static constexpr const char* NotEnoughCurrency = "ui_price_short";
    static constexpr Color EnoughColor = Color::Rgb(46, 140, 87);
    static constexpr Color NotEnoughColor = Color::Rgb(170, 52, 62);

    // The display with its two panels under parent, centred at position.
    static DisplayBuildingPrice& Build(GameObject& parent, const std::string& name, Vector2 position,
                                       Vector2 size);

    void Run(const PriceBuilding& price, Survivalist& survivalist);
    void InitDisplayCoins(Survivalist& survivalist);
    void InitDisplayEnergy(Survivalist& survivalist);
    void UpdateCanvasCoins(bool isEnough);
    void UpdateCanvasEnergy(bool isEnough);

    int PriceCoins() const { return _priceCoins; }
    int PriceEnergy() const { return _priceEnergy; }

    void OnDisable() override;
    void OnDestroy() override;

private:
    static void Paint(Image* panel, bool isEnough);

    Ref<Text> _textCoins;
    Ref<Text> _textEnergy;
    Ref<Image> _imagePanelEnergy;
    Ref<Image> _imagePanelCoins;
    Ref<Survivalist> _survivalist;
    int _priceCoins = 0;
    int _priceEnergy = 0;
    Subscription _subChangedCoins;
    Subscription _subChangedEnergy;
};

}  // namespace nk
