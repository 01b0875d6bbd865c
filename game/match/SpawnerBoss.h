#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/physics/ITriggerHandler2D.h"

namespace nk {

class Boss;
class Collider2D;

// A place where bosses recover: every boss inside its trigger heals 1 % of its capped maximum on
// every physics step, whatever it is doing.
class SpawnerBoss final : public Component, public ITriggerHandler2D {
public:
    static constexpr float HealPartPerStep = 0.01f;

    // Called by the match core at the night's start.
    void Run();

    bool IsHealing(const Boss& boss) const;
    size_t CountHealing() const { return _subOnTriggerEnterBosses.size(); }

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void OnDestroy() override;

private:
    struct Healing {
        Ref<Boss> boss;
        Subscription step;
        Subscription death;
    };
    void Drop(const Boss* boss);

    std::vector<Healing> _subOnTriggerEnterBosses;
};

}  // namespace nk
