/*
 * Declares the components of the menu's character choice: a panel with two tabs, the page of tiles
 * behind each tab, the look of a tab button, and the picture of the current character.
 * SwitchCharacterPanels holds both pages and both buttons, and as a friend of the page and of the
 * button view it can reach their private fields. The page and the picture take their services
 * through Construct and keep them as shared pointers. The page is also told its character type and
 * content object through plain setters.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeCharacter.h"

namespace nk {

// Forward declarations are enough here because these types appear only as pointers or template
// arguments. A source file that uses their members has to include their own headers.
class Button;
class GameObject;
class IShopService;
class IStaticDataService;
class IStatsService;
class IUIFactoryService;
class WindowBase;

// A tab button's look: the fill shown on the active tab.
class ButtonSwitchTypeGameView final : public Component {
public:
    void SetActiveButtonSwitch(bool active);
    GameObject* SelectFill() const { return _selectFill.Get(); }

private:
    friend class SwitchCharacterPanels;
    // There is no public setter, so SwitchCharacterPanels relies on the friend declaration to
    // reach this reference.
    Ref<GameObject> _selectFill;
};

// One tab page: a tile for every playable survivalist or boss, cheapest first.
class SwitchCharacterPanel final : public Component, public Injectable {
public:
    static constexpr int Columns = 3;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IUIFactoryService> uiFactoryService, std::shared_ptr<IShopService> shopService);
    // Only stores the value; tiles that already exist are not touched by this call.
    void SetTypeCharacter(TypeCharacter typeCharacter) { _typeCharacter = typeCharacter; }
    void SetContent(GameObject& content) { _content = content; }
    void Start() override;

    // The playable survivalists by ruby price, equal prices in enumeration order.
    std::vector<std::pair<SurvivalistType, int>> GetSortPairPriceSurvivalistType() const;
    // Returns a new vector by value, so a caller may reorder it freely.
    TypeCharacter GetTypeCharacter() const { return _typeCharacter; }
    GameObject* Content() const { return _content.Get(); }

private:
    friend class SwitchCharacterPanels;
    void Place(int index);

    // A page that is never told its type counts as a survivalist page, so a boss page depends on
    // SetTypeCharacter.
    TypeCharacter _typeCharacter = TypeCharacter::Survivalist;
    Ref<GameObject> _content;
    bool _started = false;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IShopService> _shopService;
};

// The character panel: the survivalist and boss tabs and their pages.
class SwitchCharacterPanels final : public Component {
public:
    static constexpr const char* TemplatePath = "SwitchCharacterPanels";

    void Start() override;
    void ShowSurvivalist();
    void ShowBoss();
    void UpdateDisplay();

    bool IsSurvivalist() const { return _isSurvivalist; }
    GameObject* SurvivalistPanel() const { return _survivalistPanel.Get(); }
    GameObject* BossPanel() const { return _bossPanel.Get(); }
    Button* ButtonSurvivalist() const { return _buttonSurvivalist.Get(); }
    Button* ButtonBoss() const { return _buttonBoss.Get(); }
    ButtonSwitchTypeGameView* ButtonViewSurvivalist() const { return _buttonViewSurvivalist.Get(); }
    ButtonSwitchTypeGameView* ButtonViewBoss() const { return _buttonViewBoss.Get(); }
    // The Get prefix keeps the method's name apart from the WindowBase type it returns.
    WindowBase* GetWindowBase() const { return _windowBase.Get(); }

private:
    Ref<GameObject> _survivalistPanel;
    Ref<GameObject> _bossPanel;
    Ref<Button> _buttonSurvivalist;
    Ref<Button> _buttonBoss;
    Ref<ButtonSwitchTypeGameView> _buttonViewSurvivalist;
    Ref<ButtonSwitchTypeGameView> _buttonViewBoss;
    Ref<WindowBase> _windowBase;
    // The survivalist tab is the initial state, before either Show method has run.
    bool _isSurvivalist = true;
    // One registration serves the whole class, not each instance, and it needs a single definition
    // in a source file.
    static const TemplateRegistration _template;
};

// The menu's picture of the current character: the boss's animation when a boss is chosen, else
// the survivalist's, following every change of either.
class DisplayCurrentCharacterMenu final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "DisplayCurrentCharacterMenu";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStaticDataService> staticDataService, std::shared_ptr<IStatsService> statsService);

    GameObject* CurrentAnimation() const { return _currentAnimation.Get(); }

private:
    void Show(const std::string& path);
    void ShowSurvivalist();
    void ShowBoss();

    Ref<GameObject> _parentAnimationCharacter;
    Ref<GameObject> _currentAnimation;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IStatsService> _statsService;
    static const TemplateRegistration _template;
};

}  // namespace nk
