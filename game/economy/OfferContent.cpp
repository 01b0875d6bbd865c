/*
 * Builds and runs the panels that sell a timed offer. The templates registered at the end create
 * the widgets and store references to them in a content component; injection then supplies the
 * services, and Run binds a config to an activation time, fills the texts and starts a one-second
 * countdown. The kinds call the base Run first and then fill in their own goods if the config has
 * the matching type. Injection has to come before Run, because the base Run does nothing without
 * the shop and offers services. A purchase goes through the shop, and its grant through the offers
 * service, so it can outlive the panel.
 */
#include "game/economy/OfferContent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/IGlobalTimeService.h"
#include "game/data/ITranslateService.h"
#include "game/economy/ButtonCheckInitializedPurchase.h"
#include "game/economy/IOffersService.h"
#include "game/economy/IShopService.h"
#include "game/economy/ITalent.h"
#include "game/economy/ITalentService.h"
#include "game/economy/OfferConfig.h"
#include "game/frame/ExtensionsTime.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/arena/CombaterAnimation.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr int kTextOfferEnds = 141;  // "Offer ends in"
constexpr Color kOldPriceColor = Color::Rgb(170, 164, 190);
constexpr Color kGoodsColor = Color::Rgb(26, 21, 44);

// A rounded tile with a picture and its count below; returns the count label.
Text& GoodsTile(GameObject& parent, const std::string& name, const std::string& sprite, float x,
                float width = 190) {
    // The height of 170 is the centre of the GoodsBack band made in BuildBase; a tile of 240
    // leaves 10 free above and below in its 260.
    auto& tile = UIBuilder::Panel(parent, name, {x, 170}, {width, 240});
    UIBuilder::Icon(tile, "Icon", sprite, {0, 30}, {130, 130});
    auto& count = UIBuilder::Label(tile, "CountText", "", 46, {0, -78}, {width - 10, 64});
    count.SetBold(true);
    return count;
}

std::string Count(int value) {
    return "x" + std::to_string(value);
}
}  // namespace

// ---- the common part ----

void OfferContent::BuildBase(GameObject& root, OfferContent& content) {
    UIBuilder::Place(root, {0, 0}, {Width, Height});
    auto& goods = root.AddChild("GoodsBack");
    UIBuilder::Place(goods, {0, 170}, {Width, 260});
    // The backdrop is decoration, so it is kept from catching pointer input.
    goods.AddComponent<Image>("ui_panel", kGoodsColor).SetRaycastTarget(false);
    auto& description = UIBuilder::Label(root, "DescriptionOffer", "", 36, {0, -20}, {Width - 40, 100});
    content._descriptionOffer = &description;
    UIBuilder::Icon(root, "IconTimer", "icon_timer", {-250, -120}, {64, 64});
    UIBuilder::TranslatedLabel(root, "TimerCaption", kTextOfferEnds, 34, {-60, -120}, {300, 60},
                               UIBuilder::BodyColor);
    auto& timer =
        UIBuilder::Label(root, "TimerText", "00:00:00", 48, {210, -120}, {260, 70}, UIBuilder::TitleColor);
    timer.SetBold(true);
    content._timerText = &timer;
    auto& old = UIBuilder::Label(root, "OldPriceText", "", 52, {-230, -245}, {340, 90}, kOldPriceColor);
    content._oldPriceText = &old;
    // As a child of the old price label the strike moves with it. Its width is fixed at 240 and
    // does not follow the length of the price.
    auto& strike = old.gameObject().AddChild("Strike");
    UIBuilder::Place(strike, {0, 0}, {240, 7});
    strike.AddComponent<Image>("ui_panel", UIBuilder::CloseColor).SetRaycastTarget(false);
    auto& buy = UIBuilder::TextButton(root, "ButtonBuy", "", 0, {190, -245}, {420, 130});
    content._buttonBuy = &buy;
    // The button is made with an empty caption; its own text child becomes the price label, which
    // ShowPrices fills.
    content._actualPriceText = buy.gameObject().GetComponentInChildren<Text>();
    // The handler holds a plain reference to the content, so the subscription is handed to that
    // same content and not kept elsewhere.
    content.AddSubscription(buy.OnClick.Subscribe([&content] { content.Buy(); }));
}

