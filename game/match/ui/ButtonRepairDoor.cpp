/*
 * Runs the door repair button and its feedback. A click first asks the survivalist whether a
 * repair is allowed, starts it, then passes the duration and cooldown from the static data to
 * StartShowFill. That method drives two things in parallel: a tween sequence for the fill and a
 * scheduled entry that shows the countdown. Both are kept as fields so that a restart or the
 * component's destruction can stop them. Injection and Run must both have happened before a click
 * has any effect.
 */
#include "game/match/ui/ButtonRepairDoor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/data/IStaticDataService.h"
#include "game/data/SurvivalistData.h"
#include "game/match/Survivalist.h"
#include "game/match/tutorial/TutorialSteps.h"
#include "game/match/ui/Timer.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kSize{190, 190};
}

// In the lower right corner, under the house and clear of the booster buttons; its countdown to
// its left.
const TemplateRegistration ButtonRepairDoor::_template{
    TemplatePath, [](GameObject& root) {
        root.AddComponent<RectTransform>().Place({1, 0}, {-30, 90}, kSize, {1, 0});
        auto& repair = root.AddComponent<ButtonRepairDoor>();
        root.AddComponent<Image>("ui_round", Color::Rgb(30, 25, 50, 230));
        repair._button = &root.AddComponent<nk::Button>();
        auto& fill = root.AddChild("FillButton");
        fill.AddComponent<RectTransform>().Stretch(8, 8, 8, 8);
        auto& image = fill.AddComponent<Image>("ui_round", UIBuilder::ConfirmColor);
        image.SetFilled(FillMethod::Vertical, 1, 0);
        image.SetRaycastTarget(false);
        repair._fillButton = &image;
        UIBuilder::Icon(root, "Icon", "icon_repair", {0, 20}, {110, 110});
        auto& caption = UIBuilder::TranslatedLabel(root, "TextRepair", RepairTextId, 34, {0, -58}, {180, 50},
                                                   Color::White());
        (void)caption;
        GameObject* timer = Resources::Instantiate(Timer::CooldownTemplatePath, &root.transform());
        repair._timer = timer->GetComponentInChildren<nk::Timer>(true);
        // Anchored to the button's left edge with the pivot on the timer's right, which leaves a
        // gap of 16 between them.
        if (auto* rect = timer->GetComponent<RectTransform>()) rect->Place({0, 0.5f}, {-16, 0}, {200, 70}, {1, 0.5f});
        timer->SetActive(false);  // shown during the cooldown only
        TutorialSteps::AddToRepairDoorButton(root);
    }};

void ButtonRepairDoor::InjectFrom(Container& container) {
    Construct(container.Resolve<IStaticDataService>());
}

void ButtonRepairDoor::Construct(std::shared_ptr<IStaticDataService> staticDataService) {
    _staticDataService = std::move(staticDataService);
}

// Each call adds another click subscription, so call it once per button.
void ButtonRepairDoor::Run(Survivalist& survivalist) {
    _survivalist = survivalist;
    if (nk::Button* button = _button.Get()) AddSubscription(button->OnClick.Subscribe([this] { OnClickButton(); }));
}

void ButtonRepairDoor::OnClickButton() {
    Survivalist* survivalist = _survivalist.Get();
    // A refused tap returns before anything is restarted, so a fill or countdown already in
    // progress keeps going.
    if (!survivalist || !_staticDataService || !survivalist->IsCanRepairDoor()) return;
    survivalist->StartRepairDoor();
    const RepairDoorData& data = _staticDataService->SurvivalistData()->RepairDoorData;
    StartShowFill(data.DurationRepairSeconds, data.CooldownSeconds);
}

// With a repair of 5 s and a cooldown of 30 s, the fill drops from 1 to 0 in the first 5 s and
// climbs back by second 35. The countdown appears at second 5, starting from 30, and is hidden at
// second 35 by the callback at the end of the sequence.
void ButtonRepairDoor::StartShowFill(float durationAction, float cooldownSeconds) {
    // Two live sequences would pull the same fill amount in different directions.
    if (seq) seq.Kill();
    // An entry still pending from an earlier call would start its countdown in the middle of the
    // new repair.
    if (_timerStart) _timerStart->cancelled = true;
    Image* fill = _fillButton.Get();
    // Without a fill image the countdown is not scheduled either.
    if (!fill) return;
    fill->SetFillAmount(1);
    seq = Tweens::CreateSequence();
    { Tween empty = Tweens::FillAmount(*fill, 0, durationAction); empty.SetEase(Ease::Linear); seq.Append(empty); }
    { Tween refill = Tweens::FillAmount(*fill, 1, cooldownSeconds); refill.SetEase(Ease::Linear); seq.Append(refill); }
    // The reference is copied into the callback and resolved when that fires, so a timer that is
    // gone by then is skipped.
    Ref<nk::Timer> timerRef = _timer;
    seq.AppendCallback(*this, [timerRef] {
        if (nk::Timer* timer = timerRef.Get()) timer->gameObject().SetActive(false);
    });
    Engine& engine = Engine::Current();
    // The countdown takes whole seconds and the cast drops the fraction: a cooldown of 12.5 counts
    // from 12 while the fill still takes 12.5 s.
    const int cooldown = static_cast<int>(cooldownSeconds);
    _timerStart = engine.GameTimers().Schedule(
        *this, engine.TimeMicros() + SecondsToMicros(durationAction), [this, cooldown] {
            if (nk::Timer* timer = _timer.Get()) {
                // The template leaves the timer inactive, so it is switched on before its
                // countdown starts.
                timer->gameObject().SetActive(true);
                timer->Run(cooldown);
            }
        });
}

void ButtonRepairDoor::OnDestroy() {
    if (seq) seq.Kill();
    // The scheduled callback captures this, so it must not run after the component is gone.
    if (_timerStart) _timerStart->cancelled = true;
}

}  // namespace nk
