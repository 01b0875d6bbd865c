#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/sdk/StoreSdk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/SystemLanguage.h"
#include "game/economy/IOffersService.h"
#include "game/economy/IShopService.h"
#include "game/economy/OfferConfig.h"
#include "game/economy/OfferContent.h"
#include "game/economy/OfferViewWrapper.h"
#include "game/economy/OffersService.h"
#include "game/ui/IUIFactoryService.h"
#include "tests/game/economy/clocked_game.h"

namespace nk::offers_test {

inline constexpr int64_t kStartUnix = 1767225600;  // 2026-01-01 00:00 UTC

// The real game on a fresh save, online, its network clock and its store in the test's hands,
// with an empty UI root for the offer windows.
class OffersGame : public economy_test::ClockedGame {
public:
    OffersGame()
        : ClockedGame(kStartUnix, true, 0),
          offers(app->Resolve<OffersService>()),
          shop(app->Resolve<IShopService>()),
          sdk(app->GetEngine().Local<StoreSdk>()) {
        save->UserData().LangId = static_cast<int>(SystemLanguage::English);
        static const SceneRegistration scene{"OffersUIScene", [] { Canvas::CreateRoot(); }};
        app->Harness().LoadScene("OffersUIScene");
        Connect(kStartUnix);
        WaitStore();
    }
    ~OffersGame() {
        offers.reset();
        shop.reset();
    }

    // Long enough for the store to answer an initialisation or a purchase.
    void WaitStore() { Advance(sdk.PurchaseSeconds() + 0.1); }
    OffersGroupUserData& Group() { return save->UserData().OffersGroupUserData; }
    const OfferUserData* Record(const std::string& id) { return Group().GetOfferData(id); }
    // Seconds on the offers' clock for a network time in Unix seconds.
    int64_t TotalAt(int64_t unix) const {
        return unix + (clock->GetCurrentTotalSeconds() - clock->GetServerTimeUtcSeconds());
    }
    // Sets the network clock so that the offers' clock reads total.
    void SetTotal(int64_t total) {
        const int64_t offset = clock->GetCurrentTotalSeconds() - clock->GetServerTimeUtcSeconds();
        Connect(total - offset);
    }
    std::vector<OfferViewWrapper*> Frames(OfferViewWrapperType type) {
        std::vector<OfferViewWrapper*> found;
        for (auto* frame : GameObject::FindObjectsOfType<OfferViewWrapper>())
            if (frame->Type() == type) found.push_back(frame);
        return found;
    }
    OfferViewWrapper* OpenWindow() {
        auto windows = Frames(OfferViewWrapperType::Window);
        return windows.empty() ? nullptr : windows.back();
    }

    std::shared_ptr<OffersService> offers;
    std::shared_ptr<IShopService> shop;
    StoreSdk& sdk;
};

}  // namespace nk::offers_test
