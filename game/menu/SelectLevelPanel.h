#pragma once

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace nk {

class Transform;

// The night selection: a grid the factory fills with one tile per night, and a close button.
class SelectLevelPanel final : public Component {
public:
    static constexpr const char* TemplatePath = "SelectLevelPanel";
    static constexpr int TitleTextId = 239;
    static constexpr int Columns = 3;

    // Where the factory puts the night buttons.
    Transform* ParentButtonsSelectLevel = nullptr;

private:
    static const TemplateRegistration _template;
};

}  // namespace nk
