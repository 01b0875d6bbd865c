/*
 * Declares the window that offers a tapped gift, free or for an ad; injection supplies the
 * services, Run the gift, and the click methods need both.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/data/FlyingGiftData.h"

namespace nk {

class Button;
class GameObject;
class IAdsService;
class IGameCoreService;
class IStatsService;
class IUIFactoryService;
class Text;
class WindowBase;

// A tapped gift: take it now, or after an ad for an ad gift. Closed any other way, it is lost.
class FlyingGiftWindow final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "FlyingGiftWindow";

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IStatsService> statsService, std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<IGameCoreService> gameCoreService, std::shared_ptr<IAdsService> adsService);

    void Run(const FlyingGiftData& flyingGiftData);
    // Does nothing while the window is closing or without an available ad, so the offer is not
    // used up in the second case.
    void OnClickButtonAds();
    void OnClickButtonFree();

    Button* GetButton() const { return _button.Get(); }
    bool IsAdsIconShown() const;

private:
    // Also true when the window base is gone, so a false result means _windowBase can be used.
    bool IsClosing() const;

    Ref<GameObject> _adsIcon;
    Ref<Button> _button;
    Ref<WindowBase> _windowBase;
    Ref<Text> _textCount;
    Ref<GameObject> _iconCoin;
    Ref<GameObject> _iconEnergy;
    // The copy made by Run; its IsAds flag decides which click method the button calls.
    FlyingGiftData _flyingGiftData;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<IGameCoreService> _gameCoreService;
    std::shared_ptr<IAdsService> _adsService;
    static const TemplateRegistration _template;
};

}  // namespace nk
