/*
 * Shows one character at a time and lets the player step to the others, buy or select the one
 * shown, or try a boss for an ad. The template builds the objects, Construct hands out the
 * services, and Run finds the starting position and wires the buttons through Open. Each step
 * moves _currentPosition, which ShowAt turns into a type before redrawing. The buy/select button
 * is a component of its own: the window tells it which character is shown, and it checks ownership
 * or funds again at each press and closes the window on success.
 */
#include "game/menu/DescriptionCharacterWindow.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/BossData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/data/SurvivalistData.h"
#include "game/data/TranslateObjectData.h"
#include "game/data/TypeCurrency.h"
#include "game/economy/IShopService.h"
#include "game/match/boosters/BossSkillBoosterBase.h"
#include "game/match/boosters/IBoostersService.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
// These are text ids for the UIBuilder calls below. Buttons with literal text such as "<" pass 0
// instead.
constexpr int kTextSelect = 32;    // "Select"
constexpr int kTextBuy = 15;       // "Buy"
constexpr int kTextTryAds = 271;   // "Try for an ad"
constexpr Vector2 kPanelSize{980, 1560};
constexpr Vector2 kButtonSize{560, 150};
}  // namespace

// ---- the buy/select button ----

void BuySelectButtonCharacter::Construct(std::shared_ptr<IStaticDataService> staticDataService,
                                         std::shared_ptr<IStatsService> statsService,
                                         std::shared_ptr<IShopService> shopService,
                                         std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _staticDataService = std::move(staticDataService);
    _statsService = std::move(statsService);
    _shopService = std::move(shopService);
    _uiFactoryService = std::move(uiFactoryService);
}

// Needed before presses have an effect: without a window OpenWindow returns null and both press
// handlers stop. Open makes this call ahead of the first UpdateButton.
void BuySelectButtonCharacter::Run(WindowBase& parentWindow) {
    _parentWindow = parentWindow;
}

// Returns null for a window that is gone and also for one that is closing, so a press during the
// closing neither buys nor selects.
WindowBase* BuySelectButtonCharacter::OpenWindow() const {
    WindowBase* window = _parentWindow.Get();
    return window && !window->IsClosing() ? window : nullptr;
}

// The three panels lie on top of each other inside the button, so each is switched at every change
// and a state shows only its own.
void BuySelectButtonCharacter::SetDisplayStateButton(StateBuySelectCharacterButton state) {
    _state = state;
    if (GameObject* o = _selectText.Get()) o->SetActive(state == StateBuySelectCharacterButton::HasSurvivalist);
    if (GameObject* o = _buyRubies.Get()) o->SetActive(state == StateBuySelectCharacterButton::NotHasSurvivalist);
    if (GameObject* o = _selectBossPanel.Get()) o->SetActive(state == StateBuySelectCharacterButton::Boss);
}

// Shows a boss as cards held over cards needed, for example "7/10", and ties the press to that
// boss. The panel is the same whether or not the cards suffice; PressBoss decides that.
void BuySelectButtonCharacter::UpdateButton(TypeBoss typeBoss) {
    // The old handler goes first, or after stepping to another character one press would act on
    // both. Doing it ahead of the service test also leaves no old handler behind when a service is
    // absent.
    _press.Dispose();
    _typeCharacter = TypeCharacter::Boss;
    _typeBoss = typeBoss;
    if (!_statsService || !_shopService) return;
    const int need = _shopService->GetPriceBoss(typeBoss);
    const int have = _statsService->GetCountBossCards(typeBoss);
    if (Text* t = _countTextCards.Get()) t->SetText(std::to_string(have) + "/" + std::to_string(need));
    SetDisplayStateButton(StateBuySelectCharacterButton::Boss);
    // The boss is captured by value, so a press acts on the one the label was drawn for.
    if (Button* b = _button.Get()) _press = b->OnClick.Subscribe([this, typeBoss] { PressBoss(typeBoss); });
}

// Shows "Select" for an owned survivalist and the ruby price for any other. The price is written
// before its panel is switched on, so the previous character's price does not appear.
void BuySelectButtonCharacter::UpdateButton(SurvivalistType survivalistType) {
    _press.Dispose();
    _typeCharacter = TypeCharacter::Survivalist;
    _survivalistType = survivalistType;
    if (!_statsService || !_shopService) return;
    if (_statsService->IsHasSurvivalist(survivalistType)) {
        SetDisplayStateButton(StateBuySelectCharacterButton::HasSurvivalist);
    } else {
        if (Text* t = _countRubiesText.Get())
            t->SetText(std::to_string(_shopService->GetPriceSurvivalist(survivalistType)));
        SetDisplayStateButton(StateBuySelectCharacterButton::NotHasSurvivalist);
    }
    if (Button* b = _button.Get())
        _press = b->OnClick.Subscribe([this, survivalistType] { PressSurvivalist(survivalistType); });
}

