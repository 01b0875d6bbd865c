#pragma once
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace nk {

// Shares a picture of the screen through the platform's share sheet; wired to a share button.
class ShareScreenshot : public Component {
public:
    static constexpr const char* FileName = "screenshot.png";
    static constexpr const char* Subject = "Посмотрите на этот скриншот!";
    static constexpr const char* Text = "Поделитесь этим скриншотом с друзьями!";

    void Share();

private:
    static Routine CaptureAndShare();
};

}  // namespace nk