void OfferContent::InjectFrom(Container& container) {
    // The translator is the one service fetched with TryResolve, as the texts can do without it: a
    // missing translator gives an empty title and description.
    ConstructBase(container.TryResolve<ITranslateService>(), container.Resolve<IGlobalTimeService>(),
                  container.Resolve<IShopService>(), container.Resolve<IOffersService>());
}

void OfferContent::ConstructBase(std::shared_ptr<ITranslateService> translateService,
                                 std::shared_ptr<IGlobalTimeService> globalTimeService,
                                 std::shared_ptr<IShopService> shopService,
                                 std::shared_ptr<IOffersService> offersService) {
    _translateService = std::move(translateService);
    _globalTimeService = std::move(globalTimeService);
    _shopService = std::move(shopService);
    _offersService = std::move(offersService);
}

void OfferContent::Run(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) {
    // The first call that passes this test wins. Nothing resets _running, so a later call cannot
    // change the bound config or end time, nor start a second timer.
    if (_running || !offerConfig || !_offersService || !_shopService) return;
    _running = true;
    _offerConfig = std::move(offerConfig);
    // Widening to 64 bits before multiplying keeps a long duration from overflowing int. Activated
    // at 1000 with 60 minutes, the offer ends at 1000 + 3600 = 4600.
    _endTime = timeActivated + static_cast<int64_t>(_offerConfig->TimeActionMinutes) * 60;
    if (Text* t = _descriptionOffer.Get())
        t->SetText(_translateService ? _translateService->GetTranslate(_offerConfig->DescriptionTranslateId)
                                     : "");
    // The store's prices are known once it has started: a line made before that shows them then.
    ButtonCheckInitializedPurchase::WhenInitialized(*this, [this] { ShowPrices(); });
    // Fills in the timer at once instead of leaving the template's zeros until the first interval
    // event. If the offer is already over, this raises TimeOver before Run returns, so a listener
    // must subscribe before Run to hear that first one.
    Tick();
    AddSubscription(Rx::Interval(1.0, TimeKind::Real).Subscribe([this](const int64_t&) { Tick(); }));
}

void OfferContent::Tick() {
    // The remaining time is worked out anew from the service's clock, not counted down, so late or
    // missed ticks add no drift.
    const int64_t remaining = _endTime - _offersService->Now();
    if (Text* t = _timerText.Get()) t->SetText(FormatRemaining(remaining));
    // The end second itself still counts as running: with an end of 4600, a clock of 4600 gives 0
    // and no event, while 4601 gives -1 and raises it. The timer goes on afterwards, so listeners
    // must cope with repeats.
    if (remaining < 0) TimeOver.Raise();
}

std::string OfferContent::GetTitleNameText() const {
    // Empty before a successful Run as well, since the config is set there.
    if (!_offerConfig || !_translateService) return {};
    return _translateService->GetTranslate(_offerConfig->NameTranslateId);
}

void OfferContent::Buy() {
    if (!_offerConfig || !_shopService || !_offersService) return;
    const std::string id = _offerConfig->GetProductId();
    // The service is asked at the moment of the press, because the countdown shown may be up to a
    // tick old. The same id is used for the check and for the purchase.
    if (!_offersService->IsAvailableOffer(id) || _shopService->IsPurchaseInProgress()) return;
    // The store may answer after this content is gone: the grant goes through the service, the
    // content only hears of it while it lives.
    std::weak_ptr<IOffersService> offers = _offersService;
    // The copied pointer keeps the config alive until the store answers, even if the content that
    // held it is gone. The service is held weakly, so a pending purchase does not prolong its
    // life; while the content lives, its own strong pointer keeps the service there.
    auto config = _offerConfig;
    Ref<OfferContent> self(this);
    _shopService->TryBuy(id, [offers, config, self] {
        // The grant comes before the event, so listeners of OfferPurchase run after ApplyOffer has
        // returned.
        if (auto service = offers.lock()) service->ApplyOffer(*config);
        if (OfferContent* content = self.Get()) content->OfferPurchase.Raise();
    });
}

