#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class ButtonTabCreateBuilding;
class FloorTileRoom;
class IGameCoreService;
class IUIFactoryService;
class PanelTabCreateBuilding;
class ResourcesPlayerHUD_View;
class GameObject;
class WindowBase;

// Tabs of building kinds (KindBuilding): the tab numbers of the create window.
enum class KindBuilding { Defense = 0, Resources = 1, Debaf = 2, Passive = 3, Baf = 4 };

// The create-building window of a free floor tile: five tabs of kinds, one purchase button per
// kind; a purchase closes it. A sheet over the lower part of the screen, so the room stays in view.
class WindowCreateBuilding final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/WindowCreateBuilding";
    static constexpr int CountTabs = 5;
    static constexpr int TitleTextId = 103;
    // Where the tab panels go, in the window's own coordinates.
    static constexpr Vector2 TabPanelPosition{0, -470};
    static constexpr Vector2 TabPanelSize{1000, 900};

    Ref<Button> ButtonExit;
    Ref<GameObject> _parentButtonsTab;
    Ref<ResourcesPlayerHUD_View> _resourcesPlayerHUD;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGameCoreService> gameCoreService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Open(FloorTileRoom& floorTileRoom);
    void SwitchTab(int numberTab);
    // Destroys the window.
    void Close();

    PanelTabCreateBuilding* CurrentTab() const { return _currentTab.Get(); }
    FloorTileRoom* GetFloorTile() const { return _floorTile.Get(); }
    // A purchase was made: the window is going and takes no second one.
    bool IsDone() const { return _done; }
    void MarkDone() { _done = true; }

private:
    Ref<PanelTabCreateBuilding> _currentTab;
    Ref<FloorTileRoom> _floorTile;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    bool _done = false;
    static const TemplateRegistration _template;
};

}  // namespace nk
