/*
 * Turns chat events into vibrations and sounds, each behind its own switch in the settings
 * provider. The audio side keeps a map from feature to loaded system sound, filled once at
 * construction and refilled one feature at a time when the sound settings report a change through
 * the helper. Firing an event only looks up that map, so no file is touched when a message
 * arrives. Message sounds also depend on the time of the last application activation, which the
 * notifier records itself.
 */
#include "src/chat/app/F2ZQNotifierChannels.h"

#include "platform/app/Application.h"
#include "platform/app/SystemSounds.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/session/IZQSettingsProvider.h"
#include "src/foundation/logging/KXConsole.h"

// The parameter has been moved from by the time the body runs, so the body must go through model_.
// A null model is accepted and simply never calls the delegate.
F2ZQAudioNotifierHelper::F2ZQAudioNotifierHelper(std::shared_ptr<F2ZQSoundSettings> model,
                                                 std::function<void(F2ServiceNotificationsFeature)> delegate)
    : model_(std::move(model)) {
    if (model_) model_->setSoundDidChange(std::move(delegate));
}

// The model is shared and may live on, so its observer slot is emptied here; otherwise it would
// keep a delegate that points at a destroyed notifier.
F2ZQAudioNotifierHelper::~F2ZQAudioNotifierHelper() {
    if (model_) model_->setSoundDidChange({});
}

// Unlike the audio channel, vibration does not look at the message's time, so history vibrates too
// when the setting is on.
void F2ZQVibrateNotifier::fireNewTransientMessageReceived(const std::shared_ptr<TransientChatRoom>&,
                                                          const std::shared_ptr<const ChatMessage>&) {
    if (settings_ && settings_->vibrateOnNewChatMessageNotification()) platform::SystemSounds::play(platform::SystemSounds::kVibrate);
}

void F2ZQVibrateNotifier::fireNewPersistentMessageReceived(const std::shared_ptr<PersistentChatRoom>&,
                                                           const std::shared_ptr<const ChatMessage>&) {
    if (settings_ && settings_->vibrateOnNewPersistentChatMessageNotification())
        platform::SystemSounds::play(platform::SystemSounds::kVibrate);
}

void F2ZQVibrateNotifier::fireNewTransientChatReceived(const std::shared_ptr<TransientChatRoom>&,
                                                       const std::shared_ptr<const ChatUser>&) {
    if (settings_ && settings_->vibrateOnNewChatNotification()) platform::SystemSounds::play(platform::SystemSounds::kVibrate);
}

F2ZQAudioNotifier::F2ZQAudioNotifier(std::shared_ptr<IZQSettingsProvider> settings,
                                     std::shared_ptr<F2ZQSoundSettings> soundSettings)
    : settings_(std::move(settings)), soundSettings_(std::move(soundSettings)) {
    // The helper calls back into this object, which outlives it (the destructor ends it first).
    helper_ = std::make_unique<F2ZQAudioNotifierHelper>(soundSettings_,
                                                        [this](F2ServiceNotificationsFeature feature) { loadSound(feature); });
    for (auto feature : {F2ServiceNotificationsFeature::TransientMessage, F2ServiceNotificationsFeature::PersistentMessage,
                         F2ServiceNotificationsFeature::ChatRequest, F2ServiceNotificationsFeature::LogoffWarning})
        loadSound(feature);
    activation_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kDidBecomeActiveNotification, [this](const platform::Notification&) { recordActivation(); });
    // The observer hears only later activations. Without this first record the time would stay 0
    // and old messages would sound.
    recordActivation();
}

// Both callback sources end before the sounds are disposed, so neither can reach the object while
// its map is being emptied.
F2ZQAudioNotifier::~F2ZQAudioNotifier() {
    activation_.reset();
    helper_.reset();
    for (const auto& [feature, soundId] : sounds_) platform::SystemSounds::disposeSystemSoundID(soundId);
}

void F2ZQAudioNotifier::recordActivation() {
    // The fraction is cut off: an activation at 1000.9 is stored as 1000, so a message dated 1000
    // stays silent and one dated 1001 sounds.
    activationTime_ = static_cast<std::int32_t>(platform::Date::now().secondsSince1970);
}

// The old sound goes first, so a feature whose new sound is missing or fails to load ends up
// silent rather than keeping the previous one.
void F2ZQAudioNotifier::loadSound(F2ServiceNotificationsFeature feature) {
    if (const auto it = sounds_.find(feature); it != sounds_.end()) {
        platform::SystemSounds::disposeSystemSoundID(it->second);
        sounds_.erase(it);
    }
    if (!soundSettings_) return;
    const auto fileName = soundSettings_->soundFileNameForFeature(feature);
    if (fileName.empty()) return;
    // Preset for the case where the bundle has no such resource: creation is then skipped and the
    // log still shows a meaningful error.
    std::int32_t error = platform::SystemSounds::kFileNotFoundError;
    std::uint32_t soundId = 0;
    if (const auto path = platform::Bundle::main().pathForResource(fileName))
        soundId = platform::SystemSounds::createSystemSoundID(*path, error);
    if (soundId == 0) {
        KXLOG_INFO(KXConsoleCategory::ZQ, "Unable to setup ZQ sound, error %d", error);
        return;
    }
    // Only nonzero ids get here, which lets 0 mean "no sound" in the lookup.
    sounds_[feature] = soundId;
}

std::uint32_t F2ZQAudioNotifier::soundIdForFeature(F2ServiceNotificationsFeature feature) const {
    const auto it = sounds_.find(feature);
    return it == sounds_.end() ? 0 : it->second;
}

void F2ZQAudioNotifier::play(F2ServiceNotificationsFeature feature) {
    if (const auto soundId = soundIdForFeature(feature)) platform::SystemSounds::play(soundId);
}

void F2ZQAudioNotifier::fireNewTransientMessageReceived(const std::shared_ptr<TransientChatRoom>&,
                                                        const std::shared_ptr<const ChatMessage>& message) {
    if (settings_ && settings_->audioOnNewChatMessageNotification() && message && message->time() > activationTime_)
        play(F2ServiceNotificationsFeature::TransientMessage);
}

void F2ZQAudioNotifier::fireNewPersistentMessageReceived(const std::shared_ptr<PersistentChatRoom>&,
                                                         const std::shared_ptr<const ChatMessage>& message) {
    if (settings_ && settings_->audioOnNewPersistentChatMessageNotification() && message && message->time() > activationTime_)
        play(F2ServiceNotificationsFeature::PersistentMessage);
}

void F2ZQAudioNotifier::fireNewTransientChatReceived(const std::shared_ptr<TransientChatRoom>&,
                                                     const std::shared_ptr<const ChatUser>&) {
    if (settings_ && settings_->audioOnNewChatNotification()) play(F2ServiceNotificationsFeature::ChatRequest);
}
