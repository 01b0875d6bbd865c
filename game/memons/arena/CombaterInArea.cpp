/*
 * Holds one place of a team's grid: what stands on it, its life, its shots and its placement by
 * the player. Run builds the visuals and the row order for targeting; the HardSet methods then
 * fill the place without asking, while TrySetInPlace first checks the side and the lock and
 * settles what was there before. In the fight, Attack sends a bullet at an enemy area, the bullet
 * comes back as ApplyDamage there, and the life's Killed event leads to KillCombat, which empties
 * the place and has the team check whether it is destroyed. _isSettedCombat says whether the place
 * is occupied, and _typeCombater tells a memon from a totem.
 */
#include "game/memons/arena/CombaterInArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/frame/CombaterInAreaHelper.h"
#include "game/frame/ExtensionsInput.h"
#include "game/memons/IMemonCombatGameCoreService.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/TotemModel.h"
#include "game/memons/arena/ArenaRecord.h"
#include "game/memons/arena/BulletCombat.h"
#include "game/memons/arena/CombatHpView.h"
#include "game/memons/arena/CombaterAnimation.h"
#include "game/memons/arena/DragableCombatElement.h"
#include "game/memons/arena/MemonCombatTeam.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {
namespace {
// The health view draws from 20 to 23, between the picture and the lock, so new layers have to fit
// around those numbers.
constexpr int kFrameOrder = 0;
constexpr int kPictureOrder = 10;
constexpr int kLockOrder = 30;

bool TotemTypeKnown(TotemType type) {
    const int index = static_cast<int>(type);
    // Takes Health as the highest totem value; a type added after it would be refused until this
    // bound moves.
    return index >= 0 && index <= static_cast<int>(TotemType::Health);
}
}  // namespace

void CombaterInArea::InjectFrom(Container& container) {
    Construct(container.Resolve<IMemonsFactoryService>(), container.Resolve<IStatsService>(),
              container.Resolve<IUIFactoryService>(), container.Resolve<ITranslateService>(),
              container.Resolve<IMemonCombatGameCoreService>());
}

void CombaterInArea::Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                               std::shared_ptr<IStatsService> statsService,
                               std::shared_ptr<IUIFactoryService> uiFactoryService,
                               std::shared_ptr<ITranslateService> translateService,
                               std::shared_ptr<IMemonCombatGameCoreService> memonCombatService) {
    _memonsFactoryService = std::move(memonsFactoryService);
    _statsService = std::move(statsService);
    _uiFactoryService = std::move(uiFactoryService);
    _translateService = std::move(translateService);
    _memonCombatService = std::move(memonCombatService);
}

