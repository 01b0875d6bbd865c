#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace nk {

class Button;
class Engine;
class GameObject;
class Image;

// One tab of the create-building window: a button with the tab's icon, drawn as selected while
// its tab is the last one clicked.
class ButtonTabCreateBuilding final : public Component {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/ButtonTabCreateBuilding";
    static constexpr Color ActiveColor = Color::Rgb(255, 184, 77);
    static constexpr Color InactiveColor = Color::Rgb(78, 86, 130);

    // The click shared by every tab button of an engine (the class-wide event).
    struct Clicks {
        explicit Clicks(Engine&) {}
        Event<ButtonTabCreateBuilding&> ClickedButtonTab;
    };

    Ref<nk::Button> _button;
    Ref<Image> _imageButton;
    Ref<Image> _imageIcon;
    std::string _activeImage = "ui_tab_active";
    std::string _inactiveImage = "ui_tab";
    // Tab icons by tab number.
    std::array<std::string, 5> _iconsKind{"building_turret", "building_stone_mining_diamond",
                                          "building_scream_horror", "building_dark_mirror",
                                          "building_black_mark"};

    void InitButtonTab(std::function<void()> onClick, int numberTab);
    void SetActiveButtonSprite();
    void OnClickedButtonTab(ButtonTabCreateBuilding& button);
    bool IsActive() const { return _active; }
    int NumberTab() const { return _numberTab; }

    void OnDestroy() override;

private:
    void Paint(bool active);

    Subscription _subClick;
    Subscription _subClickedTab;
    Subscription _subRaise;
    int _numberTab = 0;
    bool _active = false;
};

}  // namespace nk
