/*
 * Runs one character tile of the menu, for either a survivalist or a boss. The template builds the
 * tile with its price panels, check mark and ads badge hidden; after Construct has supplied the
 * services, Run picks the kind, fills in the picture and price, and subscribes to the stats
 * events. Each event leads to an Update method that reads the current state afresh from the
 * services, so the tile keeps no copy of ownership or selection. A click only opens the
 * character's description window.
 */
#include "game/menu/ButtonSwitchCharacter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/BossData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/data/SurvivalistData.h"
#include "game/economy/IShopService.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"
#include "game/match/boosters/BossSkillBoosterBase.h"
#include "game/match/boosters/IBoostersService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

// Registers the builder under TemplatePath during static initialisation. It prepares both price
// panels because the kind of character is not known until Run.
const TemplateRegistration ButtonSwitchCharacter::_template{
    TemplatePath, [](GameObject& root) {
        UIBuilder::Place(root, {0, 0}, {Width, Height});
        auto& tile = root.AddComponent<ButtonSwitchCharacter>();
        auto& face = root.AddComponent<Image>("ui_panel", UIBuilder::NeutralColor);
        (void)face;
        tile._button = &root.AddComponent<Button>();
        tile._iconCharacter = &UIBuilder::Icon(root, "IconCharacter", "", {0, 35}, {200, 200});

        auto& survivalistPrice = UIBuilder::Panel(root, "PanelPriceSurvivalist", {0, -120}, {250, 80});
        UIBuilder::Icon(survivalistPrice, "IconRubies", "icon_rubies", {-80, 0}, {64, 64});
        auto& rubies = UIBuilder::Label(survivalistPrice, "TextPriceSurvivalist", "", 46, {30, 0}, {170, 70});
        rubies.SetBold(true);
        tile._textPriceSurvivalist = &rubies;
        tile._panelPriceSurvivalist = &survivalistPrice;
        survivalistPrice.SetActive(false);

        auto& bossPrice = UIBuilder::Panel(root, "PanelPriceBoss", {0, -120}, {250, 80});
        UIBuilder::Icon(bossPrice, "IconCards", "icon_cards_boss", {-80, 0}, {64, 64});
        auto& cards = UIBuilder::Label(bossPrice, "TextPriceBoss", "", 46, {30, 0}, {170, 70});
        cards.SetBold(true);
        tile._textPriceBoss = &cards;
        tile._panelPriceBoss = &bossPrice;
        bossPrice.SetActive(false);

        auto& check = UIBuilder::Icon(root, "CheckMark", "arena_team_check", {100, 130}, {90, 90}).gameObject();
        check.SetActive(false);
        tile._checkMark = &check;
        auto& ads = UIBuilder::Icon(root, "TryAdsPanel", "icon_ads", {-100, 130}, {90, 90}).gameObject();
        ads.SetActive(false);
        tile._tryAdsPanel = &ads;
    }};

void ButtonSwitchCharacter::InjectFrom(Container& container) {
    // The boosters service is the one optional dependency: without it a boss tile works as usual
    // but never shows the ads badge.
    Construct(container.Resolve<IStatsService>(), container.Resolve<IShopService>(),
              container.Resolve<IStaticDataService>(), container.Resolve<IUIFactoryService>(),
              container.TryResolve<IBoostersService>());
}

void ButtonSwitchCharacter::Construct(std::shared_ptr<IStatsService> statsService,
                                      std::shared_ptr<IShopService> shopService,
                                      std::shared_ptr<IStaticDataService> staticDataService,
                                      std::shared_ptr<IUIFactoryService> uiFactoryService,
                                      std::shared_ptr<IBoostersService> boostersService) {
    _statsService = std::move(statsService);
    _shopService = std::move(shopService);
    _staticDataService = std::move(staticDataService);
    _uiFactoryService = std::move(uiFactoryService);
    _boostersService = std::move(boostersService);
}

