/*
 * Tests the button that opens the factory window: when its tutorial hand is up and when its badge
 * for new memons shows. Both depend on the stored progress and the memons service, so the tests
 * prepare those first, place the button, and then check that it follows later changes without
 * being rebuilt.
 */
#include <gtest/gtest.h>

#include "factory_support.h"
#include "game/memons/factory/ButtonOpenFactoryMemonWindow.h"

namespace nk {
namespace {

class FactoryButton : public FactoryTest {
protected:
    ButtonOpenFactoryMemonWindow& Place() {
        auto& button = ButtonOpenFactoryMemonWindow::Create(Root());
        button.Construct(memons, Resolve<IUIFactoryService>());
        Advance(0.1);  // started
        return button;
    }
};

TEST_F(FactoryButton, TheHandShowsWhileAMergeTutorialIsDueAndGoesWithTheFirstBottle) {
    struct Case {
        const char* name;
        bool shownTutorial;
        int step;
        int memons;
        bool hand;
    };
    // The hand needs two memons at step 0, as a merge takes a pair. Once the first tutorial has
    // been shown, it is up at step 1 and gone at step 3.
    const Case cases[] = {
        {"two memons, no bottle yet", false, 0, 2, true},
        {"one memon only", false, 0, 1, false},
        {"first merge done", true, 0, 2, false},
        {"the bottle tutorial is due", true, 1, 4, true},
        {"the bottle tutorial ran", true, 3, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stored() = MemonUserData{};
        Stored().ShownTutorial = c.shownTutorial;
        Stored().CurrentStepTutorialMergeBottle = c.step;
        for (int i = 0; i < c.memons; ++i) AddMemon("m" + std::to_string(i), 1, Now() - i);
        Ref<ButtonOpenFactoryMemonWindow> button(Place());
        EXPECT_EQ(button->HandShown(), c.hand);
        if (c.hand) {
            const auto owned = memons->GetHasMemoms();
            ASSERT_TRUE(memons->CreateBottle(owned[0], owned[1]));
            EXPECT_FALSE(button->HandShown()) << "the first bottle ends it";
        }
        Destroy(&button->gameObject());
        Advance(0.05);
    }
}

TEST_F(FactoryButton, TheBadgeFollowsNewMemonsAndATapOpensTheFactory) {
    Stored().ShownTutorial = true;
    ButtonOpenFactoryMemonWindow& button = Place();
    EXPECT_FALSE(button.BadgeShown());
    memons->CollectMemonJustOne(1);
    EXPECT_TRUE(button.BadgeShown()) << "a new memon shows the badge at once";

    Tap(button);
    Advance(0.3);
    EXPECT_NE(Window(), nullptr);
    // Opening the factory counts as seeing the new memons, so the badge and the service's flag
    // clear together.
    EXPECT_FALSE(button.BadgeShown());
    EXPECT_FALSE(memons->HasNewMemon());
    EXPECT_FALSE(button.HandShown());
}

}  // namespace
}  // namespace nk
