#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace nk {

class RectTransform;

// The merge tutorial's pointing hand: from the first card to the second, over and over. It lives
// under the first card and goes with it.
class MemonTutorialHand final : public Component {
public:
    static constexpr const char* TemplatePath = "MemonTutorialHand";
    static constexpr const char* Sprite = "tutorial_hand";

    void Run(RectTransform& memon1, RectTransform& memon2);
    RectTransform* From() const { return _memon1.Get(); }
    RectTransform* To() const { return _memon2.Get(); }

    // Raised as the hand is destroyed, whatever destroyed it.
    Event<> Destroyed;
    void OnDestroy() override;

private:
    static const TemplateRegistration _template;
    Ref<RectTransform> _memon1;
    Ref<RectTransform> _memon2;
};

}  // namespace nk
