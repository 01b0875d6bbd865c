/*
 * Turns a current/maximum pair into an image fill and a text label, updating whichever of the two
 * was supplied.
 */
#include "game/ui/ProgressBar.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace nk {

ProgressBar::ProgressBar(Image* fillImage, Text* countProgressText)
    : _fillImage(fillImage), _countProgressText(countProgressText) {}

void ProgressBar::OnUpdate(const IntProgressBarData& progressData) {
    // A zero maximum skips the division. Otherwise 3 of 4 gives 0.75; the cast to double keeps the
    // fraction, and the result is not clamped here.
    float fill = progressData.MaxProgress == 0
                     ? 0.0f
                     : static_cast<float>(static_cast<double>(progressData.CurrentProgress) /
                                          progressData.MaxProgress);
    if (_fillImage) _fillImage->SetFillAmount(fill);
    if (_countProgressText)
        _countProgressText->SetText(std::to_string(progressData.CurrentProgress) + "/" +
                                    std::to_string(progressData.MaxProgress));
}

}  // namespace nk