void CombaterInArea::Run(MemonCombatPlaceData data, MemonCombatTeam& team) {
    _dataPlace = data;
    _memonCombatTeam = team;
    _typeCombater = nk::TypeCombater::Simple;
    // Cleared so that a second Run does not add the rows twice. The order the helper returns is
    // kept, because Attack tries the rows in exactly this sequence; the distances are not needed.
    _rowPriority.clear();
    for (const auto& [row, distance] : CombaterInAreaHelper::GetRowPriority(data.NumberRow)) {
        (void)distance;
        _rowPriority.push_back(row);
    }

    GameObject& go = gameObject();
    // An existing collider is kept, so the object does not end up with two.
    if (!go.GetComponent<BoxCollider2D>()) go.AddComponent<BoxCollider2D>(Vector2{Size, Size});
    const bool mine = IsMine();
    auto& frame = go.AddComponent<SpriteRenderer>("arena_place", Vector2{Size, Size},
                                                  mine ? Color::Rgb(70, 110, 190, 150) : Color::Rgb(190, 70, 90, 150));
    frame.SetPlaceholder(false);
    frame.SetSortingOrder(kFrameOrder);
    _frame = frame;

    auto& pictureObject = go.AddChild("Picture");
    pictureObject.transform().SetLocalPosition({0, 0.1f, -0.05f});
    auto& picture = pictureObject.AddComponent<SpriteRenderer>("", Vector2{1.35f, 1.35f});
    picture.SetPlaceholder(false);
    picture.SetSortingOrder(kPictureOrder);
    // Stays off until ShowPicture gets a sprite name that is not empty.
    picture.SetEnabled(false);
    _picture = picture;
    _animation = pictureObject.AddComponent<CombaterAnimation>();

    auto& hpView = CombatHpView::Create(go.transform());
    hpView.Hide();
    _hpView = hpView;

    auto& lock = go.AddChild("PanelLock");
    lock.transform().SetLocalPosition({0, 0, -0.1f});
    auto& lockSprite = lock.AddComponent<SpriteRenderer>("arena_lock", Vector2{0.8f, 0.8f});
    lockSprite.SetPlaceholder(false);
    lockSprite.SetSortingOrder(kLockOrder);
    auto& textObject = lock.AddChild("TextLock");
    textObject.transform().SetLocalPosition({0, -0.6f, -0.1f});
    std::string lockText = _translateService ? _translateService->GetTranslate(NeedCompleteNightIdTranslate) : "";
    // Only the first star is filled in: a text such as "Night *" with a target of 5 becomes "Night
    // 5".
    if (auto star = lockText.find('*'); star != std::string::npos)
        lockText.replace(star, 1, std::to_string(GetTargetCompleteNight()));
    auto& text = textObject.AddComponent<WorldText>(lockText, 0.13f, Color::Rgb(255, 230, 180));
    text.SetSortingOrder(kLockOrder);
    _panelLock = lock;
    lock.SetActive(!IsUnlock());
}

bool CombaterInArea::IsUnlock() const {
    // Without the stats service every place counts as open.
    if (!_statsService) return true;
    // The level is one ahead of the completed nights: at level 4 three nights count, so a target
    // of 3 is open, while at level 3 it is still locked.
    return _statsService->CurrentLevelUser() - 1 >= GetTargetCompleteNight();
}

int CombaterInArea::GetTargetCompleteNight() const {
    return _memonsFactoryService ? _memonsFactoryService->GetTargetCountNightByNumberPlaceCombat(_dataPlace.NumberPlace())
                                 : 0;
}

// An area whose team is missing counts as not the player's.
bool CombaterInArea::IsMine() const {
    const MemonCombatTeam* team = _memonCombatTeam.Get();
    return team && team->TypeTeam() == MemonCombatTeamType::My;
}

Vector3 CombaterInArea::GetTransformPosition() const { return transform().Position(); }

// Worked out anew for each shot. Bullets already in flight keep the damage they were created with,
// so a changed factor shows from the next shot on.
int CombaterInArea::ShotDamage() const { return TruncMultiply(_koefDps, _defaultDps); }

// Makes a new record instead of editing the old one. The health view goes on following the old
// record until its own Run is called, as HardSetMemonInPlace does afterwards.
void CombaterInArea::ReplaceLife(int hp, int defense) {
    _killedSubscription = Subscription();
    _lifeCombat = std::make_shared<nk::LifeCombat>(hp, defense);
    ListenKilled();
}

void CombaterInArea::ListenKilled() {
    Ref<CombaterInArea> self(this);
    // Must be repeated for each new record, since the subscription belongs to the record it was
    // made on; otherwise the death of the new life would not empty the area.
    _killedSubscription = _lifeCombat->Killed.Subscribe([self] {
        if (CombaterInArea* area = self.Get()) area->KillCombat();
    });
}

void CombaterInArea::ShowPicture(const std::string& sprite) {
    if (SpriteRenderer* picture = _picture.Get()) {
        picture->SetSprite(sprite);
        picture->SetEnabled(!sprite.empty());
    }
}

