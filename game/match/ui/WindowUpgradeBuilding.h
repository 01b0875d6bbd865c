#pragma once
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/data/TypeBuilding.h"

namespace nk {

class BuildingBase;
class BuildingUpgradeData;
class Button;
class CommonBuildingUpgradeData;
class DisplayBuildingPrice;
class GameObject;
class IAdsService;
class IGameCoreService;
class Image;
class ITranslateService;
class ResourcesPlayerHUD_View;
class Survivalist;
class Text;
class WindowUpgradeBuilding;

enum class UpgradeBuildingType { Simple = 0, RewardAds = 1 };

// An upgrade of a building to its next level: paid with coins and energy (Simple), or free after
// a watched ad (RewardAds).
class ButtonUpgradeBuilding final : public Component, public Injectable {
public:
    static constexpr int LevelTextId = 142;
    static constexpr int UpgradeTextId = 116;
    static constexpr int WatchAdTextId = 30;

    Ref<Text> _textDescription;
    Ref<Text> _numberLvl;
    Ref<nk::Button> _button;
    Ref<DisplayBuildingPrice> _displayPrice;
    Ref<Image> _iconBuilding;
    Ref<GameObject> RequiredBuildingPanel;
    Ref<Text> RequiredBuildingText;
    UpgradeBuildingType _typeUpgrade = UpgradeBuildingType::Simple;
    // The condition message by the condition's building type.
    const std::map<TypeBuilding, int> _idsTranslateCondition{
        {TypeBuilding::Turret, 162}, {TypeBuilding::Door, 161}, {TypeBuilding::Bed, 160}};

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService, std::shared_ptr<IAdsService> adsService);
    void Init(std::shared_ptr<BuildingUpgradeData> upgradeData, BuildingBase& building,
              WindowUpgradeBuilding& window, Survivalist& survivalist);
    // The next level's condition is not met in the building's room.
    bool IsConditionMissing() const;

private:
    void OnClick();

    std::shared_ptr<BuildingUpgradeData> _upgradeData;
    Ref<BuildingBase> _building;
    Ref<WindowUpgradeBuilding> _window;
    std::shared_ptr<ITranslateService> _translateService;
    std::shared_ptr<IAdsService> _adsService;
};

// Removes the building for its refund.
class ButtonRemoveBuilding final : public Component, public Injectable {
public:
    static constexpr int RemoveTextId = 117;

    Ref<Text> _textName;
    Ref<Text> _textRewardRemove;
    Ref<nk::Button> _button;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITranslateService> translateService);
    void Init(const CommonBuildingUpgradeData& commonData, BuildingBase& building, WindowUpgradeBuilding& window);

private:
    Ref<BuildingBase> _building;
    Ref<WindowUpgradeBuilding> _window;
    std::shared_ptr<ITranslateService> _translateService;
};

// The window of one of the player's buildings: paid and ad upgrade, removal.
class WindowUpgradeBuilding final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/WindowUpgradeBuilding";

    Ref<ButtonUpgradeBuilding> _buttonUpgrade;
    Ref<ButtonUpgradeBuilding> _buttonUpgradeAds;
    Ref<ButtonRemoveBuilding> _buttonRemove;
    Ref<nk::Button> _buttonExit;
    Ref<ResourcesPlayerHUD_View> _playerHUDView;
    Ref<Text> _textTitle;
    Ref<Image> _iconTitle;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGameCoreService> gameCoreService);
    void Open(BuildingBase& building);
    // Destroys the window.
    void Close();

    BuildingBase* GetBuilding() const { return _building.Get(); }
    // An upgrade or removal was made: the window is going and takes no second one.
    bool IsDone() const { return _done; }
    void MarkDone() { _done = true; }

private:
    Ref<BuildingBase> _building;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<ITranslateService> _translateService;
    bool _done = false;
    static const TemplateRegistration _template;
};

}  // namespace nk