std::string OfferContent::FormatRemaining(int64_t seconds) {
    return ExtensionsTime::GetStringTimeFormat(seconds);
}

void OfferContent::ShowPrices() {
    // This may run some time after Run, when the shop reports that it is initialized.
    if (!_offerConfig || !_shopService) return;
    const double price = _shopService->GetRealPriceDecimal(_offerConfig->GetProductId());
    const std::string sign = _shopService->GetCurrencySignWithAsterisk();
    // A bonus of 0 sends the real price through the same rounding as the old one, so both labels
    // are formatted alike: 4.99 gives 499 cents and "4.99".
    if (Text* t = _actualPriceText.Get()) t->SetText(FormatPrice(sign, OldPriceCents(price, 0)));
    if (Text* t = _oldPriceText.Get())
        t->SetText(FormatPrice(sign, OldPriceCents(price, _offerConfig->BonusPercents)));
}

int64_t OfferContent::OldPriceCents(double price, int bonusPercents) {
    // Written as a negated comparison so that NaN is refused along with zero and negative prices.
    // The upper bound keeps the product below within 64 bits: 1e9 is 1e15 millionths, which leaves
    // room for a factor of about 9200.
    if (!(price > 0) || price > 1e9) return 0;
    // In millionths the store's decimal price is exact; the rest is integer arithmetic.
    const long long micros = std::llround(price * 1e6);
    // For 4.99 and a bonus of 50 this is 4990000 × 150 = 748500000. One cent is 1000000 of these
    // units, so the division gives 748 cents and a rest of 500000.
    const long long numerator = micros * (100 + bonusPercents);  // hundred-millionths
    constexpr long long perCent = 1000000;
    long long cents = numerator / perCent;
    const long long rest = numerator % perCent;
    // Comparing twice the rest with the divisor finds the half without fractions. 748 with a rest
    // of 500000 is a tie and stays, being even; 1.01 with a bonus of 50 gives 151 with the same
    // rest and goes up to 152.
    if (rest * 2 > perCent || (rest * 2 == perCent && cents % 2 != 0)) ++cents;
    // A bonus below -100 would make the result negative; it is shown as zero.
    return cents < 0 ? 0 : cents;
}

std::string OfferContent::FormatPrice(const std::string& signWithAsterisk, int64_t cents) {
    char number[40];
    // The remainder is padded to two digits, so 405 cents become "4.05" and not "4.5". This relies
    // on cents not being negative, which OldPriceCents ensures.
    std::snprintf(number, sizeof number, "%lld.%02lld", static_cast<long long>(cents / 100),
                  static_cast<long long>(cents % 100));
    std::string text = signWithAsterisk;
    const size_t star = text.find('*');
    // A sign without an asterisk is put in front: "$" and 499 give "$4.99". Otherwise the number
    // takes the place of the first asterisk, so "*€" gives "4.99€".
    if (star == std::string::npos) return text + number;
    return text.replace(star, 1, number);
}

// ---- the kinds ----

void CurrencyOfferContent::Run(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) {
    // The base receives a copy of the shared pointer, because the config is still needed here for
    // the goods.
    OfferContent::Run(offerConfig, timeActivated);
    // The cast gives null for a null config or one of another kind; the common part has then been
    // handled, and the goods' labels keep their empty text.
    const auto* config = dynamic_cast<const CurrencyOfferConfig*>(offerConfig.get());
    if (!config) return;
    if (Text* t = _countRubiesText.Get()) t->SetText(Count(config->CountRubies));
    if (Text* t = _countPentaText.Get()) t->SetText(Count(config->CountPenta));
    if (Text* t = _countTicketAdsText.Get()) t->SetText(Count(config->CountTicketAds));
}

