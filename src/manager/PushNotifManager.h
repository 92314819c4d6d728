#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "platform/LocalNotifications.h"

namespace Quorvel::Manager {

// Invites the player back while some win animation is still locked: at each start of the game it
// schedules one reminder for a minute later on the device's local notifications; once the
// collection is complete it cancels every reminder instead. Exists once; a second manager removes
// its object at creation.
class PushNotifManager final : public Engine::Behaviour, public Engine::SingleInstance<PushNotifManager> {
public:
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* CHANNEL_NAME = " Tavorine";
    static constexpr const char* CHANNEL_DESCRIPTION = "Tavorine";
    static constexpr const char* TITLE = "Tavorine";
    static constexpr const char* BODY = "Débloquez la prochaine animation solitaire";
    static constexpr const char* SMALL_ICON = "small_0";
    static constexpr const char* LARGE_ICON = "large_0";
    static constexpr int DELIVERY_DELAY_SECONDS = 60;
    // How often the start routine looks whether the service has answered the schedule.
    static constexpr float ANSWER_POLL_SECONDS = 0.1f;

    // --- set in the scene
    // The device's local notifications; without them the manager does nothing.
    std::shared_ptr<Platform::ILocalNotifications> GameNotifManager;

    // Logs "PushNotifManager.CancelNotification", then cancels every notification of the service.
    void CancelNotification();

    // The reminder built at start, or none.
    const std::optional<Platform::LocalNotification>& GetNotification() const { return Notification; }

protected:
    // The single instance, or the object's removal.
    void Awake() override;
    // Starts the start routine.
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine NotificationRoutine();
    // N, the number of win animations, or none when there is no win animation manager.
    static std::optional<std::size_t> WinAnimationCount();

    std::optional<Platform::LocalNotification> Notification;
};

} // namespace Quorvel::Manager
