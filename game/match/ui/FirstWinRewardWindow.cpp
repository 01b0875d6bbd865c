/*
 * Builds the window that shows a count of rubies and lets its ruby icon float. The template lambda
 * assembles the object tree and stores references to the parts, and Run later fills in the count,
 * so the lambda has to come first. The button and the answer that Run asks for both end in Close,
 * which requests the review window and then closes the window base.
 */
#include "game/match/ui/FirstWinRewardWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/NightAnswers.h"
#include "game/ui/IUIFactoryService.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/WindowBase.h"

namespace nk {

namespace {
constexpr int kCollectId = 29;
}

const TemplateRegistration FirstWinRewardWindow::_template{
    TemplatePath, [](GameObject& root) {
        auto& windowBase = UIBuilder::WindowRoot(root);
        auto& window = root.AddComponent<FirstWinRewardWindow>();
        window._windowBase = &windowBase;
        UIBuilder::AddBackdrop(root);
        const Vector2 size{820, 820};
        auto& panel = UIBuilder::Panel(root, "Panel", {0, 0}, size);
        UIBuilder::TranslatedLabel(panel, "TextTitle", TitleTextId, 62, {0, 300}, {740, 100});
        auto& ruby = UIBuilder::Icon(panel, "IconRubies", "icon_rubies", {0, 90}, {220, 220});
        ruby.gameObject().AddComponent<IconRubiesInFirstWin>();
        auto& count = UIBuilder::Label(panel, "TextCountRubies", "", 80, {0, -110}, {400, 110}, UIBuilder::TitleColor);
        count.SetBold(true);
        window._countRubiesText = &count;
        auto& ok = UIBuilder::TextButton(panel, "ButtonOk", "", kCollectId, {0, -280}, {420, 120});
        // The click handler keeps a Ref and tests it, so a click that outlives the component does
        // nothing.
        Ref<FirstWinRewardWindow> self(window);
        window.AddSubscription(ok.OnClick.Subscribe([self] {
            if (self) self->Close();
        }));
    }};

void FirstWinRewardWindow::InjectFrom(Container& container) {
    Construct(container.Resolve<IUIFactoryService>());
}

void FirstWinRewardWindow::Construct(std::shared_ptr<IUIFactoryService> uiFactoryService) {
    _uiFactoryService = std::move(uiFactoryService);
}

void FirstWinRewardWindow::Run(int countRubies) {
    _countRubies = countRubies;
    if (Text* text = _countRubiesText.Get()) text->SetText("x" + std::to_string(countRubies));
    NightAnswers::Ask(*this, [this](NightAnswer) { Close(); });
}

void FirstWinRewardWindow::Close() {
    WindowBase* window = _windowBase.Get();
    // A repeated Close, say from the button after the answer, stops here and requests no second
    // review window.
    if (!window || window->IsClosing()) return;
    if (_uiFactoryService) _uiFactoryService->ShowReviewWindow();
    window->Close();
}

void IconRubiesInFirstWin::Start() {
    Transform& t = transform();
    // The target is worked out from the height at Start: from 90 the icon swings between 90 and
    // 130, 2 seconds each way, without end.
    Tweens::LocalMoveY(t, t.LocalPosition().y + 40, 2).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace nk
