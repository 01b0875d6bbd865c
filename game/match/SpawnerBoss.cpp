/*
 * Keeps one healing record for each boss inside the trigger. Entering subscribes the boss to the
 * physics step; leaving, dying or the end of this component erases the record, and its
 * subscriptions end with it. Run is empty because contacts alone drive the healing.
 */
#include "game/match/SpawnerBoss.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/match/Boss.h"

namespace nk {

void SpawnerBoss::Run() {}

bool SpawnerBoss::IsHealing(const Boss& boss) const {
    return std::any_of(_subOnTriggerEnterBosses.begin(), _subOnTriggerEnterBosses.end(),
                       [&boss](const Healing& h) { return h.boss.Get() == &boss; });
}

void SpawnerBoss::OnTriggerEnter2D(Collider2D& other) {
    Boss* boss = other.gameObject().GetComponent<Boss>();
    // A boss already listed is skipped, so a repeated enter contact cannot heal it twice per step.
    if (!boss || IsHealing(*boss)) return;
    Ref<Boss> ref(boss);
    Healing healing;
    healing.boss = ref;
    // The callback keeps a Ref, so a step after the boss is gone finds null and does nothing.
    healing.step = Engine::Current().EveryFixedUpdate.Subscribe([ref](int64_t) {
        if (Boss* b = ref.Get()) b->IncrementHpPart(HealPartPerStep);
    });
    // A dead boss heals no more, even before its object is gone.
    healing.death = boss->Death.Subscribe([this, ref] { Drop(ref.Get()); });
    _subOnTriggerEnterBosses.push_back(std::move(healing));
}

void SpawnerBoss::OnTriggerExit2D(Collider2D& other) {
    if (Boss* boss = other.gameObject().GetComponent<Boss>()) Drop(boss);
}

void SpawnerBoss::Drop(const Boss* boss) {
    // Erasing ends the step and death subscriptions; gone bosses are swept too.
    std::erase_if(_subOnTriggerEnterBosses,
                  [boss](const Healing& h) { return !h.boss || h.boss.Get() == boss; });
}

void SpawnerBoss::OnDestroy() {
    _subOnTriggerEnterBosses.clear();
}

}  // namespace nk