void BuySelectButtonCharacter::PressBoss(TypeBoss typeBoss) {
    WindowBase* window = OpenWindow();
    if (!window) return;
    // the cards of this moment: some may have arrived or gone since the label was drawn
    const int need = _shopService->GetPriceBoss(typeBoss);
    const int have = _statsService->GetCountBossCards(typeBoss);
    // Holding exactly the needed number is enough: 10 of 10 selects the boss, while 9 of 10 opens
    // the not-enough window and leaves this one open.
    if (have < need) {
        if (_uiFactoryService) _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::CardsBoss, have, need);
        return;
    }
    _statsService->SetCurrentBoss(typeBoss);
    window->Close();
}

void BuySelectButtonCharacter::PressSurvivalist(SurvivalistType type) {
    WindowBase* window = OpenWindow();
    if (!window) return;
    // owned by now (bought a moment ago, or elsewhere): a press only selects, never buys twice
    if (_statsService->IsHasSurvivalist(type)) {
        _statsService->SetCurrentSurvivalist(type);
        window->Close();
        return;
    }
    // Price and rubies are read at the press and not taken from the label, which may be out of
    // date. With a price of 50, holding 50 buys and holding 49 does not.
    const int price = _shopService->GetPriceSurvivalist(type);
    const int held = _statsService->CountRubies();
    if (held < price) {
        if (_uiFactoryService) _uiFactoryService->ShowNotEnoughCurrencyWindow(TypeCurrency::Rubies, held, price);
        return;
    }
    _shopService->BuySurvivalist(type);
    // Switches the label to the owned state first, so the price is not on show while the window
    // closes.
    SetDisplayStateButton(StateBuySelectCharacterButton::HasSurvivalist);
    window->Close();
}

// ---- the window ----

const TemplateRegistration DescriptionCharacterWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<DescriptionCharacterWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, kPanelSize);
        auto& name = UIBuilder::Label(panel, "TextName", "", 76, {0, 660}, {760, 120}, UIBuilder::TitleColor);
        name.SetBold(true);
        window._textName = &name;
        auto& stage = UIBuilder::Panel(panel, "Stage", {0, 280}, {620, 560});
        // A separate holder for the picture, so ShowAnimation can replace its content and leave
        // the stage alone.
        auto& parent = stage.AddChild("ParentAnimationCharacter");
        UIBuilder::Place(parent, {0, 0}, {440, 440});
        window._parentAnimationCharacter = &parent;
        window._lastButton = &UIBuilder::TextButton(panel, "ButtonLast", "<", 0, {-400, 280}, {120, 160},
                                                    UIBuilder::NeutralColor);
        window._nextButton = &UIBuilder::TextButton(panel, "ButtonNext", ">", 0, {400, 280}, {120, 160},
                                                    UIBuilder::NeutralColor);
        auto& description = UIBuilder::Label(panel, "TextDescription", "", 42, {0, -170}, {860, 300});
        window._textDescription = &description;

        // The button carries no text of its own; the three child panels made below serve as its
        // label, one per state.
        auto& buy = UIBuilder::TextButton(panel, "ButtonBuySelect", "", 0, {0, -430}, kButtonSize);
        auto& buySelect = buy.gameObject().AddComponent<BuySelectButtonCharacter>();
        buySelect._button = &buy;
        auto& select = buy.gameObject().AddChild("SelectText");
        UIBuilder::Place(select, {0, 0}, kButtonSize);
        UIBuilder::TranslatedLabel(select, "Text", kTextSelect, 56, {0, 0}, kButtonSize, UIBuilder::BodyColor);
        buySelect._selectText = &select;
        auto& rubies = buy.gameObject().AddChild("BuyRubies");
        UIBuilder::Place(rubies, {0, 0}, kButtonSize);
        UIBuilder::TranslatedLabel(rubies, "Text", kTextBuy, 52, {-110, 0}, {260, 120}, UIBuilder::BodyColor);
        UIBuilder::Icon(rubies, "IconRubies", "icon_rubies", {60, 0}, {80, 80});
        auto& price = UIBuilder::Label(rubies, "CountRubiesText", "", 56, {180, 0}, {160, 120});
        price.SetBold(true);
        buySelect._countRubiesText = &price;
        buySelect._buyRubies = &rubies;
        auto& boss = buy.gameObject().AddChild("SelectBossPanel");
        UIBuilder::Place(boss, {0, 0}, kButtonSize);
        UIBuilder::TranslatedLabel(boss, "Text", kTextSelect, 52, {-110, 0}, {260, 120}, UIBuilder::BodyColor);
        UIBuilder::Icon(boss, "IconCards", "icon_cards_boss", {40, 0}, {80, 80});
        auto& cards = UIBuilder::Label(boss, "CountTextCards", "", 52, {170, 0}, {190, 120});
        cards.SetBold(true);
        buySelect._countTextCards = &cards;
        buySelect._selectBossPanel = &boss;
        // Picks one state at once, so the three overlapping panels are not all visible before the
        // first UpdateButton.
        buySelect.SetDisplayStateButton(StateBuySelectCharacterButton::HasSurvivalist);
        window._buySelectButton = &buySelect;

        auto& ads = UIBuilder::TextButton(panel, "ButtonSelectAds", "", kTextTryAds, {0, -610}, {640, 120},
                                          UIBuilder::CloseColor);
        UIBuilder::Icon(ads.gameObject(), "IconAds", "icon_ads", {-250, 0}, {90, 90});
        // Starts hidden; UpdateDisplay shows it only for a boss that can be tried for an ad.
        ads.gameObject().SetActive(false);
        window._selectAdsButton = &ads;

        auto& cross = UIBuilder::CloseButton(panel, kPanelSize);
        // The handler keeps a Ref to the window and tests it, so a press after the window is gone
        // or during its closing does nothing.
        Ref<WindowBase> close(windowBase);
        window.AddSubscription(cross.OnClick.Subscribe([close] {
            if (close && !close->IsClosing()) close->Close();
        }));
    }};

