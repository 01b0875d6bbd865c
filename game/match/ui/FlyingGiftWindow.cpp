/*
 * Offers a tapped gift and hands it out for free or by way of an ad. Run copies the gift and sets
 * up the icons, the amount and the button; a click then takes the free or the ad path by the
 * gift's IsAds flag. Both paths stop if the window is already closing, and otherwise close it
 * before passing the gift on. The free path collects at once and asks for the collected window,
 * while the ad path leaves the rest to the ads service.
 */
#include "game/match/ui/FlyingGiftWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/match/IGameCoreService.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kCollectId = 29;
}

const TemplateRegistration FlyingGiftWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<FlyingGiftWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        const Vector2 size{780, 720};
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);
        UIBuilder::Icon(panel, "IconGift", "flying_gift", {0, 200}, {200, 200});
        // The two currency icons lie on the same spot; Run shows one of them.
        window._iconCoin = &UIBuilder::Icon(panel, "IconCoin", "icon_coin", {-120, 10}, {90, 90}).gameObject();
        window._iconEnergy = &UIBuilder::Icon(panel, "IconEnergy", "icon_energy", {-120, 10}, {90, 90}).gameObject();
        auto& count = UIBuilder::Label(panel, "TextCount", "", 56, {60, 10}, {420, 100}, UIBuilder::TitleColor);
        count.SetBold(true);
        window._textCount = &count;
        auto& button = UIBuilder::TextButton(panel, "ButtonCollect", "", kCollectId, {0, -220}, {460, 130});
        window._adsIcon = &UIBuilder::Icon(button.gameObject(), "IconAds", "icon_ads", {-180, 0}, {80, 80}).gameObject();
        window._button = &button;
        auto& cross = UIBuilder::CloseButton(panel, size);
        Ref<FlyingGiftWindow> self(window);
        Ref<WindowBase> close(windowBase);
        window.AddSubscription(button.OnClick.Subscribe([self] {
            if (!self) return;
            // Read at click time, because Run fills in the gift after this handler is subscribed.
            if (self->_flyingGiftData.IsAds)
                self->OnClickButtonAds();
            else
                self->OnClickButtonFree();
        }));
        window.AddSubscription(cross.OnClick.Subscribe([close] {
            if (close) close->Close();  // the gift is lost
        }));
    }};

void FlyingGiftWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IStatsService>(), container.Resolve<IUIFactoryService>(),
              container.Resolve<IGameCoreService>(), container.Resolve<IAdsService>());
}

void FlyingGiftWindow::Construct(std::shared_ptr<IStatsService> statsService,
                                 std::shared_ptr<IUIFactoryService> uiFactoryService,
                                 std::shared_ptr<IGameCoreService> gameCoreService,
                                 std::shared_ptr<IAdsService> adsService) {
    _statsService = std::move(statsService);
    _uiFactoryService = std::move(uiFactoryService);
    _gameCoreService = std::move(gameCoreService);
    _adsService = std::move(adsService);
}

void FlyingGiftWindow::Run(const FlyingGiftData& flyingGiftData) {
    // Kept as a copy, since the click may come after the caller's object is gone.
    _flyingGiftData = flyingGiftData;
    if (GameObject* icon = _adsIcon.Get()) icon->SetActive(flyingGiftData.IsAds);
    // A gift of coins and energy takes the coin icon, as its type is not plain Energy.
    const bool energy = flyingGiftData.Type == TypeFlyingGift::Energy;
    if (GameObject* coin = _iconCoin.Get()) coin->SetActive(!energy);
    if (GameObject* blood = _iconEnergy.Get()) blood->SetActive(energy);
    // With Count 50 and CountSecondary 3 the label reads "50", or "50 + 3" when the type is
    // CoinsAndEnergy.
    std::string count = std::to_string(flyingGiftData.Count);
    if (flyingGiftData.Type == TypeFlyingGift::CoinsAndEnergy)
        count += " + " + std::to_string(flyingGiftData.CountSecondary);
    if (Text* text = _textCount.Get()) text->SetText(count);
    if (Button* button = _button.Get())
        button->SetInteractable(!flyingGiftData.IsAds || (_adsService && _adsService->IsAvailableAds()));
}

bool FlyingGiftWindow::IsClosing() const {
    WindowBase* window = _windowBase.Get();
    // A missing window counts as closing, which is what lets both click methods use _windowBase
    // without another test.
    return !window || window->IsClosing();
}

void FlyingGiftWindow::OnClickButtonAds() {
    // Asks about the ad again, since it may have gone since Run; the window then stays open.
    if (IsClosing() || !_adsService || !_adsService->IsAvailableAds()) return;
    _windowBase->Close();
    _adsService->ShowFlyingGiftAds(_flyingGiftData);
}

void FlyingGiftWindow::OnClickButtonFree() {
    // a second tap while the window fades out collects nothing more
    if (IsClosing()) return;
    _windowBase->Close();
    if (_gameCoreService) _gameCoreService->CollectFlyingGift(_flyingGiftData);
    if (_uiFactoryService) _uiFactoryService->CreateWindowCollectedFlyingGift(_flyingGiftData);
}

bool FlyingGiftWindow::IsAdsIconShown() const {
    GameObject* icon = _adsIcon.Get();
    return icon && icon->ActiveSelf();
}

}  // namespace nk
