#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/sdk/StoreSdk.h"
#include "engine/ui/Canvas.h"
#include "game/data/IStatsService.h"
#include "game/data/LoadSaveService.h"
#include "game/data/SystemLanguage.h"
#include "game/economy/IShopService.h"
#include "game/economy/ShopService.h"
#include "game/online/MyPurchaseManager.h"
#include "game/ui/IUIFactoryService.h"
#include "support/GameApp.h"

namespace nk::shop_test {

// The real game booted headless on a fresh save, its store stand-in in the test's hands.
class ShopGame {
public:
    ShopGame()
        : app(std::make_unique<GameApp>()),
          stats(app->Resolve<IStatsService>()),
          save(app->Resolve<LoadSaveService>()),
          shop(app->Resolve<IShopService>()),
          sdk(app->GetEngine().Local<StoreSdk>()),
          purchases(MyPurchaseManager::Of(app->GetEngine())) {
        save->UserData().LangId = static_cast<int>(SystemLanguage::English);
    }
    ~ShopGame() {
        stats.reset();
        save.reset();
        shop.reset();
        app.reset();
    }
    ShopGame(const ShopGame&) = delete;
    ShopGame& operator=(const ShopGame&) = delete;

    void Advance(double seconds) { app->Harness().Advance(seconds); }
    // Long enough for the store to answer an initialisation or a purchase.
    void WaitStore() { Advance(sdk.PurchaseSeconds() + 0.1); }
    void Tap(GameObject& object) {
        auto point = ScriptDriver::CenterOf(object);
        ASSERT_TRUE(point) << object.Path();
        ScriptDriver::TapAt(app->GetEngine(), *point);
    }
    // An empty scene with only the UI root and its layers.
    void LoadUIRoot() {
        static const SceneRegistration scene{"ShopUIScene", [] { Canvas::CreateRoot(); }};
        app->Harness().LoadScene("ShopUIScene");
    }
    int Rubies() const { return stats->CountRubies(); }

    std::unique_ptr<GameApp> app;
    std::shared_ptr<IStatsService> stats;
    std::shared_ptr<LoadSaveService> save;
    std::shared_ptr<IShopService> shop;
    StoreSdk& sdk;
    MyPurchaseManager& purchases;
};

}  // namespace nk::shop_test
