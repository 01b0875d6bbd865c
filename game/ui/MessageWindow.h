#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Text;
class WindowBase;

// A plain message with an OK button that closes it.
class MessageWindow final : public Component {
public:
    static constexpr const char* TemplatePath = "MessageWindow";

    void Run(const std::string& message);
    WindowBase* GetWindowBase() const { return _windowBase.Get(); }

private:
    static const TemplateRegistration _template;
    Ref<Text> _textMesh;
    Ref<WindowBase> _windowBase;
};

}  // namespace nk
