/*
 * Runs a room's bed from its set-up to its wreck, and the sounds that go with it. Run ties the bed
 * to its room, door and level data, and contacts are ignored until it has. A touching survivalist
 * goes through TakeBy, which registers it with the room and switches on the payment that Update
 * times and Collect makes. BathSounds follows the bed through its TookBed and Wrecked events
 * alone.
 */
#include "game/match/Bed.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/data/BedData.h"
#include "game/data/BedUpgradeData.h"
#include "game/data/BuildingsData.h"
#include "game/data/IStaticDataService.h"
#include "game/match/DisplayExtractedCurrency.h"
#include "game/match/Door.h"
#include "game/match/IGameCoreService.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/SurvivalistCompanions.h"

namespace nk {
namespace {
constexpr int64_t kPayPeriodMicros = 1000000;
}

void Bed::Run(nk::Room& room) {
    Room = room;
    IsCanRemoved = false;
    if (Door* door = room.Door.Get()) {
        _subWreckedDoor =
            door->gameObject().Destroyed.Subscribe([this](GameObject&) { _doorWrecked = true; });
    } else {
        // With no door there is nothing for Wreck to pull down, so it counts as wrecked already.
        _doorWrecked = true;
    }
    // The data has to be set before UpdateByCurrentLevel, which returns at once without it.
    SetDataBuilding(_staticDataService->BuildingData()->BedData);
    if (BathSounds* sounds = _bathSounds.Get()) sounds->Run(*this);
    UpdateByCurrentLevel();
}

void Bed::OnTriggerEnter2D(Collider2D& other) {
    // Busy is for good: the first survivalist of a step takes the bed, later contacts change nothing.
    if (IsBusy || IsWrecked() || !Room) return;
    if (Survivalist* survivalist = other.gameObject().GetComponent<Survivalist>()) TakeBy(*survivalist);
}

void Bed::TakeBy(Survivalist& survivalist) {
    // Registering with the room can run code that removes the survivalist or wrecks the bed. The
    // Ref shows this afterwards, and the bed then stays free and pays nothing.
    Ref<Survivalist> sleeper(survivalist);
    SetSurvivalist(&survivalist);
    _isMine = survivalist.IsMine();
    UpdateByCurrentLevel();
    Room->RegisterSurvivalist(survivalist);
    if (!sleeper || IsWrecked()) return;
    SubscribeChangedCurrency(survivalist);
    IsBusy = true;
    ShowBusyBed();
    _payFromFrame = Engine::Current().FrameCount() + 1;
    _subEveryUpdate = true;
    // Raised last, so listeners find the bed busy and the payment switched on.
    TookBed.Raise(survivalist);
}

void Bed::Update() {
    if (!_subEveryUpdate) return;
    Engine& engine = Engine::Current();
    if (engine.FrameCount() < _payFromFrame) return;
    const int64_t now = engine.TimeMicros();
    // More than a full second must have passed, and the next second counts from the actual
    // payment. After one at 5,000,000, a frame at 6,000,000 pays nothing, one at 6,016,667 pays,
    // and the next must come after 7,016,667.
    if (now <= _lastCollectMicros + kPayPeriodMicros) return;
    _lastCollectMicros = now;
    _lastCollect = static_cast<float>(static_cast<double>(now) / 1e6);
    Collect();
}

void Bed::Collect() {
    Survivalist* sleeper = GetSurvivalist();
    if (!sleeper) return;
    sleeper->IncrementCoins(static_cast<float>(_countCoinsPerSeconds));
    if (NightRecord::Enabled())
        NightRecord::Event("bed_paid", {{"room", Room ? Room->NumberRoom : -1},
                                        {"coins", _countCoinsPerSeconds},
                                        {"energy", 0},
                                        {"mine", _isMine}});
    if (DisplayExtractedCurrency* popup = _displayExtractedCurrency.Get())
        popup->ShowExtractedCurrency(TypeGameCoreCurrency::Coin, _countCoinsPerSeconds);
}

void Bed::UpdateByCurrentLevel() {
    if (!GetDataBuilding()) return;
    auto record = std::dynamic_pointer_cast<BedUpgradeData>(
        GetDataBuilding()->GetLevelData(GetCurrentNumberLevel(), nullptr));
    // A level without a bed record leaves the rate and the model as they were.
    if (!record) return;
    _countCoinsPerSeconds = record->CountCoinsPerSeconds;
    if (record->DisplayData && !record->DisplayData->Object.empty()) ShowModel(record->DisplayData->Object);
    if (IsBusy) UpdateFaceOnBed();
}

void Bed::ShowBusyBed() {
    if (GameObject* free = _spritesBedFree.Get()) free->SetActive(false);
    UpdateFaceOnBed();
}

void Bed::UpdateFaceOnBed() {
    Survivalist* sleeper = GetSurvivalist();
    GameObject* display = GetCurrentDisplay();
    if (!sleeper || !display) return;
    if (auto* face = display->GetComponentInChildren<SurvivalistFaceOnBed>(true))
        face->Run(sleeper->GetSurvivalistType(), _staticDataService);
}

void Bed::Wreck() {
    if (IsWrecked()) return;
    BuildingBase::Wreck();
    if (!_doorWrecked) {
        // Set before the door is wrecked, so this bed calls the door's Wreck at most once.
        _doorWrecked = true;
        if (nk::Room* room = Room.Get())
            if (Door* door = room->Door.Get()) door->Wreck();
    }
    // Only the bed the player sleeps in ends the match; an empty one or another's does not.
    if (IsBusy && _isMine && _gameCoreService) _gameCoreService->EndLose();
}

void Bed::OnDestroy() {
    BuildingBase::OnDestroy();
    _subEveryUpdate = false;
    _subWreckedDoor.Dispose();
}

// ---- BathSounds

void BathSounds::Run(Bed& bed) {
    _bed = bed;
    _subTookBed = bed.TookBed.Subscribe([this](Survivalist& survivalist) { OnToBed(survivalist); });
    _subWrecked = bed.Wrecked.Subscribe([this] { OnWrecked(); });
    // It outlives the bed, to play the wreck.
    transform().SetParent(nullptr, true);
}

void BathSounds::OnToBed(Survivalist& survivalist) {
    // Another's sleeper makes this object needless: it drops both subscriptions and destroys
    // itself, so that bed's wreck stays silent.
    if (!survivalist.IsMine()) {
        _subTookBed.Dispose();
        _subWrecked.Dispose();
        _bed.Reset();
        Destroy(&gameObject());
        return;
    }
    _mineSurvivalist = survivalist;
    if (AudioSource* source = _audioSource.Get(); source && _inBathSound) source->PlayOneShot(_inBathSound);
}

void BathSounds::OnWrecked() {
    if (!_mineSurvivalist) return;
    if (AudioSource* source = _audioSource.Get(); source && _destroySound) source->PlayOneShot(_destroySound);
    _subTookBed.Dispose();
    _subWrecked.Dispose();
    _bed.Reset();
    // The second's delay leaves the wreck sound time to play.
    Destroy(&gameObject(), 1.0);
}

void BathSounds::OnDestroy() {
    _subTookBed.Dispose();
    _subWrecked.Dispose();
}

}  // namespace nk
