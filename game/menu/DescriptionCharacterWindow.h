/*
 * Shows one character at a time in a menu window, with a separate button component for obtaining
 * or choosing it. The window keeps one list per side and a position, so the side and the position
 * together determine the character. Browsing moves the position, and the button then has to be
 * told about the new character, because it holds its own side, type and state instead of reading
 * the window's. Both classes take their services through Construct; the window is also Injectable
 * and can fetch them from a container.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Subscription.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"
#include "game/match/TypeCharacter.h"

namespace nk {

// Forward declarations are enough here because members hold these types through Ref or shared_ptr;
// code that calls into them needs the full headers.
class Button;
class GameObject;
class IAdsService;
class IBoostersService;
class IShopService;
class IStaticDataService;
class IStatsService;
class ITranslateService;
class IUIFactoryService;
class Text;
class WindowBase;

// Ownership splits a survivalist into two states, while a boss has a single one, so this value
// alone doesn't tell whether the player holds enough cards.
enum class StateBuySelectCharacterButton { HasSurvivalist = 0, NotHasSurvivalist = 1, Boss = 2 };

// The description window's one button: buys an unowned survivalist for rubies, selects an owned
// one, or selects a boss when the player holds its cards; too little opens the not-enough window.
class BuySelectButtonCharacter final : public Component {
public:
    // Unlike the window, this class isn't Injectable, so its services have to be handed over by
    // whoever sets it up.
    void Construct(std::shared_ptr<IStaticDataService> staticDataService, std::shared_ptr<IStatsService> statsService,
                   std::shared_ptr<IShopService> shopService, std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Run(WindowBase& parentWindow);
    // The argument's enum type picks the overload and with it the side, so no separate
    // TypeCharacter is passed.
    void UpdateButton(TypeBoss typeBoss);
    void UpdateButton(SurvivalistType survivalistType);
    void SetDisplayStateButton(StateBuySelectCharacterButton state);

    StateBuySelectCharacterButton State() const { return _state; }
    Button* GetButton() const { return _button.Get(); }
    Text* CountRubiesText() const { return _countRubiesText.Get(); }
    Text* CountTextCards() const { return _countTextCards.Get(); }

private:
    // Gives the window access to the private references below, for which this class has no
    // setters.
    friend class DescriptionCharacterWindow;
    // The window is open and not yet closing.
    WindowBase* OpenWindow() const;
    void PressBoss(TypeBoss typeBoss);
    void PressSurvivalist(SurvivalistType type);

    Ref<GameObject> _selectText;
    Ref<GameObject> _buyRubies;
    Ref<Text> _countRubiesText;
    Ref<GameObject> _selectBossPanel;
    Ref<Text> _countTextCards;
    Ref<Button> _button;
    // A single slot, so the button holds one press subscription at a time.
    Subscription _press;
    // The starting values name no real character: the state is HasSurvivalist while both types are
    // None. State() is meaningful once a character has been set.
    StateBuySelectCharacterButton _state = StateBuySelectCharacterButton::HasSurvivalist;
    TypeCharacter _typeCharacter = TypeCharacter::Survivalist;
    TypeBoss _typeBoss = TypeBoss::None;
    SurvivalistType _survivalistType = SurvivalistType::None;
    Ref<WindowBase> _parentWindow;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IShopService> _shopService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

// A character's description: its animation, name and booster description, browsing through the
// other characters of the same side, and the buy/select button; for a boss that may be tried by
// ad, the ad button.
class DescriptionCharacterWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "DescriptionCharacterWindow";
    // How long a tapped ad button ignores further taps (real seconds).
    static constexpr double AdsTapGuardSeconds = 1.0;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStaticDataService> staticDataService,
                   std::shared_ptr<IBoostersService> boostersService,
                   std::shared_ptr<ITranslateService> translateService, std::shared_ptr<IShopService> shopService,
                   std::shared_ptr<IStatsService> statsService, std::shared_ptr<IAdsService> adsService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);

    // The two overloads open the window on the side that matches the argument's type.
    void Run(SurvivalistType survivalistType);
    void Run(TypeBoss typeBoss);
    void OnClickNextButton();
    void OnClickLastButton();
    void UpdateDisplay();
    void UpdateBuySelectButton();
    void IncCurrentPosition();
    void DecrCurrentPosition();

    WindowBase* GetWindowBase() const { return _windowBase.Get(); }
    Text* TextName() const { return _textName.Get(); }
    Text* TextDescription() const { return _textDescription.Get(); }
    Button* LastButton() const { return _lastButton.Get(); }
    Button* NextButton() const { return _nextButton.Get(); }
    Button* SelectAdsButton() const { return _selectAdsButton.Get(); }
    BuySelectButtonCharacter* BuySelectButton() const { return _buySelectButton.Get(); }
    GameObject* CurrentAnimation() const { return _currentAnimation.Get(); }
    TypeCharacter GetTypeCharacter() const { return _typeCharacter; }
    SurvivalistType GetSurvivalistType() const { return _survivalistType; }
    TypeBoss GetTypeBoss() const { return _typeBoss; }
    int CurrentPosition() const { return _currentPosition; }

private:
    void TakeLists();
    // Takes a position, not a type, so it needs the side as well: position 0 is the first entry of
    // _sortByPriceSurvivalist on one side and of _sortByPriceBoss on the other.
    void Open(TypeCharacter side, int position);
    // Signed, to compare directly with the signed position.
    int Count() const;
    void ShowAt(int position);
    void ShowAnimation(const std::string& path);
    void OnClickSelectAdsButton();

    Ref<WindowBase> _windowBase;
    Ref<Text> _textDescription;
    Ref<Text> _textName;
    Ref<GameObject> _parentAnimationCharacter;
    Ref<BuySelectButtonCharacter> _buySelectButton;
    Ref<Button> _lastButton;
    Ref<Button> _nextButton;
    Ref<Button> _selectAdsButton;
    Ref<GameObject> _currentAnimation;
    TypeCharacter _typeCharacter = TypeCharacter::Survivalist;
    // Index into the sorted list of the current side, counted from 0. With an empty list even the
    // starting 0 names no entry.
    int _currentPosition = 0;
    // _typeCharacter decides which of the two type fields describes the shown character; read it
    // before relying on either.
    TypeBoss _typeBoss = TypeBoss::None;
    SurvivalistType _survivalistType = SurvivalistType::None;
    // The order of these lists is the browsing order, so sorting one differently changes which
    // character a given position means.
    std::vector<SurvivalistType> _sortByPriceSurvivalist;
    std::vector<TypeBoss> _sortByPriceBoss;
    bool _ran = false;
    bool _adsRequested = false;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IBoostersService> _boostersService;
    std::shared_ptr<ITranslateService> _translateService;
    std::shared_ptr<IShopService> _shopService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    // Static, so there is one registration for the class and not one per window.
    static const TemplateRegistration _template;
};

}  // namespace nk
