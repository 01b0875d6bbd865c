/*
 * Builds the lobby icons and runs their reveal. Both Run methods store the character and go
 * through Begin, which resets the display and then either calls Reveal at once or starts a timer
 * for it. Reveal looks up the face and name in the services, so Construct has to come before a
 * Run.
 */
#include "game/menu/IconMatching.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/BossData.h"
#include "game/data/DisplayBossData.h"
#include "game/data/DisplaySurvivalistData.h"
#include "game/data/FakeNickNameData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/data/SurvivalistData.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kIconSize{220, 270};
}  // namespace

// Shared by both templates, which differ in nothing but the frame colour. It also fills the icon's
// private references, which the run methods later use to find their parts.
void IconMatching::Build(GameObject& root, Color frame) {
    UIBuilder::Place(root, {0, 0}, kIconSize);
    auto& icon = root.AddComponent<IconMatching>();
    auto& glow = root.AddChild("Glow");
    // The glow is 18 units larger than the plate at the same position, which leaves a rim visible
    // around it.
    UIBuilder::Place(glow, {0, 30}, {214, 214});
    glow.AddComponent<Image>("ui_panel", UIBuilder::TitleColor).SetRaycastTarget(false);
    icon._glow = &glow;
    auto& plate = root.AddChild("Plate");
    UIBuilder::Place(plate, {0, 30}, {196, 196});
    plate.AddComponent<Image>("ui_panel", frame).SetRaycastTarget(false);
    icon._imageIcon = &UIBuilder::Icon(root, "ImageIcon", "survivalist", {0, 30}, {170, 170});
    auto& question = UIBuilder::Label(root, "SignQuestion", "?", 120, {0, 30}, {190, 190}, UIBuilder::BodyColor);
    question.SetBold(true);
    icon._signQuestion = &question.gameObject();
    auto& name = UIBuilder::Label(root, "TextName", "", 24, {0, -108}, {220, 44}, UIBuilder::BodyColor);
    name.SetBold(true);
    icon._textName = &name;
}

// The registration ties the path to a builder that receives the root object and fills it in.
const TemplateRegistration IconMatching::_template0{
    BossTemplatePath, [](GameObject& root) { Build(root, Color::Rgb(120, 40, 60)); }};

const TemplateRegistration IconMatching::_template1{
    SurvivalistTemplatePath, [](GameObject& root) { Build(root, Color::Rgb(40, 90, 130)); }};

void IconMatching::InjectFrom(Container& container) {
    Construct(container.Resolve<IStaticDataService>(), container.Resolve<IStatsService>());
}

void IconMatching::Construct(std::shared_ptr<IStaticDataService> staticDataService,
                             std::shared_ptr<IStatsService> statsService) {
    _staticDataService = std::move(staticDataService);
    _statsService = std::move(statsService);
}

// Leaves _survivalistType as it was, so _isBoss has to be checked before either type is used.
void IconMatching::RunBossIcon(TypeBoss typeBoss, bool isSelf) {
    _isBoss = true;
    _typeBoss = typeBoss;
    Begin(isSelf);
}

void IconMatching::RunSurvivalistIcon(SurvivalistType survivalistType, bool isSelf) {
    _isBoss = false;
    _survivalistType = survivalistType;
    Begin(isSelf);
}

// Puts the icon back into its unknown state, whatever an earlier run left behind. The delay for an
// opponent is the minimum plus a random share of the range: a draw of 0.25 gives 1 + (3 - 1) *
// 0.25 = 1.5 s.
void IconMatching::Begin(bool isSelf) {
    _isSelf = isSelf;
    _revealed = false;
    if (Image* face = _imageIcon.Get()) face->gameObject().SetActive(false);
    if (GameObject* question = _signQuestion.Get()) question->SetActive(true);
    if (GameObject* glow = _glow.Get()) glow->SetActive(isSelf);
    if (Text* name = _textName.Get()) name->SetText("");
    // UI only: the lobby's reveals never shift the night's draws.
    _delay = isSelf ? 0.0f
                    : MinRevealSeconds + (MaxRevealSeconds - MinRevealSeconds) *
                                             static_cast<float>(Random::Cosmetic().NextDouble());
    // Dropped before the branch, so a timer from an earlier run can't reveal the icon in the
    // middle of a new one, nor fire again after the player's own immediate reveal.
    _revealTimer.Dispose();
    if (isSelf) {
        Reveal();
        return;
    }
    // ends with the icon: a closed lobby reveals nobody
    _revealTimer = Rx::Timer(_delay).Subscribe([this] { Reveal(); });
}

// An opponent's name is drawn here and not in Begin, so it isn't settled until the reveal. The
// player's own name comes from the stats service.
void IconMatching::Reveal() {
    const std::string face = _isBoss ? _staticDataService->BossData()->GetDisplayData(_typeBoss).IconFace
                                     : _staticDataService->SurvivalistData()->GetDisplayData(_survivalistType).IconFace;
    if (Image* image = _imageIcon.Get()) {
        image->SetSprite(face);
        image->gameObject().SetActive(true);
    }
    if (GameObject* question = _signQuestion.Get()) question->SetActive(false);
    if (Text* name = _textName.Get())
        name->SetText(_isSelf ? _statsService->UserName() : _staticDataService->FakeNickNameData()->GetFakeNickName());
    _revealed = true;
}

// The timer's callback captures a plain this, so it must not fire once the component is gone.
void IconMatching::OnDestroy() {
    _revealTimer.Dispose();
}

}  // namespace nk
