/*
 * Sets out the calls by which the game reports its events, with typed arguments in place of event
 * names and text. It holds no state and gives no default bodies, so a new operation must be added
 * to each implementing class before that class can be created again.
 */
#pragma once
#include <string>

#include "game/match/TypeBoss.h"
#include "game/memons/SpellType.h"
#include "game/memons/TotemType.h"
#include "game/memons/TypeExtraMemon.h"

namespace nk {

// One operation per game event, each sent to one or both analytics back ends.
class IAdapterAnalyticsService {
public:
    virtual ~IAdapterAnalyticsService() = default;
    virtual void SendStartNightParent(int numberNight) = 0;
    virtual void SendEndNight(int numberNight, bool isWin) = 0;
    virtual void SendEarnVirtualCurrency(int countCurrency) = 0;
    virtual void SendSpendVirtualCurrency(int countCurrency) = 0;
    virtual void SendAdsRewardShown(const std::string& nameAds) = 0;
    // Takes the boss type, where SendStartNightParent takes the night's number.
    virtual void SendStartNightChild(TypeBoss typeBoss) = 0;
    virtual void SendBuyingTalent(int numberTalent) = 0;
    virtual void SendStartTutorial() = 0;
    virtual void SendStepTutorial(int numberStep) = 0;
    virtual void SendEndTutorial() = 0;
    virtual void SendShareMemon() = 0;
    virtual void SendStartGameWithTutorial(bool value) = 0;
    virtual void SendMergeBottle() = 0;
    virtual void SendMergeMemons() = 0;
    // Disable and Enable report no event, and the interface offers no way to ask which of them was
    // called last.
    virtual void Disable() = 0;
    virtual void Enable() = 0;
    virtual void SendFeedbackStars(int countStars) = 0;
    virtual void SendActivateDemonPatron() = 0;
    virtual void SendActivateVampirism() = 0;
    virtual void SendOpenTalentWindow() = 0;
    virtual void SendShowBuyTalentWindow() = 0;
    virtual void SendBuyingExtraMemon(TypeExtraMemon offerShopType) = 0;
    virtual void SendOpenShopMemons() = 0;
    virtual void SendAbTestVersion(int numberVersionNightBalance) = 0;
    virtual void SendEndCombat(bool isMyVictory) = 0;
    virtual void SendStartCombat() = 0;
    virtual void SendNotEnoughCombatMemon() = 0;
    virtual void SendBuyingTotem(TotemType totemType) = 0;
    virtual void SendActivatedSpell(SpellType spellType) = 0;
    virtual void SendStartActivationSpell(SpellType spellType) = 0;
    virtual void SendActivateFlask() = 0;
    virtual void SendClickButtonCommunity() = 0;
    // The general form, for events without an operation of their own. It carries one name and
    // value pair, both as text, so the caller must turn numbers into strings first.
    virtual void SendEvent(const std::string& nameEvent, const std::string& nameParameter,
                           const std::string& valueParameter) = 0;
};

}  // namespace nk
