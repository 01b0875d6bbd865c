/*
 * Builds the cup counter and keeps its text equal to the player's cups. The template's builder
 * creates the objects and fills the panel's handles; Construct then writes the current count,
 * follows CountCupsChanged and ties the button to the leaderboard. The handles must be filled
 * before Construct runs, because a button missing at that moment is not bound later.
 */
#include "game/menu/CupsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/IStatsService.h"
#include "game/online/LiederBoardService.h"
#include "game/ui/UIBuilder.h"

namespace nk {

const TemplateRegistration CupsPanel::_template{
    TemplatePath, [](GameObject& root) {
        UIBuilder::Place(root, {0, 0}, {300, 110});
        root.AddComponent<Image>("ui_button", UIBuilder::NeutralColor);
        auto& panel = root.AddComponent<CupsPanel>();
        // The button sits on the root itself, so the whole panel can be pressed and not just the
        // icon.
        panel._button = &root.AddComponent<Button>();
        UIBuilder::Icon(root, "IconCup", "arena_cup", {-95, 0}, {80, 80});
        auto& count = UIBuilder::Label(root, "TextCountCups", "0", 48, {40, 0}, {180, 90}, UIBuilder::TitleColor);
        count.SetBold(true);
        panel._countCupsText = &count;
    }};

void CupsPanel::InjectFrom(Container& container) {
    Construct(container.Resolve<IStatsService>(), container.Resolve<LiederBoardService>());
}

void CupsPanel::Construct(std::shared_ptr<IStatsService> statsService,
                          std::shared_ptr<LiederBoardService> liederBoardService) {
    // The code below uses the members, since the parameters are empty after the moves.
    _statsService = std::move(statsService);
    _liederBoardService = std::move(liederBoardService);
    // The stats service must not be null, because its count is read at once. The event below
    // reports changes only, so the first value has to be written here.
    if (Text* text = _countCupsText.Get()) text->SetText(std::to_string(_statsService->CountCups()));
    Ref<CupsPanel> self(*this);
    // cups won while the menu is open show at once
    _statsService->CountCupsChanged.Add(*this, [self](int cups) {
        if (self)
            if (Text* text = self->CountCupsText()) text->SetText(std::to_string(cups));
    });
    if (Button* button = _button.Get()) {
        // The weak pointer keeps the button's handler from holding the service alive; once the
        // service is gone, a press does nothing.
        std::weak_ptr<LiederBoardService> service = _liederBoardService;
        AddSubscription(button->OnClick.Subscribe([service] {
            if (auto s = service.lock()) s->ShowLiederboardWindow();
        }));
    }
}

}  // namespace nk
