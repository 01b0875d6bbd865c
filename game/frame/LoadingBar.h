#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Image;
class Text;

// The loading scene's bar: how much of the start-up is done, filled and written as "N/100".
class LoadingBar final : public Component {
public:
    static constexpr const char* TemplatePath = "LoadingBar";

    // fill = percent / 100; the label reads the number followed by "/100". Kept within 0 to 100.
    void SetValue(int percent);
    int Value() const { return _percent; }
    Image* ProgressFill() const { return _progressFill.Get(); }
    Text* ProgressText() const { return _progressText.Get(); }

private:
    static const TemplateRegistration _template;
    Ref<Image> _progressFill;
    Ref<Text> _progressText;
    int _percent = 0;
};

}  // namespace nk
