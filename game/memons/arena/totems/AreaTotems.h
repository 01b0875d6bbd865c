#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/data/TranslateObjectData.h"
#include "game/memons/MemonCombatPlaceData.h"
#include "game/memons/TotemModel.h"
#include "game/memons/arena/IAreaTotem.h"

namespace nk {

class CombaterInArea;
class MemonCombatTeam;

// The arena side of a totem: it works on the memons directly above and below it in its column.
// Each area carries each kind of effect at most once (its flags), however many totems stand by it.
class AreaTotemModel : public IAreaTotem {
public:
    void Init(MemonCombatTeam& team, MemonCombatPlaceData place);
    void ActivateAvailableAll(bool activate) override;
    virtual void Activate(CombaterInArea& area) = 0;
    virtual void Deactivate(CombaterInArea& area) = 0;
    virtual TranslateObjectData GetTranslateData() const = 0;

    MemonCombatPlaceData Place() const { return _memonCombatPlaceData; }

protected:
    Ref<MemonCombatTeam> _memonCombatTeam;
    MemonCombatPlaceData _memonCombatPlaceData;
};

class DefenseAreaTotem final : public AreaTotemModel {
public:
    nk::TotemType TotemType() const override { return nk::TotemType::Defense; }
    void Activate(CombaterInArea& area) override;
    void Deactivate(CombaterInArea& area) override;
    TranslateObjectData GetTranslateData() const override { return _record.GetTranslateData(); }

private:
    float _multiplyValue = 1.15f;
    DefenseTotemModel _record;
};

class DamageAreaTotem final : public AreaTotemModel {
public:
    nk::TotemType TotemType() const override { return nk::TotemType::Damage; }
    void Activate(CombaterInArea& area) override;
    void Deactivate(CombaterInArea& area) override;
    TranslateObjectData GetTranslateData() const override { return _record.GetTranslateData(); }

private:
    float _multiplyValue = 1.15f;
    DamageTotemModel _record;
};

// Heals a neighbour after each of its shots. Its listeners are its own: switching off removes only
// them. When the totem object goes (moved, swapped, taken back) the listeners it left stay on the
// memons it reached; they hold nothing that can die.
class HealthAreaTotem final : public AreaTotemModel {
public:
    ~HealthAreaTotem() override;
    nk::TotemType TotemType() const override { return nk::TotemType::Health; }
    void Activate(CombaterInArea& area) override;
    void Deactivate(CombaterInArea& area) override;
    TranslateObjectData GetTranslateData() const override { return _record.GetTranslateData(); }
    // One heal of the area that has just fired.
    void OnAttack(CombaterInArea& area) const;

private:
    HealthTotemModel _record;
    // Per area, as an event keeps a handler added twice twice.
    std::unordered_map<const CombaterInArea*, std::vector<Subscription>> _listening;
};

// A new arena totem of that kind for that area of that side; throws std::out_of_range naming
// "totemType" for a value that is not a kind.
std::unique_ptr<AreaTotemModel> CreateAreaTotem(nk::TotemType totemType, CombaterInArea& area);
// Gives the side its totem maker, so totems put into its areas work on their neighbours.
void InstallAreaTotems(MemonCombatTeam& team);

}  // namespace nk
