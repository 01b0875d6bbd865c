#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "game/match/buildings/BuildingBase.h"

namespace nk {

class AudioClip;
class AudioSource;
class BathSounds;
class Collider2D;
class DisplayExtractedCurrency;
class SpriteRenderer;

// A room's bed: the first survivalist that touches it lies down, which makes the room busy (the
// door closes) and pays the sleeper coins every second. Bosses that wreck it kill the sleeper and
// wreck the door too.
class Bed final : public BuildingBase, public ITriggerHandler2D {
public:
    // Set in the scene.
    Ref<GameObject> _spritesBedFree;
    Ref<nk::DisplayExtractedCurrency> _displayExtractedCurrency;
    Ref<BathSounds> _bathSounds;

    Event<Survivalist&> TookBed;
    bool IsBusy = false;

    using BuildingBase::Run;  // the building kinds' start stays visible beside the room's
    void Run(nk::Room& room);

    void Wreck() override;
    void UpdateByCurrentLevel() override;
    void OnDestroy() override;

    void ShowBusyBed();
    void UpdateFaceOnBed();

    int GetCountCoinsPerSeconds() const { return _countCoinsPerSeconds; }
    float GetLastCollect() const { return _lastCollect; }

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D&) override {}
    void Update() override;

private:
    void TakeBy(Survivalist& survivalist);
    void Collect();

    int _countCoinsPerSeconds = 0;
    float _lastCollect = 0;
    int64_t _lastCollectMicros = 0;
    int _payFromFrame = 0;
    bool _doorWrecked = false;
    bool _isMine = false;
    // The payment runs on each frame while set.
    bool _subEveryUpdate = false;
    Subscription _subWreckedDoor;
};

// The player's bed sounds: lying down, and the wreck, which it outlives by a second.
class BathSounds final : public Component {
public:
    // Set in the scene.
    Ref<AudioSource> _audioSource;
    std::shared_ptr<const AudioClip> _inBathSound;
    std::shared_ptr<const AudioClip> _destroySound;

    void Run(Bed& bed);
    void OnToBed(Survivalist& survivalist);
    void OnWrecked();
    void OnDestroy() override;

    bool KnowsMineSurvivalist() const { return static_cast<bool>(_mineSurvivalist); }
    Bed* GetBed() const { return _bed.Get(); }

private:
    Ref<Bed> _bed;
    Ref<Survivalist> _mineSurvivalist;
    Subscription _subTookBed, _subWrecked;
};

}  // namespace nk