void ButtonSwitchCharacter::Run(TypeCharacter typeCharacter, int numberCharacter) {
    // the factory runs a tile once; a second run would follow every event twice
    if (_ran || !_statsService || !_shopService || !_staticDataService) return;
    // Set only once the services are known to be there, so a Run that came too early can be
    // repeated. Type and number follow at once because the Update methods below read them.
    _ran = true;
    _typeCharacter = typeCharacter;
    _numberCharacter = numberCharacter;
    if (_typeCharacter == TypeCharacter::Survivalist) {
        UpdateCurrentSurvivalist();
        // These handlers hold a plain this, so they count on the component's subscriptions ending
        // no later than the tile does.
        AddSubscription(_statsService->CurrentSurvivalistChanged.Subscribe([this](int) { UpdateCurrentSurvivalist(); }));
        if (Image* i = _iconCharacter.Get(); i && _staticDataService->SurvivalistData())
            i->SetSprite(_staticDataService->SurvivalistData()
                             ->GetDisplayData(static_cast<SurvivalistType>(_numberCharacter))
                             .IconFace);
        UpdateOwnedSurvivalist();
        AddSubscription(_statsService->SurvivalistCollected.Subscribe([this] { UpdateOwnedSurvivalist(); }));
    } else {
        if (Image* i = _iconCharacter.Get(); i && _staticDataService->BossData())
            i->SetSprite(_staticDataService->BossData()->GetDisplayData(static_cast<TypeBoss>(_numberCharacter)).IconFace);
        // Fetched ahead of UpdateCardsBoss, which prints it as the second half of the count.
        _price = _shopService->GetPriceBoss(static_cast<TypeBoss>(_numberCharacter));
        if (GameObject* p = _panelPriceBoss.Get()) p->SetActive(true);
        UpdateCardsBoss();
        AddSubscription(_statsService->CountAllCardsBossChanged.Subscribe([this](int) { UpdateCardsBoss(); }));
        UpdateCurrentBoss();
        AddSubscription(_statsService->CurrentBossChanged.Subscribe([this](int) { UpdateCurrentBoss(); }));
    }
    if (Button* b = _button.Get()) AddSubscription(b->OnClick.Subscribe([this] { OnClickButton(); }));
}

// Becoming current clears the price and the ads badge, but losing that place only removes the
// check mark. Whether the price shows again is left to UpdateOwnedSurvivalist.
void ButtonSwitchCharacter::UpdateCurrentSurvivalist() {
    const bool current = static_cast<int>(_statsService->CurrentSurvivalist()) == _numberCharacter;
    if (GameObject* c = _checkMark.Get()) c->SetActive(current);
    if (current) {
        if (GameObject* p = _panelPriceSurvivalist.Get()) p->SetActive(false);
        if (GameObject* a = _tryAdsPanel.Get()) a->SetActive(false);
    }
}

// The collected event doesn't say who was collected, so each survivalist tile asks about its own.
// The price is looked up only while the survivalist is not owned.
void ButtonSwitchCharacter::UpdateOwnedSurvivalist() {
    const auto type = static_cast<SurvivalistType>(_numberCharacter);
    const bool owned = _statsService->IsHasSurvivalist(type);
    if (GameObject* p = _panelPriceSurvivalist.Get()) p->SetActive(!owned);
    if (!owned)
        if (Text* t = _textPriceSurvivalist.Get()) t->SetText(std::to_string(_shopService->GetPriceSurvivalist(type)));
}

void ButtonSwitchCharacter::UpdateCurrentBoss() {
    const auto type = static_cast<TypeBoss>(_numberCharacter);
    const bool current = _statsService->CurrentBoss() == type;
    if (GameObject* c = _checkMark.Get()) c->SetActive(current);
    // the badge offers a try: never on the boss already chosen, nor on one already played
    bool tryAds = false;
    // Both conditions must hold for the badge: the boss's booster can be selected through ads, and
    // the boss has not been played. A missing booster leaves tryAds false. This is worked out in
    // Run and again when the current boss changes, not when a boss is played.
    if (!current && _boostersService)
        if (auto booster = _boostersService->GetBossBooster(type))
            tryAds = booster->IsSelectableAds && !_statsService->BossIsAlreadyPlayed(type);
    if (GameObject* a = _tryAdsPanel.Get()) a->SetActive(tryAds);
}

// The event's number is ignored, and the tile asks for its own boss's cards instead. With 3 cards
// and a price of 10 the text reads 3/10; the count is not capped, so 12 cards read 12/10.
void ButtonSwitchCharacter::UpdateCardsBoss() {
    const int have = _statsService->GetCountBossCards(static_cast<TypeBoss>(_numberCharacter));
    if (Text* t = _textPriceBoss.Get()) t->SetText(std::to_string(have) + "/" + std::to_string(_price));
}

// The cast selects the overload, so the window learns from the enum type whether the number means
// a survivalist or a boss.
void ButtonSwitchCharacter::OnClickButton() {
    if (!_ran || !_uiFactoryService) return;
    if (_typeCharacter == TypeCharacter::Survivalist)
        _uiFactoryService->ShowDescriptionCharacterWindow(static_cast<SurvivalistType>(_numberCharacter));
    else
        _uiFactoryService->ShowDescriptionCharacterWindow(static_cast<TypeBoss>(_numberCharacter));
}

// Exactly the price is enough: 10 cards for a price of 10 pass. It means something only on a boss
// tile after Run, since that is where _price is fetched.
bool ButtonSwitchCharacter::EnoughCardsBoss() const {
    return _statsService && _statsService->GetCountBossCards(static_cast<TypeBoss>(_numberCharacter)) >= _price;
}

}  // namespace nk
