#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class GameObject;
class IGlobalTimeService;
class IMemonsFactoryService;
class IOffersService;
class IShopService;
class ITalentService;
class ITranslateService;
class Image;
class OfferConfig;
class Text;

// What every offer content shows: the description, the countdown, the old and the real price and
// the buy button. The kinds add their goods.
class OfferContent : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void ConstructBase(std::shared_ptr<ITranslateService> translateService,
                       std::shared_ptr<IGlobalTimeService> globalTimeService,
                       std::shared_ptr<IShopService> shopService,
                       std::shared_ptr<IOffersService> offersService);

    virtual void Run(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated);
    std::string GetTitleNameText() const;
    // Starts the purchase, unless the offer is no longer on sale or a purchase is running.
    void Buy();

    // Raised at every timer tick once the time is over.
    Event<> TimeOver;
    // Raised when the purchase was granted while this content lives.
    Event<> OfferPurchase;

    // "hh:mm:ss"; hours wrap at 24 and a negative time shows without its sign.
    static std::string FormatRemaining(int64_t seconds);
    // In hundredths: price × (bonus / 100 + 1), halves to the even hundredth.
    static int64_t OldPriceCents(double price, int bonusPercents);
    // The cents written with a point and two decimals in the currency pattern ("$*", "*€").
    static std::string FormatPrice(const std::string& signWithAsterisk, int64_t cents);

    const OfferConfig* Config() const { return _offerConfig.get(); }
    Text* DescriptionText() const { return _descriptionOffer.Get(); }
    Text* TimerText() const { return _timerText.Get(); }
    Text* ActualPriceText() const { return _actualPriceText.Get(); }
    Text* OldPriceText() const { return _oldPriceText.Get(); }
    Button* BuyButton() const { return _buttonBuy.Get(); }

    // Builds the common parts of a content template under root; the goods go above.
    static void BuildBase(GameObject& root, OfferContent& content);
    static constexpr float Width = 900;
    static constexpr float Height = 640;

protected:
    std::shared_ptr<ITranslateService> _translateService;
    std::shared_ptr<IGlobalTimeService> _globalTimeService;
    std::shared_ptr<IShopService> _shopService;
    std::shared_ptr<IOffersService> _offersService;
    std::shared_ptr<OfferConfig> _offerConfig;

private:
    void Tick();
    void ShowPrices();

    Ref<Text> _descriptionOffer;
    Ref<Text> _timerText;
    Ref<Text> _actualPriceText;
    Ref<Text> _oldPriceText;
    Ref<Button> _buttonBuy;
    int64_t _endTime = 0;
    bool _running = false;
};

class CurrencyOfferContent final : public OfferContent {
public:
    static constexpr const char* TemplatePath = "OfferContentCurrency";
    void Run(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) override;
    Text* CountRubiesText() const { return _countRubiesText.Get(); }
    Text* CountPentaText() const { return _countPentaText.Get(); }
    Text* CountTicketAdsText() const { return _countTicketAdsText.Get(); }

private:
    friend struct OfferContentTemplates;
    Ref<Text> _countRubiesText;
    Ref<Text> _countPentaText;
    Ref<Text> _countTicketAdsText;
};

class ItemPvpOfferContent final : public OfferContent {
public:
    static constexpr const char* TemplatePath = "OfferContentPvpItems";
    void Run(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) override;
    Text* CountFlaskText() const { return _countFlaskText.Get(); }

private:
    friend struct OfferContentTemplates;
    Ref<Text> _countFlaskText;
    Ref<Text> _countTotemDefenseText;
    Ref<Text> _countTotemDamageText;
    Ref<Text> _countTotemHealthText;
};

class MemonsOfferContent final : public OfferContent {
public:
    static constexpr const char* TemplatePath = "OfferContentMemons";
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService);
    void Run(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) override;
    std::vector<Image*> MemonsImages() const;

private:
    friend struct OfferContentTemplates;
    std::vector<Ref<Image>> _memonsImages;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
};

class SixCharactersOfferContent final : public OfferContent {
public:
    static constexpr const char* TemplatePath = "OfferContentCharacters";
    void Run(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) override;
    Text* NokiCountCards() const { return _nokiCountCards.Get(); }

private:
    friend struct OfferContentTemplates;
    Ref<Text> _nokiCountCards;
    Ref<Text> _maraCountCards;
    Ref<Text> _masonCountCards;
};

// A talent the talent offer would grant: its icon and value; a tap shows its description a while.
class OfferTalentButton final : public Component {
public:
    static constexpr double DescriptionSeconds = 3.0;
    void Construct(std::shared_ptr<ITalentService> talentService,
                   std::shared_ptr<ITranslateService> translateService);
    void Run(int numberTalent);
    void OnClickButton();
    GameObject* DescriptionWindow() const { return _descriptionWindow.Get(); }
    Text* RibbonText() const { return _countValueTalentRibbon.Get(); }
    Button* GetButton() const { return _button.Get(); }

private:
    friend struct OfferContentTemplates;
    Ref<GameObject> _descriptionWindow;
    Ref<Text> _descriptionText;
    Ref<Image> _ribbonImage;
    Ref<Text> _countValueTalentRibbon;
    Ref<Image> _talentIcon;
    Ref<Button> _button;
    std::shared_ptr<ITalentService> _talentService;
    std::shared_ptr<ITranslateService> _translateService;
    bool _bound = false;
};

class TalentOfferContent final : public OfferContent {
public:
    static constexpr const char* TemplatePath = "OfferContentTalents";
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITalentService> talentService);
    void Run(std::shared_ptr<OfferConfig> offerConfig, int64_t timeActivated) override;
    std::vector<OfferTalentButton*> Buttons() const;

private:
    friend struct OfferContentTemplates;
    std::vector<Ref<OfferTalentButton>> _buttonTalentsGroup;
    std::shared_ptr<ITalentService> _talentService;
};

}  // namespace nk
