#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/IMouseHandler.h"
#include "game/data/MemonData.h"
#include "game/memons/CombaterInAreaData.h"
#include "game/memons/IMemonCombatTeam.h"
#include "game/memons/LifeCombat.h"
#include "game/memons/MemonCombatPlaceData.h"
#include "game/memons/TotemType.h"
#include "game/memons/arena/IAreaTotem.h"
#include "game/memons/arena/ISelectableCombater.h"

namespace nk {

class CombatHpView;
class CombaterAnimation;
class IMemonCombatGameCoreService;
class IMemonsFactoryService;
class IStatsService;
class ITranslateService;
class IUIFactoryService;
class MemonCombatTeam;
class SpriteRenderer;
class WorldText;

// One place of an arena grid: empty, a memon or a totem, with the life record it fights with.
// Its picture, health view and lock panel are children made by the area itself in Run.
class CombaterInArea final : public Component, public ICombaterInArea, public Injectable, public IMouseHandler {
public:
    static constexpr int NeedCompleteNightIdTranslate = 201;
    static constexpr const char* DragableFromAreaCombatPath = "DragableFromAreaCombat";
    static constexpr const char* NotYourFieldText = "Это не Ваше поле";
    // World size of one area's frame.
    static constexpr float Size = 1.7f;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IMemonsFactoryService> memonsFactoryService,
                   std::shared_ptr<IStatsService> statsService,
                   std::shared_ptr<IUIFactoryService> uiFactoryService,
                   std::shared_ptr<ITranslateService> translateService,
                   std::shared_ptr<IMemonCombatGameCoreService> memonCombatService);

    // Once, right after the area is made.
    void Run(MemonCombatPlaceData data, MemonCombatTeam& team);

    bool IsUnlock() const;
    int GetTargetCompleteNight() const;
    MemonCombatPlaceData GetPlaceData() const { return _dataPlace; }
    bool IsMine() const;
    bool IsTotem() const { return _typeCombater == nk::TypeCombater::Totem; }
    bool IsSimpleMemon() const { return _typeCombater == nk::TypeCombater::Simple; }
    bool IsSettedCombat() const { return _isSettedCombat; }
    nk::TypeCombater TypeCombater() const { return _typeCombater; }
    // Set and holding a memon whose health is above 0.
    bool HoldsLivingMemon() const { return _isSettedCombat && IsSimpleMemon() && !_lifeCombat->IsKilled(); }
    // Set and of type totem.
    bool HoldsTotem() const { return _isSettedCombat && IsTotem(); }
    const MemonData& GetMemonData() const { return _memonData; }
    nk::TotemType GetTotemType() const { return _typeTotem; }
    int GetCurrentHp() const { return _lifeCombat->Hp; }
    int GetCurrentDefense() const { return _lifeCombat->Defense; }
    Vector3 GetTransformPosition() const;
    // The record the area fights with now (it is replaced when a memon is put in).
    nk::LifeCombat& LifeCombat() const { return *_lifeCombat; }
    MemonCombatTeam* GetMemonCombatTeam() const { return _memonCombatTeam.Get(); }
    bool Attacking() const { return _attacking; }
    float KoefDps() const { return _koefDps; }
    int DefaultDps() const { return _defaultDps; }
    // truncate(_koefDps x _defaultDps), in single precision.
    int ShotDamage() const;
    // The opposing rows, nearest first.
    const std::vector<int>& RowPriority() const { return _rowPriority; }

    void HardSetMemonInPlace(const MemonData& memon);
    void HardSetTotemInPlace(nk::TotemType type, const std::string& sprite, bool isMine);
    void HardSetCombater(const CombaterInAreaData& data, bool spendTotem);
    void HardSetCombatersInPlace(const std::optional<CombaterInAreaData>& data, bool isMine);
    std::optional<CombaterInAreaData> GetCombaterInAreaData() const override;

    void ApplyDamage(int damage);
    // The area's memon is gone (killed, or merged away): the area is emptied first, then the side
    // checks whether it lost, then Killed is raised.
    void KillCombat();
    void MultiplyDps(float k);
    void MultiplyDefense(float k);
    void TryAttack();
    void Attack();
    void HideUI();

    // Placement.
    bool TrySetInPlace(ISelectableCombater& placer);
    // Refuses (with its message) an area of the bot side or a locked one.
    bool CheckAvailableSetCombater();
    void TryBackSettedTotem();
    void BrickBack();
    void ClearArea();
    void DisableRendering();
    void Clear();
    ISelectableCombater* GetSettedCombater() const;
    void SetSelectableCombater(ISelectableCombater* placer);
    // Tap on the area: starts dragging its combatant when that is still allowed.
    void OnMouseDown() override;
    // Whether a tap would start a drag now (the memon has not tried to shoot; own side; set).
    bool CanStartDrag() const;

    // Totems.
    void ActivateTotem(bool activate);
    IAreaTotem* CurrentTotemModel() const { return _currentTotemModel.get(); }

    // Which totem effects this area carries (an area takes each kind once).
    bool MultiplyDpsCompleted = false;
    bool MultiplyDefenseCompleted = false;
    bool ActivatedHealthTotem = false;

    // The area's memon was killed or merged away.
    Event<> Killed;
    // The area's memon has just fired.
    Event<CombaterInArea&> OnAttacking;

    // Scene parts (made in Run).
    SpriteRenderer* FrameSprite() const { return _frame.Get(); }
    SpriteRenderer* Picture() const { return _picture.Get(); }
    CombatHpView* HpView() const { return _hpView.Get(); }
    CombaterAnimation* Animation() const { return _animation.Get(); }
    GameObject* LockPanel() const { return _panelLock.Get(); }

private:
    void ReplaceLife(int hp, int defense);
    void ShowPicture(const std::string& sprite);
    void ListenKilled();

    MemonCombatPlaceData _dataPlace;
    Ref<MemonCombatTeam> _memonCombatTeam;
    nk::TypeCombater _typeCombater = nk::TypeCombater::Simple;
    bool _isSettedCombat = false;
    // Shared so that a bullet in flight and listeners can keep the record they aimed at.
    std::shared_ptr<nk::LifeCombat> _lifeCombat = std::make_shared<nk::LifeCombat>();
    Subscription _killedSubscription;
    MemonData _memonData;
    int _defaultDps = 0;
    float _koefDps = 1.0f;
    std::vector<int> _rowPriority;
    Ref<Component> _settedCombater;
    std::unique_ptr<IAreaTotem> _currentTotemModel;
    nk::TotemType _typeTotem = nk::TotemType::Defense;
    bool _attacking = false;

    Ref<SpriteRenderer> _frame;
    Ref<SpriteRenderer> _picture;
    Ref<CombatHpView> _hpView;
    Ref<CombaterAnimation> _animation;
    Ref<GameObject> _panelLock;

    std::shared_ptr<IMemonsFactoryService> _memonsFactoryService;
    std::shared_ptr<IStatsService> _statsService;
    std::shared_ptr<IUIFactoryService> _uiFactoryService;
    std::shared_ptr<ITranslateService> _translateService;
    std::shared_ptr<IMemonCombatGameCoreService> _memonCombatService;
};

}  // namespace nk
