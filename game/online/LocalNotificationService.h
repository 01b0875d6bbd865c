#pragma once
#include <map>
#include <memory>

#include "engine/sdk/Notifications.h"
#include "game/online/ILocalNotificationService.h"

namespace nk {

class ITranslateService;

// The reminders of a ready bottle and of the rubies-for-an-ad reward, on the phone's local
// notifications (engine/sdk/Notifications).
class LocalNotificationService final : public ILocalNotificationService {
public:
    static constexpr const char* TitleMessage = "Brevandor";
    static constexpr const char* ChanelId1 = "id1";
    static constexpr int TranslateOpenBottleMessageId = 190;
    static constexpr int TranslateReadySimpleAdsId = 191;

    LocalNotificationService(std::shared_ptr<ITranslateService> translateService,
                             Notifications& notifications);

    void CreateNotificationOnTime(DateTime dateTime, NotificationType notificationType) override;
    void CreateNotificationAfter(int64_t delayTime, NotificationType notificationType) override;
    void DeleteChanel() override;
    NotificationType GetNotificationPressed() override;
    // Deletes the channel, then registers it again.
    void RefreshChanel();

    // The channel is registered in this run.
    bool IsInit() const { return _isInit; }

private:
    void Schedule(DateTime fireTime, NotificationType notificationType);
    void RegisterChanel();

    const std::map<NotificationType, int> _dictNotifTypeAndTranslateId{
        {NotificationType::AvailableBottle, TranslateOpenBottleMessageId},
        {NotificationType::SimpleAds, TranslateReadySimpleAdsId}};
    NotificationChannel _currentChannel;
    bool _isInit = false;
    std::shared_ptr<ITranslateService> _translateService;
    Notifications& _notifications;
};

}  // namespace nk
