#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/TypeGameCoreCurrency.h"

namespace nk {

class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
class WorldText;

// A rising "+N" popup with a currency icon above a bed or a resource building.
//
//   DisplayExtractedCurrency (DisplayExtractedCurrency)
//     Panel                                <- _panel (hidden until shown)
//       Icon (SpriteRenderer)              <- _rendererIconCurrency
//       Text (WorldText)                   <- _textCount
//     MiningCoinsFx, MiningEnergyFx (ParticleSystem)
class DisplayExtractedCurrency final : public Component {
public:
    static constexpr const char* IconCoin = "icon_coin";
    static constexpr const char* IconEnergy = "icon_energy";

    // Builds a popup under parent at the local position.
    static DisplayExtractedCurrency& Create(Transform& parent, Vector3 localPosition = {0, 0.6f, -0.5f});

    // Shows "+count" with the currency's icon, rising to EndPositionY over Duration seconds;
    // throws std::out_of_range naming "type" for a currency other than Coin and Energy.
    void ShowExtractedCurrency(TypeGameCoreCurrency type, int countCoins);
    void UpdateImageIconCurrency(TypeGameCoreCurrency type);

    float EndPositionY = 1;
    float Duration = 0.4f;

    Transform* Panel() const;
    WorldText* TextCount() const { return _textCount.Get(); }
    SpriteRenderer* RendererIconCurrency() const { return _rendererIconCurrency.Get(); }
    ParticleSystem* MiningCoinsFx() const { return _miningCoinsFx.Get(); }
    ParticleSystem* MiningEnergyFx() const { return _miningEnergyFx.Get(); }

private:
    Ref<GameObject> _panel;
    Ref<WorldText> _textCount;
    Ref<SpriteRenderer> _rendererIconCurrency;
    std::string _iconCoin = IconCoin;
    std::string _iconEnergy = IconEnergy;
    Ref<ParticleSystem> _miningCoinsFx;
    Ref<ParticleSystem> _miningEnergyFx;
};

}  // namespace nk
