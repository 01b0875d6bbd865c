#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Text.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/ITranslateService.h"
#include "game/data/UserData.h"
#include "tests/game/economy/clocked_game.h"

namespace nk::menu_test {

// The real game booted headless in English on a fresh save, the network clock in the test's
// hands (offline until Connect), and the menu scene open.
class MenuGame : public economy_test::ClockedGame {
public:
    // 2025-03-10 12:00:00 UTC
    static constexpr int64_t kServerUnix = 1741608000;

    explicit MenuGame(bool online = false) : ClockedGame(kServerUnix, online, 0) {
        DeviceLanguage::SetOverride(SystemLanguage::English);
        app->Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
    }
    ~MenuGame() { DeviceLanguage::SetOverride(std::nullopt); }

    void OpenMenu() {
        app->Harness().LoadScene("Menu");
        Frames(2);
    }
    GameObject& Find(const std::string& path) { return app->Harness().Find(path); }
    GameObject* TryFind(const std::string& path) { return app->Harness().TryFind(path); }
    void Tap(const std::string& path) { ClockedGame::Tap(Find(path)); }
    std::string Label(const std::string& path) {
        auto* text = Find(path).GetComponent<Text>();
        return text ? text->PlainText() : std::string("<no text>");
    }
    // An open object (not going) of that name anywhere under the UI root.
    GameObject* Opened(const std::string& name) {
        GameObject* root = GameObject::FindWithTag("RootUI");
        return root ? Search(root->transform(), name) : nullptr;
    }
    static GameObject* Search(Transform& parent, const std::string& name) {
        for (int i = 0; i < parent.ChildCount(); ++i) {
            GameObject& child = parent.GetChild(i)->GetGameObject();
            if (child.IsDestroyPending() || !child.ActiveInHierarchy()) continue;
            if (child.Name() == name) return &child;
            if (GameObject* found = Search(child.transform(), name)) return found;
        }
        return nullptr;
    }
    std::string Scene() { return app->GetEngine().ActiveSceneName(); }
};

}  // namespace nk::menu_test
