/*
 * Gives the factory window tests their fixture: stored memons and bottles are set up first, the
 * window is opened on them, and the cards are then found and worked with pointer input. Time has
 * two separate handles. Advance runs the engine's frames, while Now() reads the clock, which tests
 * move with AdvanceClock, so a test that expects a countdown on screen to change moves both.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection_support.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/ITranslateService.h"
#include "game/memons/BottleMemonWindow.h"
#include "game/memons/BottleMergeWindow.h"
#include "game/memons/MemonFactoryWindow.h"
#include "game/memons/MemonMergeWindow.h"
#include "game/memons/MemonTutorialHand.h"
#include "game/memons/NotReadyMergeWindow.h"
#include "game/memons/SendMemonWindow.h"
#include "game/memons/factory/FactoryCards.h"
#include "game/memons/factory/FactoryDialog.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {

// The factory window opened on the real game's services over an empty UI scene, with the clock in
// the test's hands. Cards are pressed and dragged with the driver's pointer, as a player would.
class FactoryTest : public CollectionTest {
protected:
    FactoryTest() {
        // The override is static and set before the service picks its language, so asserted texts
        // do not hang on the machine's own language. The destructor clears it for the tests that
        // follow.
        DeviceLanguage::SetOverride(SystemLanguage::English);
        Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
        LoadUIRoot();
    }
    ~FactoryTest() override { DeviceLanguage::SetOverride(std::nullopt); }

    int64_t Now() const { return ClockNow(); }
    // Writes only to the stored list. With the window already open no card appears until the test
    // calls CreateMemonDisplay. The reference points into that list, so use it before adding more.
    MemonData& AddMemon(const std::string& guid, int tier, int64_t created, int number = 1) {
        MemonData memon(MemonData::NoGuid{});
        memon.Guid = guid;
        memon.Number = number;
        memon.NumberTier = tier;
        memon.TimeCreated = created;
        memon.Hp = memon.Defense = 100 * tier;
        memon.Dps = 10 * tier;
        Stored().HasMemons.push_back(memon);
        return Stored().HasMemons.back();
    }
    void AddBottle(int tier, int64_t created) {
        BottleData bottle;
        bottle.NumberTier = tier;
        bottle.TimeCreated = created;
        Stored().HasBottles.push_back(bottle);
    }

    Transform& Root() { return Resolve<IUIFactoryService>()->GetRootTransform(); }
    MemonFactoryWindow* Open() {
        Resolve<IUIFactoryService>()->ShowMemonsFactoryWindow();
        Advance(0.3);  // past the fade-in
        return Window();
    }
    // Looks only at direct children of the root and returns the first match, or null. Objects
    // waiting for destruction are skipped, so a dialog that was just closed does not count as
    // open.
    template <typename T>
    T* Shown() {
        for (Transform* child : Root().Children()) {
            GameObject& object = child->GetGameObject();
            if (object.IsDestroyPending()) continue;
            if (auto* found = object.GetComponent<T>()) return found;
        }
        return nullptr;
    }
    MemonFactoryWindow* Window() { return Shown<MemonFactoryWindow>(); }
    // Needs an open window, since Window() is dereferenced unchecked.
    MemonInFactoryWindow& Card(const std::string& guid) {
        for (MemonInFactoryWindow* card : Window()->MemonCards())
            if (card->GetMemonData().Guid == guid) return *card;
        throw std::runtime_error("no card for memon " + guid);
    }
    // Memons come first, then bottles, each in the window's card order. A bottle is named by its
    // creation time relative to Now(): one made 50 seconds ago is "bottle -50", and the name
    // changes when the clock moves.
    std::vector<std::string> Unblocked() {
        std::vector<std::string> names;
        for (MemonInFactoryWindow* card : Window()->MemonCards())
            if (!card->IsBlocked()) names.push_back(card->GetMemonData().Guid);
        for (BottleMemon* card : Window()->BottleCards())
            if (!card->IsBlocked()) names.push_back("bottle " + std::to_string(card->GetBottleData().TimeCreated - Now()));
        return names;
    }
    // Searches by type rather than under the window, so a hand left behind by a closed window is
    // counted too.
    static int Hands() {
        int count = 0;
        for (MemonTutorialHand* hand : GameObject::FindObjectsOfType<MemonTutorialHand>())
            count += !hand->gameObject().IsDestroyPending();
        return count;
    }

    void Advance(double seconds) { Engine::CurrentOrNull()->RunFor(seconds); }
    // A failed ASSERT returns from this helper only, and the calling test runs on. The same holds
    // for Drag.
    void Tap(GameObject& object) {
        auto point = ScriptDriver::CenterOf(object);
        ASSERT_TRUE(point) << object.Path();
        ScriptDriver::TapAt(*Engine::CurrentOrNull(), *point);
    }
    void Tap(Component& component) { Tap(component.gameObject()); }
    void Drag(Component& from, Component& to) {
        auto p = ScriptDriver::CenterOf(from.gameObject());
        auto q = ScriptDriver::CenterOf(to.gameObject());
        ASSERT_TRUE(p && q);
        ScriptDriver::Drag(*Engine::CurrentOrNull(), *p, *q);
        // Gives a dialog raised by the drop time to appear. Tap has no such wait, so its callers
        // advance the engine themselves.
        Advance(0.3);
    }
    // The dialog's own button of that name.
    static Button& ButtonOf(Component& window, const std::string& name) {
        for (Button* button : window.gameObject().GetComponentsInChildren<Button>(true))
            if (button->gameObject().Name() == name) return *button;
        throw std::runtime_error("no button " + name);
    }
    static std::string TextOf(Component& window, const std::string& name) {
        for (Text* text : window.gameObject().GetComponentsInChildren<Text>(true))
            if (text->gameObject().Name() == name) return text->GetText();
        // A missing text gives a value that shows up in the failed comparison, where ButtonOf
        // throws.
        return "<none>";
    }
};

}  // namespace nk
