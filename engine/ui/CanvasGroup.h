#pragma once
#include "engine/ui/UIBehaviour.h"

namespace nk {

// Settings for a whole branch of the UI: alpha multiplies down the tree; with Interactable off
// no button below it reacts; with BlocksRaycasts off taps pass through it to what lies behind.
// While a fade tween runs on the group it counts as fading, and presses on it do nothing.
class CanvasGroup : public UIBehaviour {
public:
    explicit CanvasGroup(float alpha = 1) : _alpha(alpha) {}
    unsigned KindBits() const override { return kCanvasGroup; }

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    bool IsFading() const { return _fades > 0; }
    void BeginFade() { ++_fades; }
    void EndFade() {
        if (_fades > 0) --_fades;
    }

private:
    float _alpha;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    int _fades = 0;
};

}  // namespace nk
