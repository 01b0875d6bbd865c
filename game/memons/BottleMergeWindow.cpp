/*
 * Builds and runs the dialog that joins two bottle cards into one. The template lays out the
 * widgets and ties the button to Merge, InjectFrom supplies the factory service, and Run stores
 * the cards and fills in the preview. Merge looks the cards up again, asks the service for the new
 * bottle and removes the old cards only if it agrees.
 */
#include "game/memons/BottleMergeWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/memons/BottleWaitingText.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/factory/FactoryCards.h"
#include "game/memons/factory/FactoryDialog.h"
#include "game/ui/UIBuilder.h"

namespace nk {

const TemplateRegistration BottleMergeWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& window = root.AddComponent<BottleMergeWindow>();
        GameObject& panel = FactoryDialog::Build(root, window, {940, 900}, MergeTextId);
        // The row reads as a sum: pictures at x -300, 0 and 300, with the signs midway at -150 and
        // 150.
        window._imageBottle1 = FactoryDialog::Picture(panel, "ImageBottle1", {-300, 150}, 170);
        UIBuilder::Label(panel, "Plus", "+", 90, {-150, 150}, {100, 120}, UIBuilder::TitleColor).SetBold(true);
        window._imageBottle2 = FactoryDialog::Picture(panel, "ImageBottle2", {0, 150}, 170);
        UIBuilder::Label(panel, "Equals", "=", 90, {150, 150}, {100, 120}, UIBuilder::TitleColor).SetBold(true);
        window._imageResBottle = FactoryDialog::Picture(panel, "ImageResBottle", {300, 150}, 170);
        UIBuilder::Icon(panel, "TimerIcon", "icon_timer", {-130, -80}, {64, 64}).SetRaycastTarget(false);
        window._textTime = UIBuilder::Label(panel, "TextTime", "", 56, {50, -80}, {300, 80});
        // The button's handler holds a Ref and tests it, so a click after the window is gone does
        // nothing.
        Ref<BottleMergeWindow> self(window);
        window._buttonMerge = FactoryDialog::ActionButton(panel, window, "ButtonMerge", MergeTextId, {0, -300},
                                                          {420, 130}, [self] {
                                                              if (self) self->Merge();
                                                          });
    }};

void BottleMergeWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IMemonsFactoryService>());
}

void BottleMergeWindow::Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService) {
    _memonsFactoryService = std::move(memonsFactoryService);
}

void BottleMergeWindow::Run(BottleMemon& bottleMemon1, BottleMemon& bottleMemon2) {
    _bottle1 = bottleMemon1;
    _bottle2 = bottleMemon2;
    if (Image* image = _imageBottle1.Get()) image->SetSprite(bottleMemon1.ImageSprite());
    if (Image* image = _imageBottle2.Get()) image->SetSprite(bottleMemon2.ImageSprite());
    // The two source pictures come from the cards themselves and are set even without the service;
    // the result picture and the time need it and otherwise stay as the template left them.
    if (!_memonsFactoryService) return;
    // Two tier 2 cards preview tier 3: its picture here and its opening wait below.
    if (Image* image = _imageResBottle.Get())
        image->SetSprite(_memonsFactoryService->GetBottleImage(bottleMemon2.GetBottleData().NumberTier + 1));
    if (Text* text = _textTime.Get())
        text->SetText(BottleWaitingText(
            _memonsFactoryService->GetTimeWaitingOpenBottle(bottleMemon1.GetBottleData().NumberTier + 1)));
}

void BottleMergeWindow::Merge() {
    BottleMemon* first = _bottle1.Get();
    BottleMemon* second = _bottle2.Get();
    if (first && second && _memonsFactoryService &&
        _memonsFactoryService->CreateBottleMerge(first->GetBottleData(), second->GetBottleData())) {
        // The cards go only after the service has returned true, since the call reads their data
        // and a refusal must leave both in place.
        Destroy(&first->gameObject());
        Destroy(&second->gameObject());
    }
    // Outside the condition, so the dialog also closes after a refused merge.
    FactoryDialog::Close(*this);
}

}  // namespace nk
