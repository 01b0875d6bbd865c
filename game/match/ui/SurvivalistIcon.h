#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Sequence.h"

namespace nk {

class Button;
class GameCoreCamera;
class GameObject;
class Image;
class IStaticDataService;
class Survivalist;

// A survivalist's portrait in the HUD: it pulses red while its door is attacked, shows a mark once
// the survivalist is killed, and a tap brings the camera to a survivalist lying in bed.
class SurvivalistIcon final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "GamePlay/UI/SurvivalistIconGC";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStaticDataService> staticDataService);

    void Run(Survivalist& survivalist, GameCoreCamera* gameCoreCamera);
    void OnClickIcon();
    void OnDoorAttacked(bool attacked);
    void StartFadeLoopRed();
    void StopFadeLoopRed();

    bool IsPulsing() const { return seqOnLoopRed.IsActive(); }
    bool IsKilledShown() const;
    bool IsMineShown() const;
    Image* GetIcon() const { return Icon.Get(); }
    Image* GetFadedRed() const { return FadedRed.Get(); }
    Survivalist* GetSurvivalist() const { return _survivalist.Get(); }

    void OnDestroy() override;

private:
    Ref<Image> Icon;
    Ref<Image> FadedRed;
    Ref<GameObject> KilledIcon;
    Ref<GameObject> MineSurvivalist;
    Ref<nk::Button> Button;
    Ref<Survivalist> _survivalist;
    Sequence seqOnLoopRed;
    Subscription _subDoorAttacked;
    Subscription _subSurvivalistKilled;
    Ref<GameCoreCamera> _gameCoreCamera;
    std::shared_ptr<IStaticDataService> _staticDataService;
    static const TemplateRegistration _template;
};

}  // namespace nk
