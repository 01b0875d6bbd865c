#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Text;

// An explanation opened by an information button; its buttons close it.
class InformationWindow final : public Component {
public:
    static constexpr const char* TemplatePath = "InformationWindow";

    void Run(const std::string& text);

private:
    static const TemplateRegistration _template;
    Ref<Text> _textInformation;
};

}  // namespace nk
