#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace nk {

class CanvasGroup;

// The window part every window carries: it fades the window in whenever it becomes active and
// fades it out before destroying (Close) or deactivating (Hide) it. Fades run on real time, so
// windows work while the game is paused.
class WindowBase final : public Component {
public:
    static constexpr float DefaultDurationEmerging = 0.2f;

    explicit WindowBase(float durationEmerging = DefaultDurationEmerging)
        : _durationEmerging(durationEmerging) {}

    // Raised once, at the start of Close, while the window still exists.
    Event<> Closed;

    void Show();
    void Close();
    void Hide();

    bool IsClosing() const { return _closing; }
    CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }
    void SetCanvasGroup(CanvasGroup* canvasGroup);

    void Awake() override;
    void OnEnable() override;

private:
    void FadeOut(bool destroy);

    Ref<CanvasGroup> _canvasGroup;
    float _durationEmerging;
    bool _closing = false;
    bool _hiding = false;
    Tween _fade;
};

}  // namespace nk
