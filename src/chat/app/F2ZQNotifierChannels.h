#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "src/chat/app/F2ZQNotifier.h"

class IZQSettingsProvider;

// The sound of each chat feature as the notification settings choose it, and word of a change.
// The notification settings model fills it; without one no chat sound is loaded.
enum class F2ServiceNotificationsFeature : int {
    ChatRequest = 1,
    TransientMessage = 2,
    PersistentMessage = 3,
    LogoffWarning = 4,
};

class F2ZQSoundSettings {
public:
    virtual ~F2ZQSoundSettings() = default;
    // The bundle resource of the feature's sound (its extension included); empty for none.
    virtual std::string soundFileNameForFeature(F2ServiceNotificationsFeature feature) const = 0;
    // One observer at a time; an empty function ends the observation.
    virtual void setSoundDidChange(std::function<void(F2ServiceNotificationsFeature)> observer) = 0;
};

// Watches the sound settings for the audio channel: each changed sound reaches its delegate.
class F2ZQAudioNotifierHelper {
public:
    F2ZQAudioNotifierHelper(std::shared_ptr<F2ZQSoundSettings> model,
                            std::function<void(F2ServiceNotificationsFeature)> delegate);
    ~F2ZQAudioNotifierHelper();
    F2ZQAudioNotifierHelper(const F2ZQAudioNotifierHelper&) = delete;
    F2ZQAudioNotifierHelper& operator=(const F2ZQAudioNotifierHelper&) = delete;

private:
    std::shared_ptr<F2ZQSoundSettings> model_;
};

// Vibrates for the chat events the settings ask it to.
class F2ZQVibrateNotifier : public F2IZQSpecificNotifier {
public:
    explicit F2ZQVibrateNotifier(std::shared_ptr<IZQSettingsProvider> settings) : settings_(std::move(settings)) {}

    void fireNewTransientMessageReceived(const std::shared_ptr<TransientChatRoom>& room,
                                         const std::shared_ptr<const ChatMessage>& message) override;
    void fireNewPersistentMessageReceived(const std::shared_ptr<PersistentChatRoom>& room,
                                          const std::shared_ptr<const ChatMessage>& message) override;
    void fireNewTransientChatReceived(const std::shared_ptr<TransientChatRoom>& room,
                                      const std::shared_ptr<const ChatUser>& inviter) override;
    void clear() override {}

private:
    std::shared_ptr<IZQSettingsProvider> settings_;
};

// Plays the chosen sound of each chat event the settings ask it to. Messages dated at or before
// the application last became active are history the user comes back to: they stay silent. New
// chats always sound. Main thread only.
class F2ZQAudioNotifier : public F2IZQSpecificNotifier {
public:
    F2ZQAudioNotifier(std::shared_ptr<IZQSettingsProvider> settings, std::shared_ptr<F2ZQSoundSettings> soundSettings);
    ~F2ZQAudioNotifier() override;
    F2ZQAudioNotifier(const F2ZQAudioNotifier&) = delete;
    F2ZQAudioNotifier& operator=(const F2ZQAudioNotifier&) = delete;

    void fireNewTransientMessageReceived(const std::shared_ptr<TransientChatRoom>& room,
                                         const std::shared_ptr<const ChatMessage>& message) override;
    void fireNewPersistentMessageReceived(const std::shared_ptr<PersistentChatRoom>& room,
                                          const std::shared_ptr<const ChatMessage>& message) override;
    void fireNewTransientChatReceived(const std::shared_ptr<TransientChatRoom>& room,
                                      const std::shared_ptr<const ChatUser>& inviter) override;
    void clear() override {}

    void loadSound(F2ServiceNotificationsFeature feature);
    std::int32_t activationTime() const { return activationTime_; }
    // The loaded sound of the feature; 0 for none.
    std::uint32_t soundIdForFeature(F2ServiceNotificationsFeature feature) const;

private:
    void recordActivation();
    void play(F2ServiceNotificationsFeature feature);

    std::shared_ptr<IZQSettingsProvider> settings_;
    std::shared_ptr<F2ZQSoundSettings> soundSettings_;
    std::unique_ptr<F2ZQAudioNotifierHelper> helper_;
    std::int32_t activationTime_ = 0;
    std::map<F2ServiceNotificationsFeature, std::uint32_t> sounds_;
    platform::ObserverToken activation_;
};