// Boosters, translations and ads are optional and may be null. Without translations the name and
// description are blank; without boosters or ads the ad button stays hidden.
void DescriptionCharacterWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IStaticDataService>(), container.TryResolve<IBoostersService>(),
              container.TryResolve<ITranslateService>(), container.Resolve<IShopService>(),
              container.Resolve<IStatsService>(), container.TryResolve<IAdsService>(),
              container.Resolve<IUIFactoryService>());
}

void DescriptionCharacterWindow::Construct(std::shared_ptr<IStaticDataService> staticDataService,
                                           std::shared_ptr<IBoostersService> boostersService,
                                           std::shared_ptr<ITranslateService> translateService,
                                           std::shared_ptr<IShopService> shopService,
                                           std::shared_ptr<IStatsService> statsService,
                                           std::shared_ptr<IAdsService> adsService,
                                           std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _staticDataService = std::move(staticDataService);
    _boostersService = std::move(boostersService);
    _translateService = std::move(translateService);
    _shopService = std::move(shopService);
    _statsService = std::move(statsService);
    _adsService = std::move(adsService);
    _uiFactoryService = std::move(uiFactoryService);
    // Hands on the members and not the parameters, which the moves above have emptied. The
    // buy/select button shares these services with the window.
    if (BuySelectButtonCharacter* b = _buySelectButton.Get())
        b->Construct(_staticDataService, _statsService, _shopService, _uiFactoryService);
}

// Opens the window on a survivalist. Its position is its index in the list sorted by price, so the
// third entry starts at 2. A type that is not in the list is still the one shown, and stepping
// then counts from position 0.
void DescriptionCharacterWindow::Run(SurvivalistType survivalistType) {
    if (_ran || !_shopService) return;
    TakeLists();
    auto it = std::find(_sortByPriceSurvivalist.begin(), _sortByPriceSurvivalist.end(), survivalistType);
    _survivalistType = survivalistType;
    Open(TypeCharacter::Survivalist, it == _sortByPriceSurvivalist.end()
                                         ? 0
                                         : static_cast<int>(it - _sortByPriceSurvivalist.begin()));
}

void DescriptionCharacterWindow::Run(TypeBoss typeBoss) {
    if (_ran || !_shopService) return;
    TakeLists();
    auto it = std::find(_sortByPriceBoss.begin(), _sortByPriceBoss.end(), typeBoss);
    // The type must be set before Open, because Open draws from it at once and not from the
    // position.
    _typeBoss = typeBoss;
    Open(TypeCharacter::Boss,
         it == _sortByPriceBoss.end() ? 0 : static_cast<int>(it - _sortByPriceBoss.begin()));
}

