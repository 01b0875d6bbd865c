#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/data/TypeBuilding.h"

namespace nk {

class BuildingDataBase;
class Button;
class DisplayBuildingPrice;
class FloorTileRoom;
class IGameCoreService;
class IGameFactoryService;
class Image;
class ITranslateService;
class Survivalist;
class Text;
class WindowCreateBuilding;

// One kind on a tab of the create window: name, description, icon, level-1 price and how many
// stand in the room; a tap buys it on the window's tile when the player can pay and the room's
// limit allows, and closes the window.
class ButtonCreateBuilding final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/ButtonCreateBuilding";
    static constexpr float Width = 1000;
    static constexpr float Height = 206;

    Ref<nk::Text> TextNameBuilding;
    Ref<nk::Text> TextDescription;
    Ref<nk::Button> Button;
    Ref<DisplayBuildingPrice> DisplayPrice;
    // Run calls it last, when set.
    std::function<void()> EndCreated;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGameCoreService> gameCoreService,
                   std::shared_ptr<IGameFactoryService> gameFactoryService,
                   std::shared_ptr<ITranslateService> translateService);
    void Run(WindowCreateBuilding& windowCreateBuilding, FloorTileRoom& floorTileRoom,
             std::shared_ptr<BuildingDataBase> buildingData, Survivalist& survivalist);
    void UpdateCounterBuilding(const BuildingDataBase& buildingData, Survivalist& survivalist);
    void BasicButtonOnClick(const BuildingDataBase& buildingData);
    bool CurrencyIsEnough() const;
    bool LimitedExceededBuilding() const;
    TypeBuilding GetTypeBuilding() const;

    int PriceCoins() const { return _priceCoins; }
    int PriceEnergy() const { return _priceEnergy; }
    int MaxCountBuilding() const { return _maxCountBuilding; }
    int CurrentCountBuilding() const { return _currentCountBuilding; }

private:
    friend struct ButtonCreateBuildingLayout;

    Ref<Image> _iconBuilding;
    Ref<nk::Text> _counterBuilding;
    int _priceCoins = 10;
    int _priceEnergy = 10;
    int _maxCountBuilding = -1;
    int _currentCountBuilding = 0;
    Ref<FloorTileRoom> _floorTileRoom;
    Ref<WindowCreateBuilding> _windowCreateBuilding;
    std::shared_ptr<BuildingDataBase> _buildingData;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<IGameFactoryService> _gameFactoryService;
    std::shared_ptr<ITranslateService> _translateService;
    static const TemplateRegistration _template;
};

}  // namespace nk
