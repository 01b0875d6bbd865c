#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TimerQueue.h"
#include "engine/physics/ITriggerHandler2D.h"

namespace nk {

class Boss;
class BuildingBase;
class Collider2D;
class GameObject;
class Turret;

// Counts the colliders of each object inside a trigger, so an object with several colliders is
// told once when it comes in and once when its last collider leaves.
template <typename T>
class InsideCounter {
public:
    // True on the object's first collider.
    bool Enter(T& item) {
        for (auto& entry : _items)
            if (entry.item.Get() == &item) return ++entry.count == 1;
        _items.push_back({Ref<T>(&item), 1});
        return true;
    }
    // True on the object's last collider.
    bool Exit(T& item) {
        for (auto it = _items.begin(); it != _items.end(); ++it) {
            if (it->item.Get() != &item) continue;
            if (--it->count > 0) return false;
            _items.erase(it);
            return true;
        }
        return false;
    }
    // Still alive, in order of entry.
    std::vector<T*> Items() const {
        std::vector<T*> out;
        for (const auto& entry : _items)
            if (T* item = entry.item.Get()) out.push_back(item);
        return out;
    }
    void Clear() { _items.clear(); }

private:
    struct Entry {
        Ref<T> item;
        int count = 0;
    };
    std::vector<Entry> _items;
};

// Freddie's aura: turrets inside it shoot weaker.
class FreddieTriggerTurret final : public Component, public ITriggerHandler2D {
public:
    static constexpr const char* TemplatePath = "GamePlay/BoostersBoss/FreddieTriggerTurret";
    static constexpr float Radius = 4;
    static constexpr float MultiplyDamageFredie = 0.85f;

    std::vector<Turret*> CurrentTurrets() const { return _inside.Items(); }

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    // The turrets still inside shoot at full strength again.
    void OnDestroy() override;

private:
    InsideCounter<Turret> _inside;
};

// Pin's reach: the buildings near the boss, in the order they came in.
class PinTriggerBuilding final : public Component, public ITriggerHandler2D {
public:
    static constexpr const char* TemplatePath = "GamePlay/BoostersBoss/PinTriggerBuilding";
    static constexpr float Radius = 5;

    // Each building before the first bed loses int(MaxHp x partHp), never to its wreck.
    void DealingDamageCurrentBuildings(Boss& boss, float partHp);
    std::vector<BuildingBase*> CurrentBuildings() const { return _currentBuildings.Items(); }

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    InsideCounter<BuildingBase> _currentBuildings;
};

// Mara's water shield around her while her skill works.
class MaraDisplay final : public Component {
public:
    static constexpr const char* ShieldSprite = "waterShield";
    static constexpr const char* ButtonIcon = "waterShieldIcon";

    Ref<GameObject> _waterShield;

    // The boss's display, made (with a hidden shield) when the boss has none.
    static MaraDisplay& On(Boss& boss);
    void ShowWaterShield(float duration);
    bool IsShown() const;

private:
    std::shared_ptr<TimerQueue::Entry> _hide;
};

}  // namespace nk
