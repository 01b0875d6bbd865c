#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"

namespace nk {

class Container;
class GameObject;
class ITalentService;

// The badge on the menu's talent button: shown while any talent can be bought now. Put it on
// the button and give it its badge object.
class ButtonTalentInMenu final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<ITalentService> talentService);
    void SetNotificationIcon(GameObject* icon) { _notificationIcon = icon; }
    void Start() override;
    void CheckAvailable();

    GameObject* NotificationIcon() const { return _notificationIcon.Get(); }

private:
    Ref<GameObject> _notificationIcon;
    std::shared_ptr<ITalentService> _talentService;
    bool _subscribed = false;
};

}  // namespace nk
