#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/IntProgressBarData.h"

namespace nk {

class Image;
class Text;

// A fill bar with a "current/maximum" label.
class ProgressBar final : public Component {
public:
    ProgressBar(Image* fillImage, Text* countProgressText);

    // A maximum of 0 (nothing to fill) shows an empty bar.
    void OnUpdate(const IntProgressBarData& progressData);

private:
    Ref<Image> _fillImage;
    Ref<Text> _countProgressText;
};

}  // namespace nk