void ItemPvpOfferContent::Run(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) {
    OfferContent::Run(offerConfig, timeActivated);
    const auto* config = dynamic_cast<const PvpItemsOfferConfig*>(offerConfig.get());
    if (!config) return;
    // A count of zero is still written, as "x0"; no tile is hidden for it.
    if (Text* t = _countFlaskText.Get()) t->SetText(Count(config->CountFlaskMana));
    if (Text* t = _countTotemDefenseText.Get()) t->SetText(Count(config->CountDefenseTotem));
    if (Text* t = _countTotemDamageText.Get()) t->SetText(Count(config->CountDamageTotem));
    if (Text* t = _countTotemHealthText.Get()) t->SetText(Count(config->CountHealthTotem));
}

void MemonsOfferContent::InjectFrom(Container& container) {
    OfferContent::InjectFrom(container);
    Construct(container.Resolve<IMemonsFactoryService>());
}

void MemonsOfferContent::Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService) {
    _memonsFactoryService = std::move(memonsFactoryService);
}

// Pictures already destroyed are left out, so after Run the list can be shorter than the row, and
// an index in it need not be the slot's index.
std::vector<Image*> MemonsOfferContent::MemonsImages() const {
    std::vector<Image*> images;
    for (const auto& image : _memonsImages)
        if (Image* i = image.Get()) images.push_back(i);
    return images;
}

void MemonsOfferContent::Run(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) {
    OfferContent::Run(offerConfig, timeActivated);
    const auto* config = dynamic_cast<const MemonsOfferConfig*>(offerConfig.get());
    // Without this trigger type or the factory, the six template pictures stay as they were built.
    if (!config || config->TypeTrigger != MemonsOfferTriggerType::After10_Memons || !_memonsFactoryService)
        return;
    for (size_t i = 0; i < _memonsImages.size(); ++i) {
        Image* image = _memonsImages[i].Get();
        if (!image) continue;
        // The config lists fewer memons than the template has pictures, so this slot is surplus.
        // If the picture has no parent, the picture itself is destroyed.
        if (i >= config->MemonDatas.size()) {
            // the tile the picture sits on goes with it
            Transform* tile = image->transform().Parent();
            Destroy(tile ? &tile->GetGameObject() : &image->gameObject());
            continue;
        }
        // the listed memons stand centred in the row
        const float shown = static_cast<float>(std::min(_memonsImages.size(), config->MemonDatas.size()));
        // Slots are 146 apart, and the offset is counted from the middle of those shown. With four
        // memons the middle is 1.5, so the tiles stand at -219, -73, 73 and 219; with six the
        // first stands at -365, where the template put it.
        if (Transform* tile = image->transform().Parent())
            if (auto* rect = tile->GetGameObject().GetComponent<RectTransform>())
                rect->SetAnchoredPosition({(static_cast<float>(i) - (shown - 1) / 2) * 146.0f, 170});
        const MemonData& memon = config->MemonDatas[i];
        const std::string sprite =
            _memonsFactoryService->GetMemonImageByNumber(memon.Number, memon.NumberTier);
        // An empty name means there is no picture to set, so the template's placeholder stays.
        if (!sprite.empty()) image->SetSprite(sprite);
        if (auto* idle = image->gameObject().GetComponent<CombaterAnimation>()) {
            // the animation keeps the scale it starts from: leave that to its own start
            idle->_startAnim = true;
            // An animation that is not playing yet just gets the flag set above; one that is
            // playing is started from here.
            if (idle->Playing()) idle->StartAnim();
        }
    }
}