// Overwrites whatever was here, with no check of side or lock and no return of an earlier totem;
// callers that need those go through TrySetInPlace. The damage factor is left as it is, so an
// earlier MultiplyDps also applies to the new memon.
void CombaterInArea::HardSetMemonInPlace(const MemonData& memon) {
    _typeCombater = nk::TypeCombater::Simple;
    _memonData = memon;
    _isSettedCombat = true;
    ReplaceLife(memon.Hp, memon.Defense);
    _defaultDps = memon.Dps;
    _currentTotemModel.reset();
    ShowPicture(_memonsFactoryService ? _memonsFactoryService->GetMemonImageByNumber(memon.Number, memon.NumberTier)
                                      : std::string());
    if (CombatHpView* view = _hpView.Get()) view->Run(_lifeCombat);
    if (CombaterAnimation* animation = _animation.Get()) animation->StartAnim();
}

void CombaterInArea::HardSetTotemInPlace(nk::TotemType type, const std::string& sprite, bool isMine) {
    // Checked before anything is changed, so a bad value leaves the area as it was.
    if (!TotemTypeKnown(type)) {
        Log::Error("an arena area was given a value that is not a totem type: " + std::to_string(static_cast<int>(type)));
        return;
    }
    _typeCombater = nk::TypeCombater::Totem;
    _isSettedCombat = true;
    _typeTotem = type;
    // Let go first, so the area has no model if the team has no maker, instead of keeping that of
    // the previous totem.
    _currentTotemModel.reset();
    if (MemonCombatTeam* team = _memonCombatTeam.Get(); team && team->_totemMaker)
        _currentTotemModel = team->_totemMaker(type, *this);
    if (CombatHpView* view = _hpView.Get()) view->Hide();
    if (CombaterAnimation* animation = _animation.Get()) animation->StopAnim();
    // Takes one totem from the player's stock. Callers pass false when the stock must not change.
    if (isMine && _memonCombatService) _memonCombatService->DecCountTotem(type, 1);
    ShowPicture(sprite);
}

void CombaterInArea::HardSetCombater(const CombaterInAreaData& data, bool spendTotem) {
    if (data.IsTotem()) {
        HardSetTotemInPlace(data.TotemType,
                            _memonCombatService ? _memonCombatService->GetSpriteTotem(data.TotemType) : std::string(),
                            spendTotem);
        return;
    }
    HardSetMemonInPlace(data.ToMemonData());
}

void CombaterInArea::HardSetCombatersInPlace(const std::optional<CombaterInAreaData>& data, bool isMine) {
    // No data means leave the area alone; it does not clear it.
    if (!data) return;
    HardSetCombater(*data, isMine);
}

std::optional<CombaterInAreaData> CombaterInArea::GetCombaterInAreaData() const {
    if (!_isSettedCombat) return std::nullopt;
    CombaterInAreaData data;
    data.TypeCombater = _typeCombater;
    // Copies the life, so later hits on this area do not change the data already handed out.
    data.LifeCombat.emplace(*_lifeCombat);
    data.TotemType = _typeTotem;
    // This is the damage with the factor applied, not the memon's base value.
    data.Damage = ShotDamage();
    data.NumberMemon = _memonData.Number;
    data.NumberTier = _memonData.Number == 0 && _memonData.NumberTier == 0 ? 0 : _memonData.NumberTier;
    if (IsTotem() && _memonData.Number == 0) data.NumberTier = 0;
    return data;
}

void CombaterInArea::ApplyDamage(int damage) {
    // Keep the record alive through its own events: the kill may replace nothing, but listeners run.
    const std::shared_ptr<nk::LifeCombat> life = _lifeCombat;
    // Written before the damage is dealt, because a deadly hit runs KillCombat inside the next
    // call and its death line has to follow the hit.
    ArenaRecord::Hit(*this, damage);
    life->ApplyDamage(damage);
}

void CombaterInArea::KillCombat() {
    // Makes a second kill of the same occupant do nothing, so it is recorded and announced once.
    if (!_isSettedCombat) return;
    // Empty first, so the side's count and anything listening see the area gone.
    _killedSubscription = Subscription();
    _isSettedCombat = false;
    _settedCombater = Ref<Component>();
    ShowPicture("");
    if (CombaterAnimation* animation = _animation.Get()) animation->StopAnim();
    if (CombatHpView* view = _hpView.Get()) view->Hide();
    // Precedes the team check, which may end the fight, so the last death is recorded before the
    // end of the fight.
    ArenaRecord::Death(*this);
    if (MemonCombatTeam* team = _memonCombatTeam.Get()) team->CheckTeamDestroy();
    // Raised last: a listener finds the area empty and the team check already done.
    Killed.Raise();
}

