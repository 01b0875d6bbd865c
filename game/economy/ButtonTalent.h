#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/economy/TalentData.h"

namespace nk {

class Button;
class GameObject;
class IStatsService;
class ITalentService;
class ITranslateService;
class IUIFactoryService;
class Image;
class Text;

// One node of a night's talent tree: the talent's icon and amount, a lock until it can be
// bought, a check mark once owned and a badge while it can be bought now. The night's first
// talent also carries the night's ribbon.
class ButtonTalent final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "TalentButton";
    static constexpr Vector2 Size{210, 210};

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITalentService> talentService, std::shared_ptr<IStatsService> statsService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);

    void Run(int numberTalent, int numberNight);
    void CheckAvailable();
    void SetMainTalent(int numberNight);
    void UpdateDisplay();
    void OnBoughtTalent();
    void UpdateLockIcon();
    void UpdateCheckmark();
    void OnClickButton();

    int NumberTalent() const { return _numberTalent; }
    int NumberNight() const { return _numberNight; }
    Button* GetButton() const { return _button.Get(); }
    GameObject* LockIcon() const;
    GameObject* CheckMark() const;
    GameObject* NotificationIcon() const;
    GameObject* RibbonTitle() const;
    Text* ValueText() const { return _textValueTalent.Get(); }
    Text* TitleRibbonText() const { return _titleRibbonText.Get(); }
    Image* Icon() const { return _imageIcon.Get(); }

private:
    void Init(int numberTalent, int numberNight);
    bool IsNightReached() const;
    bool IsPreviousOwned() const;

    Ref<Image> _imageIcon;
    Ref<GameObject> _imageLock;
    Ref<GameObject> _checkMark;
    Ref<Button> _button;
    Ref<Image> _imageRibbon;
    Ref<Text> _textValueTalent;
    Ref<GameObject> _notificationIcon;
    Ref<GameObject> _ribbonTitle;
    Ref<Text> _titleRibbonText;
    int _numberTalent = 0;
    int _numberNight = 0;
    bool _ran = false;
    TalentData _talent;
    bool _known = false;
    std::shared_ptr<ITalentService> _talentService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<ITranslateService> _translateService;  // the night's title
    static const TemplateRegistration _template;
};

// "+" and the amount as the table holds it: 10, 1.5.
std::string FormatTalentValue(float value);

}  // namespace nk