// Must run before the position is looked up, since removing None shifts what follows: with None at
// index 1, the entry at index 2 moves to 1. Keeping the lists also holds the order steady while
// the player steps through them.
void DescriptionCharacterWindow::TakeLists() {
    _sortByPriceSurvivalist = _shopService->GetSortByPriceSurvivalistType();
    _sortByPriceBoss = _shopService->GetSortByPriceBossType();
    // the lists may name None as a gap; it is never shown
    std::erase(_sortByPriceSurvivalist, SurvivalistType::None);
    std::erase(_sortByPriceBoss, TypeBoss::None);
}

// Fixes the window to one side, so stepping stays among survivalists or among bosses. The lists
// and the type to show must already be in place, because the first drawing happens here.
void DescriptionCharacterWindow::Open(TypeCharacter side, int position) {
    // the factory runs a window once; a second run would wire every button twice
    _ran = true;
    // The button needs its window before UpdateBuySelectButton binds the press at the end of this
    // method.
    if (BuySelectButtonCharacter* b = _buySelectButton.Get())
        if (WindowBase* w = _windowBase.Get()) b->Run(*w);
    _typeCharacter = side;
    _currentPosition = position;
    if (Button* b = _nextButton.Get()) AddSubscription(b->OnClick.Subscribe([this] { OnClickNextButton(); }));
    if (Button* b = _lastButton.Get()) AddSubscription(b->OnClick.Subscribe([this] { OnClickLastButton(); }));
    if (Button* b = _selectAdsButton.Get())
        AddSubscription(b->OnClick.Subscribe([this] { OnClickSelectAdsButton(); }));
    UpdateDisplay();
    UpdateBuySelectButton();
}

// The length of the list for the side on show, which is the range that stepping wraps around in.
int DescriptionCharacterWindow::Count() const {
    return static_cast<int>(_typeCharacter == TypeCharacter::Boss ? _sortByPriceBoss.size()
                                                                   : _sortByPriceSurvivalist.size());
}

// Moves one place forward and wraps at the end: with 9 characters, 3 becomes 4 and 8 becomes 0. An
// empty list leaves the position as it was.
void DescriptionCharacterWindow::IncCurrentPosition() {
    const int count = Count();
    if (count == 0) return;
    _currentPosition = _currentPosition + 1 >= count ? 0 : _currentPosition + 1;
}

void DescriptionCharacterWindow::DecrCurrentPosition() {
    const int count = Count();
    if (count == 0) return;
    // At the start the count stands in for the position before 1 is taken off: with 9 characters,
    // 0 becomes 8, while 3 becomes 2.
    _currentPosition = (_currentPosition <= 0 ? count : _currentPosition) - 1;
}

// Turns a position into the type on show, then redraws. A position outside the list, as with an
// empty one, leaves the type unchanged, so the same character is drawn again. The type has to be
// set first because both updates read it and not the position.
void DescriptionCharacterWindow::ShowAt(int position) {
    if (_typeCharacter == TypeCharacter::Boss) {
        if (position >= 0 && position < static_cast<int>(_sortByPriceBoss.size()))
            _typeBoss = _sortByPriceBoss[static_cast<size_t>(position)];
    } else if (position >= 0 && position < static_cast<int>(_sortByPriceSurvivalist.size())) {
        _survivalistType = _sortByPriceSurvivalist[static_cast<size_t>(position)];
    }
    UpdateBuySelectButton();
    UpdateDisplay();
}

void DescriptionCharacterWindow::OnClickNextButton() {
    // Before Run there are no lists to step through, so a direct call has no effect.
    if (!_ran) return;
    IncCurrentPosition();
    ShowAt(_currentPosition);
}

void DescriptionCharacterWindow::OnClickLastButton() {
    if (!_ran) return;
    DecrCurrentPosition();
    ShowAt(_currentPosition);
}

// Replaces the picture in the holder with the template at the path. The old one is removed before
// the path is checked, so an unknown path leaves the stage empty and does not show the wrong
// character. An empty path does the same without a warning.
void DescriptionCharacterWindow::ShowAnimation(const std::string& path) {
    if (GameObject* old = _currentAnimation.Get()) Destroy(old);
    // Cleared here so that the early return below does not leave a handle to the picture just
    // destroyed.
    _currentAnimation = Ref<GameObject>();
    GameObject* parent = _parentAnimationCharacter.Get();
    if (!parent || path.empty() || !Resources::HasTemplate(path)) {
        if (!path.empty()) Log::Warning(Str("character window: no animation \"", path, "\""));
        return;
    }
    GameObject* animation = Resources::Instantiate(path, &parent->transform(), std::nullopt, false);
    // Centres the picture in its holder, whatever position its template gave it.
    if (auto* rect = animation->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0, 0});
    _currentAnimation = Ref<GameObject>(animation);
}