void CombaterInArea::MultiplyDps(float k) { _koefDps *= k; }

void CombaterInArea::MultiplyDefense(float k) {
    const int next = TruncMultiply(k, _lifeCombat->Defense);
    // When the result is the same, as with a factor of 1, nothing is written and no event is
    // raised.
    if (next != _lifeCombat->Defense) {
        // Both values are set before the event goes out, so listeners that read the record see the
        // new state. The maximum follows the current defense, not the old maximum.
        _lifeCombat->Defense = _lifeCombat->MaxDefense = next;
        _lifeCombat->DefenceChanged.Raise(next);
    }
    // Binding again makes the new defense the full mark of the bar. Totems and empty areas are
    // left out, as their view is hidden.
    if (CombatHpView* view = _hpView.Get(); view && _isSettedCombat && IsSimpleMemon()) view->Run(_lifeCombat);
}

void CombaterInArea::TryAttack() {
    HideUI();
    if (_isSettedCombat && !IsTotem()) {
        // Set even if Attack then finds no target; from here on CanStartDrag holds the memon in
        // place.
        _attacking = true;
        Attack();
    }
}

void CombaterInArea::Attack() {
    if (IsTotem()) return;
    MemonCombatTeam* team = _memonCombatTeam.Get();
    MemonCombatTeam* enemy = team ? team->MemonCombatTeamEnemy() : nullptr;
    if (!enemy) return;
    // The nearest choice in the row order wins, and within a row column 1 is tried before column
    // 0. So a memon in column 0 of the first row is shot before one in column 1 of the second.
    // Empty areas and totems are passed over.
    for (int row : _rowPriority) {
        CombaterInArea* target = enemy->FindCombater(row, 1);
        if (!target || !target->IsSettedCombat() || target->IsTotem()) target = enemy->FindCombater(row, 0);
        if (!target || !target->IsSettedCombat() || target->IsTotem()) continue;
        const int damage = ShotDamage();
        ArenaRecord::Shot(*this, *target, damage);
        // Departure is the team's volley time and the flight length is shared, so bullets sent
        // with the same volley time land at the same moment.
        BulletCombat::Create(GetTransformPosition(), damage, target, _memonData.Number, team->VolleyMicros(),
                             MemonCombatTeam::BulletFlightMicros());
        OnAttacking.Raise(*this);
        // One call fires at most one bullet. With no target in any row, neither the record nor
        // OnAttacking hears of it.
        return;
    }
}

void CombaterInArea::HideUI() {
    if (GameObject* lock = _panelLock.Get()) lock->SetActive(false);
    if (SpriteRenderer* frame = _frame.Get()) {
        Color color = frame->GetColor();
        // Only the opacity changes, so the frame keeps its side's colour; calling this again has
        // no further effect.
        color.a = 0.25f;
        frame->SetColor(color);
    }
}

// ---- placement

bool CombaterInArea::CheckAvailableSetCombater() {
    // The side is tested before the lock, so a locked enemy place gives the message about the
    // field, not the one about nights.
    if (!IsMine()) {
        if (_uiFactoryService) _uiFactoryService->ShowMessageWindow(NotYourFieldText);
        return false;
    }
    if (!IsUnlock()) {
        std::string text = _translateService ? _translateService->GetTranslate(NeedCompleteNightIdTranslate) : "";
        if (auto star = text.find('*'); star != std::string::npos)
            text.replace(star, 1, std::to_string(GetTargetCompleteNight()));
        if (_uiFactoryService) _uiFactoryService->ShowMessageWindow(text);
        return false;
    }
    return true;
}