void SixCharactersOfferContent::Run(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) {
    OfferContent::Run(offerConfig, timeActivated);
    // The config serves here just to confirm the kind; the card counts come from the shop.
    if (!dynamic_cast<const CharactersOfferConfig*>(offerConfig.get())) return;
    // The three bosses are fixed and must match the pictures laid out in the Characters template.
    if (Text* t = _nokiCountCards.Get()) t->SetText(Count(_shopService->GetPriceBoss(TypeBoss::Noki)));
    if (Text* t = _maraCountCards.Get()) t->SetText(Count(_shopService->GetPriceBoss(TypeBoss::Mara)));
    if (Text* t = _masonCountCards.Get()) t->SetText(Count(_shopService->GetPriceBoss(TypeBoss::Mason)));
}

// ---- talents ----

void OfferTalentButton::Construct(std::shared_ptr<ITalentService> talentService,
                                  std::shared_ptr<ITranslateService> translateService) {
    _talentService = std::move(talentService);
    _translateService = std::move(translateService);
}

void OfferTalentButton::Run(int numberTalent) {
    if (!_talentService) return;
    // The talent's data and the talent itself are looked up separately, so a missing one leaves
    // just its own part of the tile unfilled.
    const TalentData* data = _talentService->GetTalentData(numberTalent);
    if (ITalent* talent = _talentService->GetTalent(numberTalent); talent && _translateService)
        if (Text* t = _descriptionText.Get())
            t->SetText(_translateService->GetTranslate(talent->GetTranslateObjectData()));
    if (data) {
        char value[32];
        // The %g format drops needless zeros: 5.0 is shown as "+5" and 2.5 as "+2.5".
        std::snprintf(value, sizeof value, "+%g", static_cast<double>(data->Value));
        if (Text* t = _countValueTalentRibbon.Get()) t->SetText(value);
        // An empty sprite name keeps the picture the template gave.
        if (Image* i = _ribbonImage.Get(); i && !data->SpriteRibbon.empty()) i->SetSprite(data->SpriteRibbon);
        if (Image* i = _talentIcon.Get(); i && !data->IconTalent.empty()) i->SetSprite(data->IconTalent);
    }
    // Run may be called again with another number; _bound keeps a second call from subscribing the
    // click twice, which would handle one tap two times.
    if (Button* b = _button.Get(); b && !_bound) {
        _bound = true;
        AddSubscription(b->OnClick.Subscribe([this] { OnClickButton(); }));
    }
}

void OfferTalentButton::OnClickButton() {
    GameObject* popup = _descriptionWindow.Get();
    if (!popup) return;
    popup->SetActive(true);
    // The popup may be destroyed during the wait, for example with its tile, so the timer holds a
    // Ref and tests it instead of a bare pointer.
    Ref<GameObject> hide(popup);
    AddSubscription(Rx::Timer(DescriptionSeconds, TimeKind::Real).Subscribe([hide](const int64_t&) {
        if (GameObject* p = hide.Get()) p->SetActive(false);
    }));
}

void TalentOfferContent::InjectFrom(Container& container) {
    // The base must go first: Construct passes _translateService on to the buttons, and before the
    // base injection it would still be null.
    OfferContent::InjectFrom(container);
    Construct(container.Resolve<ITalentService>());
}

void TalentOfferContent::Construct(std::shared_ptr<ITalentService> talentService) {
    _talentService = std::move(talentService);
    // The buttons are not injected themselves; they get their services here, and without this
    // their Run returns at once.
    for (const auto& button : _buttonTalentsGroup)
        if (OfferTalentButton* b = button.Get()) b->Construct(_talentService, _translateService);
}

std::vector<OfferTalentButton*> TalentOfferContent::Buttons() const {
    std::vector<OfferTalentButton*> buttons;
    for (const auto& button : _buttonTalentsGroup)
        if (OfferTalentButton* b = button.Get()) buttons.push_back(b);
    return buttons;
}

