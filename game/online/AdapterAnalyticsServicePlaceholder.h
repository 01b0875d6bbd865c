#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/online/IAdapterAnalyticsService.h"

namespace nk {

// Stands in until the analytics back ends exist: records each call as "Name(arg, ...)", sends nothing.
class AdapterAnalyticsServicePlaceholder final : public IAdapterAnalyticsService {
public:
    void SendStartNightParent(int numberNight) override;
    void SendEndNight(int numberNight, bool isWin) override;
    void SendEarnVirtualCurrency(int countCurrency) override;
    void SendSpendVirtualCurrency(int countCurrency) override;
    void SendAdsRewardShown(const std::string& nameAds) override;
    void SendStartNightChild(TypeBoss typeBoss) override;
    void SendBuyingTalent(int numberTalent) override;
    void SendStartTutorial() override;
    void SendStepTutorial(int numberStep) override;
    void SendEndTutorial() override;
    void SendShareMemon() override;
    void SendStartGameWithTutorial(bool value) override;
    void SendMergeBottle() override;
    void SendMergeMemons() override;
    void Disable() override;
    void Enable() override;
    void SendFeedbackStars(int countStars) override;
    void SendActivateDemonPatron() override;
    void SendActivateVampirism() override;
    void SendOpenTalentWindow() override;
    void SendShowBuyTalentWindow() override;
    void SendBuyingExtraMemon(TypeExtraMemon offerShopType) override;
    void SendOpenShopMemons() override;
    void SendAbTestVersion(int numberVersionNightBalance) override;
    void SendEndCombat(bool isMyVictory) override;
    void SendStartCombat() override;
    void SendNotEnoughCombatMemon() override;
    void SendBuyingTotem(TotemType totemType) override;
    void SendActivatedSpell(SpellType spellType) override;
    void SendStartActivationSpell(SpellType spellType) override;
    void SendActivateFlask() override;
    void SendClickButtonCommunity() override;
    void SendEvent(const std::string& nameEvent, const std::string& nameParameter,
                   const std::string& valueParameter) override;

    std::vector<std::string> Calls;
    // Called with each recorded call, for tests that interleave it with other observations.
    std::function<void(const std::string&)> Listener;

private:
    void Record(std::string call);
};

}  // namespace nk
