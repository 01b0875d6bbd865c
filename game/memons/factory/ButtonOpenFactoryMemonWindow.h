#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace nk {

class Button;
class GameObject;
class IMemonsFactoryService;
class IUIFactoryService;
class Transform;

// The menu's way into the memon factory: a badge while new memons wait to be seen, and a pointing
// hand while a merge tutorial is due.
class ButtonOpenFactoryMemonWindow final : public Component, public Injectable {
public:
    static constexpr const char* Sprite = "memon";

    // The button, its badge and its hand under parent, for the menu to place.
    static ButtonOpenFactoryMemonWindow& Create(Transform& parent);

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService);
    void Start() override;
    void OnClick();

    bool BadgeShown() const;
    bool HandShown() const;

    Ref<Button> _button;
    Ref<GameObject> _iconNotification;
    Ref<GameObject> _handTutorialMemon;

private:
    void RefreshBadge();

    bool _hasSubscribe = false;
    bool _hasNewMemon = false;
    Subscription _bottleSubscription;
    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
};

}  // namespace nk
