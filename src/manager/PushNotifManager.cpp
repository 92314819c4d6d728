/*
 * Runs one routine from the first frame on that prepares a reminder and then either schedules it
 * or cancels what is pending, depending on how many win animations the profile holds as unlocked.
 * The routine gives control back between its steps and fetches the service again after registering
 * the channels. The animation count comes from the win animation manager and the unlocked count
 * from the player profile; without either, nothing is scheduled or cancelled. CancelNotification
 * is the way in for other code and does not touch the routine.
 */
#include "manager/PushNotifManager.h"

#include <chrono>
#include <future>
#include <vector>

#include "controller/PlayerProfile.h"
#include "engine/core/Scene.h"
#include "manager/WinAnimationManager.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace Quorvel::Manager {

void PushNotifManager::Awake() {
    if (!ClaimInstance(this)) {
        GetScene().Destroy(Object());
    }
}

void PushNotifManager::Start() {
    StartRoutine(NotificationRoutine());
}

void PushNotifManager::OnDestroy() {
    ReleaseInstance(this);
}

std::optional<std::size_t> PushNotifManager::WinAnimationCount() {
    const WinAnimationManager* animations = WinAnimationManager::Instance();
    if (animations == nullptr) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(animations->AnimationCount());
}

Engine::Routine PushNotifManager::NotificationRoutine() {
    // The game manager loads the profile in its first step; the reminder comes well after it.
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();

    // The local shared_ptr keeps the service alive through the calls below, even if the field is
    // reassigned while the routine is suspended.
    std::shared_ptr<Platform::ILocalNotifications> service = GameNotifManager;
    if (service == nullptr) {
        co_return;
    }
    const std::vector<Platform::NotificationChannel> channels = {
        {ChannelId, CHANNEL_NAME, CHANNEL_DESCRIPTION}};
    service->Initialize(channels);
    co_await Engine::NextFrame();

    // The field may have changed during the frame just waited, so it is read and tested again.
    service = GameNotifManager;
    if (service == nullptr) {
        co_return;
    }
    Notification = service->CreateNotification();
    if (!Notification) {
        co_return;
    }
    Notification->Title = TITLE;
    Notification->Body = BODY;
    Notification->Group = ChannelId;
    Notification->SmallIcon = SMALL_ICON;
    Notification->LargeIcon = LARGE_ICON;
    // An absolute time in Unix seconds: built at 1000, the reminder is due at 1060.
    Notification->DeliveryTime = Platform::Services::Clock().UnixTimeSeconds() + DELIVERY_DELAY_SECONDS;

    const Controller::PlayerProfile* profile = Controller::PlayerProfile::CurrentInstance();
    const std::optional<std::size_t> animationCount = WinAnimationCount();
    if (profile == nullptr || !animationCount) {
        co_return;
    }
    const int animations = static_cast<int>(*animationCount);
    // With 5 animations, 4 unlocked ones schedule the reminder and 5 cancel it.
    if (profile->UnlockedAnimationCount(animations) < animations) {
        Platform::Log::Info("PushNotifManager.Start - Notif sent");
        // The service answers when the device has; the game goes on (and may idle) meanwhile.
        std::future<Platform::ScheduleResult> answer = service->Schedule(*Notification);
        // A wait of zero seconds only looks at the future, so the frame is never blocked. A future
        // without shared state skips the loop, and get() is not called on it below.
        while (answer.valid() && answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            co_await Engine::Seconds(ANSWER_POLL_SECONDS);
        }
        const Platform::ScheduleResult result =
            answer.valid() ? answer.get() : Platform::ScheduleResult{false, "the service gave no answer"};
        if (result.Scheduled) {
            Platform::Log::Info("PushNotifManager.Start - Notif scheduled for : " +
                                Platform::FormatLocalTime(*Notification->DeliveryTime));
        } else {
            Platform::Log::Warning("PushNotifManager.Start - Notif not scheduled : " + result.Problem);
        }
    } else {
        service->CancelAll();
    }
}

void PushNotifManager::CancelNotification() {
    Platform::Log::Info("PushNotifManager.CancelNotification");
    if (GameNotifManager != nullptr) {
        GameNotifManager->CancelAll();
    }
}

} // namespace Quorvel::Manager
