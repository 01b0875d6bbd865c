#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class Text;

// A message under a title, closed by its button.
class MessageWithTitleWindow final : public Component {
public:
    static constexpr const char* TemplatePath = "MessageWithTitleWindow";

    void Run(const std::string& titleText, const std::string& descriptionText);

private:
    static const TemplateRegistration _template;
    Ref<Text> _titleMessageText;
    Ref<Text> _descriptionMessageText;
};

}  // namespace nk