void TalentOfferContent::Run(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) {
    OfferContent::Run(offerConfig, timeActivated);
    if (!dynamic_cast<const FirstTalentsOfferConfig*>(offerConfig.get()) || !_talentService) return;
    // The service may return fewer numbers than asked for, so the loop below compares against the
    // size of the result. With three numbers, the first three tiles are filled and the last two
    // destroyed; the remaining tiles keep their places.
    const std::vector<int> numbers =
        _talentService->GetNumbersFirstNotBoughtTalent(FirstTalentsOfferConfig::CountTalents);
    for (size_t i = 0; i < _buttonTalentsGroup.size(); ++i) {
        OfferTalentButton* button = _buttonTalentsGroup[i].Get();
        if (!button) continue;
        if (i < numbers.size())
            button->Run(numbers[i]);
        else
            Destroy(&button->gameObject());
    }
}

// ---- templates ----

struct OfferContentTemplates {
    // The builders in this struct are friends of the contents and buttons, which lets them set the
    // private references. The component is added first because BuildBase writes the common
    // references into it.
    static void Currency(GameObject& root) {
        auto& c = root.AddComponent<CurrencyOfferContent>();
        OfferContent::BuildBase(root, c);
        // Tiles 220 wide at steps of 250 leave gaps of 30, with the middle one at the centre.
        c._countRubiesText = &GoodsTile(root, "Rubies", "icon_rubies", -250, 220);
        c._countPentaText = &GoodsTile(root, "Penta", "icon_attempt", 0, 220);
        c._countTicketAdsText = &GoodsTile(root, "TicketAds", "icon_skip_ads", 250, 220);
    }
    static void PvpItems(GameObject& root) {
        auto& c = root.AddComponent<ItemPvpOfferContent>();
        OfferContent::BuildBase(root, c);
        // Four tiles of the default width 190 at steps of 210 leave gaps of 20 and lie evenly
        // about the centre.
        c._countFlaskText = &GoodsTile(root, "Flask", "mana_flask", -315);
        c._countTotemDefenseText = &GoodsTile(root, "TotemDefense", "TotemDefense", -105);
        c._countTotemDamageText = &GoodsTile(root, "TotemDamage", "TotemDamage", 105);
        c._countTotemHealthText = &GoodsTile(root, "TotemHealth", "TotemHealth", 315);
    }
    static void Memons(GameObject& root) {
        auto& c = root.AddComponent<MemonsOfferContent>();
        OfferContent::BuildBase(root, c);
        for (int i = 0; i < 6; ++i) {
            // Six tiles of 136 at steps of 146 reach from -433 to 433, inside the content's width
            // of 900. Run uses the same step when it centres a shorter row, so the two must change
            // together.
            auto& tile = UIBuilder::Panel(root, "Memon" + std::to_string(i + 1),
                                          {-365.0f + static_cast<float>(i) * 146.0f, 170}, {136, 200});
            auto& image = UIBuilder::Icon(tile, "Image", "memon", {0, 0}, {120, 120});
            image.gameObject().AddComponent<CombaterAnimation>();
            // Added from left to right; Run takes the index in this list as the slot and as the
            // index into MemonDatas.
            c._memonsImages.emplace_back(&image);
        }
    }
    static void Characters(GameObject& root) {
        auto& c = root.AddComponent<SixCharactersOfferContent>();
        OfferContent::BuildBase(root, c);
        const char* survivalists[] = {"survivalist_jay", "survivalist_boogie", "survivalist_penny"};
        for (int i = 0; i < 3; ++i) {
            // The survivalists take -365, -219 and -73; the bosses below continue the same grid at
            // 73, 219 and 365.
            auto& tile = UIBuilder::Panel(root, std::string("Survivalist") + std::to_string(i + 1),
                                          {-365.0f + static_cast<float>(i) * 146.0f, 170}, {136, 220});
            UIBuilder::Icon(tile, "Icon", survivalists[i], {0, 10}, {120, 120});
        }
        const char* bosses[] = {"boss_noki", "boss_mara", "boss_mason"};
        // Points at the references in the same order as the bosses array, so that one index picks
        // the picture and the label it belongs to. Changing the order of one without the other
        // would put counts under the wrong boss.
        Ref<Text>* counts[] = {&c._nokiCountCards, &c._maraCountCards, &c._masonCountCards};
        for (int i = 0; i < 3; ++i) {
            auto& tile = UIBuilder::Panel(root, std::string("Boss") + std::to_string(i + 1),
                                          {73.0f + static_cast<float>(i) * 146.0f, 170}, {136, 220});
            UIBuilder::Icon(tile, "Icon", bosses[i], {0, 30}, {110, 110});
            UIBuilder::Icon(tile, "IconCards", "icon_cards_boss", {-36, -66}, {48, 48});
            auto& count = UIBuilder::Label(tile, "CountCards", "", 36, {18, -66}, {90, 50});
            count.SetBold(true);
            *counts[i] = &count;
        }
    }
    static void Talents(GameObject& root) {
        auto& c = root.AddComponent<TalentOfferContent>();
        OfferContent::BuildBase(root, c);
        for (int i = 0; i < FirstTalentsOfferConfig::CountTalents; ++i) {
            // The start and step centre exactly five tiles, from -340 to 340; another CountTalents
            // would need new numbers here.
            const float x = -340.0f + static_cast<float>(i) * 170.0f;
            auto& tile = root.AddChild("ButtonTalent" + std::to_string(i + 1));
            UIBuilder::Place(tile, {x, 170}, {156, 220});
            tile.AddComponent<Image>("ui_panel", UIBuilder::PanelEdge);
            auto& button = tile.AddComponent<OfferTalentButton>();
            button._button = &tile.AddComponent<Button>();
            button._talentIcon = &UIBuilder::Icon(tile, "IconTalent", "menu_talents", {0, 24}, {120, 120});
            auto& ribbon = UIBuilder::Icon(tile, "Ribbon", "ui_panel", {0, -72}, {146, 56});
            ribbon.SetColor(UIBuilder::CloseColor);
            button._ribbonImage = &ribbon;
            auto& value = UIBuilder::Label(ribbon.gameObject(), "CountValue", "", 34, {0, 0}, {140, 52});
            value.SetBold(true);
            button._countValueTalentRibbon = &value;
            // The popup is a child of its tile, placed above it, so it goes away when Run destroys
            // a surplus tile.
            auto& popup = UIBuilder::Panel(tile, "DescriptionWindow", {0, 230}, {420, 160});
            button._descriptionText = &UIBuilder::Label(popup, "DescriptionText", "", 30, {0, 0}, {400, 150});
            // Hidden from the start; OnClickButton shows it and its timer hides it again.
            popup.SetActive(false);
            button._descriptionWindow = &popup;
            c._buttonTalentsGroup.emplace_back(&button);
        }
    }
};

namespace {
// These constants are constructed during static initialization, so the pairing of a TemplatePath
// with its builder needs no call from elsewhere in the code. A new kind of content needs its own
// entry here.
const TemplateRegistration kCurrency{CurrencyOfferContent::TemplatePath, OfferContentTemplates::Currency};
const TemplateRegistration kPvpItems{ItemPvpOfferContent::TemplatePath, OfferContentTemplates::PvpItems};
const TemplateRegistration kMemons{MemonsOfferContent::TemplatePath, OfferContentTemplates::Memons};
const TemplateRegistration kCharacters{SixCharactersOfferContent::TemplatePath,
                                       OfferContentTemplates::Characters};
const TemplateRegistration kTalents{TalentOfferContent::TemplatePath, OfferContentTemplates::Talents};
}  // namespace

}  // namespace nk
