#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace nk {

class GameObject;
class LifeCombat;
class WorldHealthBar;
class WorldText;

// An area's health and defense bars with one number: whichever value changed last.
class CombatHpView final : public Component {
public:
    static CombatHpView& Create(Transform& parent);

    void Run(const std::shared_ptr<LifeCombat>& life);
    void SetHp(int hp);
    void SetDefense(int defense);
    void Hide();

    // What the label and icons show now.
    int ShownValue() const { return _shownValue; }
    bool ShowsDefenseIcon() const { return _showsDefense; }
    float HpFraction() const;
    float DefenseFraction() const;

private:
    Ref<GameObject> _defenseIcon, _hpIcon;
    Ref<WorldHealthBar> _hpImage, _defenseImage;
    Ref<WorldText> _countHp;
    std::weak_ptr<LifeCombat> _lifeCombat;
    Subscription _hpSubscription, _defenseSubscription;
    float _startHp = 0, _startDefense = 0;
    int _shownValue = 0;
    bool _showsDefense = false;
};

}  // namespace nk
