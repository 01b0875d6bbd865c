#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Button;
class Door;
class IAdsService;
class IStaticDataService;
class IStatsService;
class Text;
class WindowBase;

// The offer to restore the player's fallen door, for rubies or after an ad; the night pauses
// while it is open and closing it lets the door break. Played unattended (--answer) it is
// answered as a tap would: declined, the door breaks; accepted, the ruby button when the player
// has enough, else the door breaks.
class RecoveryDoorWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "RecoveryDoorWindow";
    static constexpr int TitleTextId = 192;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStaticDataService> staticDataService, std::shared_ptr<IAdsService> adsService,
                   std::shared_ptr<IStatsService> statsService);

    void Run(Door& door);
    Door* GetDoor() const { return _door.Get(); }
    // Time runs again, the window closes and the door breaks.
    void CloseWithWreck();
    // Time runs again and the window closes; the door stays.
    void CloseWithoutWreck();

    void OnClickRubies();
    void OnClickAds();

    WindowBase* GetWindowBase() const { return _windowBase.Get(); }
    Button* ButtonRecoveryAds() const { return _buttonRecoveryAds.Get(); }
    Button* ButtonRecoveryRubies() const { return _buttonRecoveryRubies.Get(); }
    Text* TextPriceRubies() const { return _textPriceRubies.Get(); }

    void OnDestroy() override;

private:
    // Once the window has begun to close, its buttons do nothing more.
    bool IsClosing() const;
    void Answer(bool accept);

    Ref<Button> _buttonRecoveryAds;
    Ref<Button> _buttonRecoveryRubies;
    Ref<Text> _textPriceRubies;
    Ref<WindowBase> _windowBase;
    Ref<Door> _door;
    std::shared_ptr<IStaticDataService> _staticDataService;
    std::shared_ptr<IAdsService> _adsService;
    std::shared_ptr<IStatsService> _statsService;
    static const TemplateRegistration _template;
};

}  // namespace nk
