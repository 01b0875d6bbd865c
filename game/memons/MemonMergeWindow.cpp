/*
 * Builds the window that confirms merging two memon cards and carries the merge out. The template
 * lambda creates the panel, pictures, time text, button and hidden hand, and stores references to
 * them in the component. InjectFrom supplies the service, then Run fills the window for two given
 * cards. The button calls Merge, which asks the service for the bottle, removes the cards if it
 * was made, and closes the window.
 */
#include "game/memons/MemonMergeWindow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/memons/BottleWaitingText.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/MemonTutorialHand.h"
#include "game/memons/factory/FactoryCards.h"
#include "game/memons/factory/FactoryDialog.h"
#include "game/ui/UIBuilder.h"

namespace nk {

const TemplateRegistration MemonMergeWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& window = root.AddComponent<MemonMergeWindow>();
        GameObject& panel = FactoryDialog::Build(root, window, {900, 820}, MergeTextId);
        window._imageMemon1 = FactoryDialog::Picture(panel, "ImageMemon1", {-230, 90}, 220);
        UIBuilder::Label(panel, "Plus", "+", 110, {0, 90}, {120, 140}, UIBuilder::TitleColor).SetBold(true);
        window._imageMemon2 = FactoryDialog::Picture(panel, "ImageMemon2", {230, 90}, 220);
        UIBuilder::Icon(panel, "TimerIcon", "icon_timer", {-130, -130}, {64, 64}).SetRaycastTarget(false);
        window._textTime = UIBuilder::Label(panel, "TextTime", "", 56, {50, -130}, {300, 80});
        // The click handler holds a Ref instead of a plain reference, so a click that comes after
        // the window is gone does nothing.
        Ref<MemonMergeWindow> self(window);
        window._buttonMerge = FactoryDialog::ActionButton(panel, window, "ButtonMerge", MergeTextId, {0, -290},
                                                          {420, 130}, [self] {
                                                              if (self) self->Merge();
                                                          });
        GameObject& hand = panel.AddChild("TutorialHand");
        UIBuilder::Place(hand, {150, -340}, {120, 120});
        // The hand overlaps the lower right part of the merge button, so it must not take raycasts
        // or it would catch clicks meant for the button.
        hand.AddComponent<Image>(MemonTutorialHand::Sprite).SetRaycastTarget(false);
        hand.SetActive(false);
        window._tutorialHand = hand;
    }};

void MemonMergeWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IMemonsFactoryService>());
}

void MemonMergeWindow::Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService) {
    _memonsFactoryService = std::move(memonsFactoryService);
}

// Without a service only the two pictures are set; the time stays empty and the hand stays hidden.
void MemonMergeWindow::Run(MemonInFactoryWindow& memonInFactoryWindow, MemonInFactoryWindow& targetComponent) {
    _memon1 = memonInFactoryWindow;
    _memon2 = targetComponent;
    if (Image* image = _imageMemon1.Get()) image->SetSprite(memonInFactoryWindow.ImageSprite());
    if (Image* image = _imageMemon2.Get()) image->SetSprite(targetComponent.ImageSprite());
    if (!_memonsFactoryService) return;
    const int tier =
        std::max(memonInFactoryWindow.GetMemonData().NumberTier, targetComponent.GetMemonData().NumberTier);
    // Before the first bottle this is half the tier's wait, which is what that bottle waits.
    if (Text* text = _textTime.Get())
        text->SetText(BottleWaitingText(_memonsFactoryService->GetTimeWaitingOpenBottle(tier)));
    if (GameObject* hand = _tutorialHand.Get()) hand->SetActive(!_memonsFactoryService->ShownTutorial());
}

void MemonMergeWindow::Merge() {
    // The cards belong to another window and may be gone by now, in which case the Ref gives null
    // and no merge is tried.
    MemonInFactoryWindow* first = _memon1.Get();
    MemonInFactoryWindow* second = _memon2.Get();
    if (first && second && _memonsFactoryService &&
        _memonsFactoryService->CreateBottle(first->GetMemonData(), second->GetMemonData())) {
        Destroy(&first->gameObject());
        Destroy(&second->gameObject());
    }
    // Closes whether or not a bottle was made; after a refused merge both cards are still there.
    FactoryDialog::Close(*this);
}

}  // namespace nk