bool CombaterInArea::TrySetInPlace(ISelectableCombater& placer) {
    if (!CheckAvailableSetCombater()) return false;
    // Has to run before the new occupant overwrites the totem type, or the wrong kind would be
    // returned to the stock. Replacing a totem with one of the same type returns one and spends
    // one, leaving the count unchanged.
    TryBackSettedTotem();
    // A different placer that held this area is sent back; the same one placed again is not.
    if (ISelectableCombater* previous = GetSettedCombater(); previous && previous != &placer) previous->BringBack();
    SetSelectableCombater(&placer);
    // The placer's interface decides what is put down: a memon if it offers one, otherwise a
    // totem. Success is returned in either case.
    if (auto* card = dynamic_cast<IPlacesMemon*>(&placer)) {
        HardSetMemonInPlace(card->PlacedMemon());
    } else if (auto* totem = dynamic_cast<IPlacesTotem*>(&placer)) {
        const TotemType type = totem->PlacedTotem();
        HardSetTotemInPlace(type, _memonCombatService ? _memonCombatService->GetSpriteTotem(type) : std::string(), true);
    }
    return true;
}

void CombaterInArea::TryBackSettedTotem() {
    if (HoldsTotem() && _memonCombatService) _memonCombatService->IncCountTotem(_typeTotem, 1);
}

void CombaterInArea::BrickBack() {
    if (ISelectableCombater* placer = GetSettedCombater()) placer->BringBack();
    // Done while the area still describes its occupant; the lines below wipe that. Unlike
    // KillCombat, this path writes no death, raises no Killed and does not ask the team to check
    // itself.
    TryBackSettedTotem();
    _isSettedCombat = false;
    _settedCombater = Ref<Component>();
    _killedSubscription = Subscription();
    _currentTotemModel.reset();
    DisableRendering();
}

// Empties the area without sending the placer back or returning a totem. Just the picture goes;
// the health view and the totem model are left as they are.
void CombaterInArea::ClearArea() {
    _isSettedCombat = false;
    _settedCombater = Ref<Component>();
    _killedSubscription = Subscription();
    ShowPicture("");
}

void CombaterInArea::DisableRendering() {
    ShowPicture("");
    if (CombaterAnimation* animation = _animation.Get()) animation->StopAnim();
    if (CombatHpView* view = _hpView.Get()) view->Hide();
}

// Forgets the placer and hides the bars, but the area stays occupied and keeps its life and
// picture.
void CombaterInArea::Clear() {
    _settedCombater = Ref<Component>();
    if (CombatHpView* view = _hpView.Get()) view->Hide();
}

ISelectableCombater* CombaterInArea::GetSettedCombater() const {
    // The placer is stored as a Component reference, so one that has been destroyed reads as null
    // here.
    return dynamic_cast<ISelectableCombater*>(_settedCombater.Get());
}

void CombaterInArea::SetSelectableCombater(ISelectableCombater* placer) {
    // A placer that is not a Component cannot be held this way, and the area then remembers none.
    _settedCombater = Ref<Component>(dynamic_cast<Component*>(placer));
}

bool CombaterInArea::CanStartDrag() const {
    if (!_isSettedCombat || !IsMine()) return false;
    // A memon is fixed once it has tried to shoot; a totem stays movable (never off the grid once
    // the fight runs, see the drag element).
    return IsTotem() || !_attacking;
}

void CombaterInArea::OnMouseDown() {
    if (!CanStartDrag()) return;
    // Keeps a press on a panel lying over the grid from picking up what is beneath it.
    if (ExtensionsInput::CheckIsClickMouseOnUI()) return;
    if (!_uiFactoryService) return;
    auto* element = _uiFactoryService->CreateElementUI<DragableFromAreaCombat>(DragableFromAreaCombatPath);
    if (element) element->Run(*this);
}

// ---- totems

void CombaterInArea::ActivateTotem(bool activate) {
    HideUI();
    // Without a totem model the call does no more than dim the frame and hide the lock.
    if (_currentTotemModel) _currentTotemModel->ActivateAvailableAll(activate);
}

}  // namespace nk
