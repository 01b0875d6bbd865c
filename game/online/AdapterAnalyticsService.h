#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/CloudAnalytics.h"
#include "engine/sdk/ServicesAnalytics.h"
#include "game/online/IAdapterAnalyticsService.h"

namespace nk {

// Sends each game event to the cloud SDK's analytics, the game-services analytics, or both, as
// the event table of the game says; each services event is flushed at once. The back ends are
// the current engine's (engine/sdk); with no engine nothing is sent. Every call is also noted in
// Calls as "Name(arg, ...)" (enumerations by number), the journal tests and the debug scene read.
class AdapterAnalyticsService final : public IAdapterAnalyticsService {
public:
    // The journal keeps at most this many calls; past that the older half goes.
    static constexpr size_t kMaxCalls = 4096;

    AdapterAnalyticsService() = default;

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

    bool IsActive() const { return _isActive; }

    // Enumeration values travel by name; a value outside the enumeration by its number.
    static std::string Name(TypeBoss type);
    static std::string Name(TotemType type);
    static std::string Name(SpellType type);
    static std::string Name(TypeExtraMemon type);

    std::vector<std::string> Calls;
    // Called with each noted call, for tests that interleave it with other observations.
    std::function<void(const std::string&)> Listener;

private:
    void Note(std::string call);
    // Both back ends take the same name with no parameters.
    void SendBoth(const std::string& name);
    void Cloud(const std::string& name, const std::vector<CloudAnalyticsParameter>& parameters = {});
    void Services(const std::string& name, const ServicesAnalyticsParameters& parameters = {});

    bool _isActive = true;
};

}  // namespace nk
