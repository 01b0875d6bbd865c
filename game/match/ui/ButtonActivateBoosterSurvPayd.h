#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/TimerQueue.h"
#include "engine/tween/Sequence.h"

namespace nk {

class Button;
class GameObject;
class IAdapterAnalyticsService;
class IStatsService;
class IUIFactoryService;
class Image;
class Survivalist;
class Text;
class Timer;

enum class BoosterSurvPaidType { DemonPatron = 0, Vampirism = 1 };

struct BoosterSurvPaidData {
    std::string Icon;
    float Duration = 20;
    float Cooldown = 120;
    int PriceRubies = 20;
    int NameIdTranslate = 1;
    int DescriptionIdTranslate = 1;
};

// One of the player's two paid survivalist boosters: the first start of a night is paid by an ad,
// every later one by rubies; after a start it works for Duration and cools down for Cooldown.
class ButtonActivateBoosterSurvPayd final : public Component, public Injectable {
public:
    static constexpr const char* VampirismTemplatePath = "GamePlay/UI/BoosterPaidVampirismButton";
    static constexpr const char* DemonPatronTemplatePath = "GamePlay/UI/BoosterPaidDemonPatronButton";
    static constexpr int VampirismNameId = 229;
    static constexpr int VampirismDescriptionId = 230;
    static constexpr int DemonPatronNameId = 231;
    static constexpr int DemonPatronDescriptionId = 232;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStatsService> statsService, std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService);
    void Run(Survivalist& survivalist);

    void OnClickButton();
    // The confirmation's action: it checks again, as the rubies may have gone since the click.
    void ActivateBooster();

    BoosterSurvPaidType Type() const { return _type; }
    const BoosterSurvPaidData& Data() const { return _boosterSurvPaidData; }
    bool IsReady() const { return _isReady; }
    int CountActivate() const { return _countActivate; }
    Button* GetButton() const { return _button.Get(); }
    Image* FillButton() const { return _fillButton.Get(); }
    GameObject* IconAds() const;
    GameObject* PriceRubiesPanel() const;
    GameObject* PricePanels() const;
    Text* CountPriceText() const { return _countPriceText.Get(); }
    nk::Timer* GetTimer() const { return _timer.Get(); }

    void OnDestroy() override;

private:
    static void BuildTemplate(GameObject& root, BoosterSurvPaidType type, float bottom, const std::string& icon,
                              int idName, int idDescription);
    void UpdatePricePanel();
    // One line of the night record: what the button did, with the balance and the price.
    void Record(const char* event, const char* how) const;
    void ShowWindowBooster();
    void StartActionBooster(float duration, float cooldown);
    void BoosterAct();

    Ref<Button> _button;
    Ref<Image> _fillButton;
    Ref<nk::Timer> _timer;
    BoosterSurvPaidType _type = BoosterSurvPaidType::Vampirism;
    Ref<GameObject> _pricePanels;
    Ref<GameObject> _iconAds;
    Ref<GameObject> _priceRubiesPanel;
    Ref<Text> _countPriceText;
    int _numberIdName = 1;
    int _numberIdDescription = 1;
    BoosterSurvPaidData _boosterSurvPaidData;
    Ref<Survivalist> _survivalist;
    bool _isReady = true;
    Sequence seq;
    int _countActivate = 0;
    std::shared_ptr<TimerQueue::Entry> _timerStart;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
    static const TemplateRegistration _template0;
    static const TemplateRegistration _template1;
};

}  // namespace nk
