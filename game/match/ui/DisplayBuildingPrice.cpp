/*
 * Shows a building's price and recolours it as the survivalist's balances change. Build creates
 * both currency panels and stores references to them; Run then takes the price, removes the panel
 * that is not needed and subscribes to the matching balances. Each balance change is compared with
 * the stored price and ends in Paint. Disabling or destroying the display drops the subscriptions.
 */
#include "game/match/ui/DisplayBuildingPrice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/Survivalist.h"
#include "game/ui/UIBuilder.h"

namespace nk {

DisplayBuildingPrice& DisplayBuildingPrice::Build(GameObject& parent, const std::string& name,
                                                  Vector2 position, Vector2 size) {
    auto& root = parent.AddChild(name);
    UIBuilder::Place(root, position, size);
    auto& display = root.AddComponent<DisplayBuildingPrice>();
    const float half = size.x / 2;
    // Lays out one currency panel around its own centre. For a size of 400 by 60, half is 200, so
    // the panels sit at -100 and 100 and are 192 wide, 8 apart. Inside, the icon is 42 wide and
    // centred at -69, and the label is 138 wide and centred at 24. The icon ends at -48 and the
    // label starts at -45, so they do not overlap.
    auto panel = [&](const char* panelName, const char* icon, float x) -> std::pair<Image*, Text*> {
        auto& object = root.AddChild(panelName);
        UIBuilder::Place(object, {x, 0}, {half - 8, size.y});
        // Starts in the affordable look and keeps it until a balance handler paints the panel.
        auto& image = object.AddComponent<Image>(EnoughCurrency, EnoughColor);
        image.SetRaycastTarget(false);
        UIBuilder::Icon(object, "Icon", icon, {-(half - 8) / 2 + size.y * 0.45f, 0}, {size.y * 0.7f, size.y * 0.7f});
        auto& label = UIBuilder::Label(object, "Text", "", size.y * 0.5f, {size.y * 0.4f, 0},
                                       {half - 8 - size.y * 0.9f, size.y}, Color::White(), TextAnchor::MiddleCenter);
        label.SetBold(true);
        return {&image, &label};
    };
    auto [coinsPanel, coinsText] = panel("PanelCoins", "icon_coin", -half / 2);
    auto [energyPanel, energyText] = panel("PanelEnergy", "icon_energy", half / 2);
    display._imagePanelCoins = coinsPanel;
    display._textCoins = coinsText;
    display._imagePanelEnergy = energyPanel;
    display._textEnergy = energyText;
    return display;
}

void DisplayBuildingPrice::Run(const PriceBuilding& price, Survivalist& survivalist) {
    _survivalist = survivalist;
    // Both prices are stored before the Init calls, because the balance handlers compare against
    // these fields.
    _priceCoins = price.CountCoins;
    _priceEnergy = price.CountEnergy;
    switch (price.GetTypePrice()) {
        case TypePriceBuilding::All:
            InitDisplayCoins(survivalist);
            InitDisplayEnergy(survivalist);
            break;
        case TypePriceBuilding::OnlyCoins:
            InitDisplayCoins(survivalist);
            // The panel is destroyed, not hidden, so this display cannot show an energy price in a
            // later Run.
            if (Image* energy = _imagePanelEnergy.Get()) Destroy(&energy->gameObject());
            break;
        case TypePriceBuilding::OnlyEnergy:
            InitDisplayEnergy(survivalist);
            if (Image* coins = _imagePanelCoins.Get()) Destroy(&coins->gameObject());
            break;
    }
}

void DisplayBuildingPrice::InitDisplayCoins(Survivalist& survivalist) {
    if (Text* text = _textCoins.Get()) text->SetText(std::to_string(_priceCoins));
    // The balance is a float and the price an int: with a price of 10, a balance of 9.5 is short
    // and exactly 10 is enough. The handler reads the price when it fires, not when it is
    // subscribed.
    _subChangedCoins = survivalist.CountCoins.Subscribe(
        [this](const float& value) { UpdateCanvasCoins(value >= static_cast<float>(_priceCoins)); });
}

void DisplayBuildingPrice::InitDisplayEnergy(Survivalist& survivalist) {
    if (Text* text = _textEnergy.Get()) text->SetText(std::to_string(_priceEnergy));
    _subChangedEnergy = survivalist.CountEnergy.Subscribe(
        [this](const float& value) { UpdateCanvasEnergy(value >= static_cast<float>(_priceEnergy)); });
}

void DisplayBuildingPrice::UpdateCanvasCoins(bool isEnough) {
    Paint(_imagePanelCoins.Get(), isEnough);
}

void DisplayBuildingPrice::UpdateCanvasEnergy(bool isEnough) {
    Paint(_imagePanelEnergy.Get(), isEnough);
}

void DisplayBuildingPrice::Paint(Image* panel, bool isEnough) {
    // The panel may have been removed for a one-currency price.
    if (!panel) return;
    panel->SetSprite(isEnough ? EnoughCurrency : NotEnoughCurrency);
    panel->SetColor(isEnough ? EnoughColor : NotEnoughColor);
}

// Enabling the display again does not restore the subscriptions; Run or the Init methods have to
// be called for it to follow the balances.
void DisplayBuildingPrice::OnDisable() {
    _subChangedCoins.Dispose();
    _subChangedEnergy.Dispose();
}

void DisplayBuildingPrice::OnDestroy() {
    _subChangedCoins.Dispose();
    _subChangedEnergy.Dispose();
}

}  // namespace nk