// Redraws the name, description, picture and ad button for the current type; the buy/select button
// is updated separately. Texts come from the character's booster and the picture from the static
// data, so a character without a booster can still show its picture.
void DescriptionCharacterWindow::UpdateDisplay() {
    if (!_staticDataService) return;
    auto text = [this](int id) { return _translateService ? _translateService->GetTranslate(id) : std::string(); };
    if (_typeCharacter == TypeCharacter::Boss) {
        auto booster = _boostersService ? _boostersService->GetBossBooster(_typeBoss) : nullptr;
        const TranslateObjectData data = booster ? booster->GetTranslateData() : TranslateObjectData{};
        if (Text* t = _textDescription.Get()) t->SetText(_translateService ? _translateService->GetTranslate(data) : "");
        if (Text* t = _textName.Get()) t->SetText(text(data.IdName));
        if (_staticDataService->BossData())
            ShowAnimation(_staticDataService->BossData()->GetDisplayData(_typeBoss).AnimationDisplayUI);
        // An ad try needs a booster that allows it and a boss that has neither been played nor is
        // the current one. The order matters, since the booster and the stats service are tested
        // before they are used.
        bool ads = booster && booster->IsSelectableAds && _statsService &&
                   !_statsService->BossIsAlreadyPlayed(_typeBoss) && _statsService->CurrentBoss() != _typeBoss;
        // Asked last, and only for a boss that passed the tests above. The answer is the one at
        // this drawing.
        ads = ads && _adsService && _adsService->IsAvailableAds();
        if (Button* b = _selectAdsButton.Get()) b->gameObject().SetActive(ads);
        return;
    }
    auto booster = _boostersService ? _boostersService->GetSurvivalistBooster(_survivalistType) : nullptr;
    const TranslateObjectData data = booster ? booster->GetTranslateData() : TranslateObjectData{};
    // A survivalist's description takes values: IdsValues goes along as arguments to the text
    // IdDescription. The boss branch hands over the whole data object instead.
    if (Text* t = _textDescription.Get())
        t->SetText(_translateService ? _translateService->GetTranslateWithArguments(data.IdDescription, data.IdsValues)
                                     : std::string());
    if (Text* t = _textName.Get()) t->SetText(text(data.IdName));
    if (_staticDataService->SurvivalistData())
        ShowAnimation(_staticDataService->SurvivalistData()->GetDisplayData(_survivalistType).DisplayAnimationUI);
    // A survivalist is not offered for an ad, so the button is switched off whatever its earlier
    // state.
    if (Button* b = _selectAdsButton.Get()) b->gameObject().SetActive(false);
}

void DescriptionCharacterWindow::UpdateBuySelectButton() {
    BuySelectButtonCharacter* b = _buySelectButton.Get();
    if (!b) return;
    // The argument's type picks the overload: a TypeBoss leads to the cards display, a
    // SurvivalistType to the select or price display.
    if (_typeCharacter == TypeCharacter::Boss)
        b->UpdateButton(_typeBoss);
    else
        b->UpdateButton(_survivalistType);
}

// Asks for an ad for the boss on show. It neither selects the boss nor closes the window itself;
// the ads service receives both to work with.
void DescriptionCharacterWindow::OnClickSelectAdsButton() {
    WindowBase* window = _windowBase.Get();
    // Besides missing parts, this drops presses while the window is closing and those within
    // AdsTapGuardSeconds of an accepted one.
    if (!_ran || !window || window->IsClosing() || !_adsService || _adsRequested) return;
    if (_typeCharacter != TypeCharacter::Boss) return;
    // a second tap while the first ad is starting would ask for a second ad
    _adsRequested = true;
    Engine& engine = Engine::Current();
    // The guard ends by time and not by the ad's outcome, so an ad that fails to start does not
    // block the button for good. Unscaled time lets it run out even while game time is stopped.
    engine.RealTimers().Schedule(*this, engine.UnscaledTimeMicros() + SecondsToMicros(AdsTapGuardSeconds),
                                 [this] { _adsRequested = false; });
    _adsService->ShowAdsSelectChild(_typeBoss, window);
}

}  // namespace nk
