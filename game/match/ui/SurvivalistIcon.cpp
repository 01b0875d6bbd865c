/*
 * Keeps one survivalist's portrait in step with the match. The template stacks the layers from the
 * backing up to the killed mark, and Run binds the survivalist, picks the face sprite and
 * subscribes to the door attacks and the death. Attack signals start and stop a looping red fade;
 * death ends the fade, shows the mark and drops the door subscription, so the portrait then stays
 * as it is. A tap goes the other way, from the icon to the camera.
 */
#include "game/match/ui/SurvivalistIcon.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/data/DisplaySurvivalistData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/SurvivalistData.h"
#include "game/match/GameCoreCamera.h"
#include "game/match/Survivalist.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kSize{106, 106};
}

const TemplateRegistration SurvivalistIcon::_template{TemplatePath, [](GameObject& root) {
    root.AddComponent<RectTransform>().Place({0, 1}, {0, 0}, kSize, {0, 1});
    auto& back = root.AddComponent<Image>("ui_panel", Color::Rgb(20, 16, 34, 200));
    auto& icon = root.AddComponent<SurvivalistIcon>();
    // The nk:: is needed because the member named Button hides the class of that name in this
    // scope.
    icon.Button = &root.AddComponent<nk::Button>();
    (void)back;
    // At 102 by 102 inside the 106 square, this highlight leaves a rim of 2 on each side; it stays
    // inactive unless Run finds that the survivalist is the player's own.
    auto& mine = UIBuilder::Icon(root, "MineSurvivalist", "ui_panel", {0, 0}, {kSize.x - 4, kSize.y - 4});
    mine.SetColor(UIBuilder::TitleColor);
    mine.SetRaycastTarget(false);
    mine.gameObject().SetActive(false);
    icon.MineSurvivalist = &mine.gameObject();
    // the red pulse lies under the face, so the attacked survivalist stays recognisable
    auto& red = UIBuilder::Icon(root, "FadedRed", "ui_panel", {0, 0}, kSize);
    // The colour starts at alpha 0 and the pulse changes only the alpha, so the red itself is set
    // just here.
    red.SetColor(Color::Rgb(222, 30, 50, 0));
    red.SetRaycastTarget(false);
    icon.FadedRed = &red;
    auto& face = UIBuilder::Icon(root, "Icon", "survivalist", {0, 0}, {86, 86});
    face.SetRaycastTarget(false);
    icon.Icon = &face;
    auto& killed = UIBuilder::Icon(root, "KilledIcon", "icon_killed", {0, 0}, {76, 76});
    killed.SetRaycastTarget(false);
    killed.gameObject().SetActive(false);
    icon.KilledIcon = &killed.gameObject();
}};

void SurvivalistIcon::InjectFrom(Container& container) {
    Construct(container.Resolve<IStaticDataService>());
}

void SurvivalistIcon::Construct(std::shared_ptr<IStaticDataService> staticDataService) {
    _staticDataService = std::move(staticDataService);
}

void SurvivalistIcon::Run(Survivalist& survivalist, GameCoreCamera* gameCoreCamera) {
    _survivalist = survivalist;  // a Ref: it reads null once the survivalist is gone
    _gameCoreCamera = gameCoreCamera;
    if (nk::Button* button = Button.Get()) AddSubscription(button->OnClick.Subscribe([this] { OnClickIcon(); }));
    if (Image* icon = Icon.Get(); icon && _staticDataService)
        icon->SetSprite(_staticDataService->SurvivalistData()->GetDisplayData(survivalist.GetSurvivalistType()).IconFace);
    if (survivalist.IsMine()) {
        if (GameObject* mine = MineSurvivalist.Get()) mine->SetActive(true);
        // Puts the player's portrait first among its siblings, whatever order the icons were
        // created in.
        transform().SetAsFirstSibling();
    }
    // Kept in a member rather than handed to AddSubscription, because the death handler below has
    // to end it early; it is made first so that the handler has something to dispose.
    _subDoorAttacked = survivalist.DoorAttacked.Subscribe([this](bool attacked) { OnDoorAttacked(attacked); });
    _subSurvivalistKilled = survivalist.IsKilled.Subscribe([this](const bool& killed) {
        // Only a change to killed matters; a value of false leaves the portrait alone, so the mark
        // is not taken away again here.
        if (!killed) return;
        StopFadeLoopRed();
        if (GameObject* mark = KilledIcon.Get()) mark->SetActive(true);
        // Without this, a later attack on the door would start the red pulse again under the
        // killed mark.
        _subDoorAttacked.Dispose();
    });
}

void SurvivalistIcon::OnClickIcon() {
    Survivalist* survivalist = _survivalist.Get();
    GameCoreCamera* camera = _gameCoreCamera.Get();
    // The camera moves only for a survivalist lying in bed; a tap is also ignored when the
    // survivalist or the camera is gone.
    if (!survivalist || !camera || !survivalist->IsOnBed.Value()) return;
    camera->SetPosition(survivalist->transform().Position());
}

void SurvivalistIcon::OnDoorAttacked(bool attacked) {
    if (attacked)
        StartFadeLoopRed();
    else
        StopFadeLoopRed();
}

void SurvivalistIcon::StartFadeLoopRed() {
    // A repeated attack signal would otherwise leave two sequences writing the same alpha.
    if (seqOnLoopRed) seqOnLoopRed.Kill();
    Image* red = FadedRed.Get();
    if (!red) return;
    seqOnLoopRed = Tweens::CreateSequence();
    seqOnLoopRed.Append(Tweens::Fade(*red, 1, 0.3f));
    seqOnLoopRed.Append(Tweens::Fade(*red, 0, 0.3f));
    seqOnLoopRed.SetLink(gameObject());
    // Repeats without end, 0.6 s a cycle (0.3 up, 0.3 down), until StopFadeLoopRed or OnDestroy
    // kills it.
    seqOnLoopRed.SetLoops(-1);
}

void SurvivalistIcon::StopFadeLoopRed() {
    // Killing the sequence may catch the fade halfway, so the alpha is put back to 0 by hand.
    if (Image* red = FadedRed.Get()) red->SetAlpha(0);
    if (seqOnLoopRed) seqOnLoopRed.Kill();
}

bool SurvivalistIcon::IsKilledShown() const {
    GameObject* mark = KilledIcon.Get();
    return mark && mark->ActiveSelf();
}

bool SurvivalistIcon::IsMineShown() const {
    GameObject* mine = MineSurvivalist.Get();
    return mine && mine->ActiveSelf();
}

// The subscriptions and their callbacks capture this, so they are ended here, together with a
// pulse that may still be looping.
void SurvivalistIcon::OnDestroy() {
    if (seqOnLoopRed) seqOnLoopRed.Kill();
    _subDoorAttacked.Dispose();
    _subSurvivalistKilled.Dispose();
}

}  // namespace nk
