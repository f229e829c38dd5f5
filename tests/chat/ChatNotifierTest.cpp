// The chat notifier and its sound and vibration channels, on the virtual clock.

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/app/SystemSounds.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "src/chat/app/F2ZQNotifier.h"
#include "src/chat/app/F2ZQNotifierChannels.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "tests/chat/ChatTestSupport.h"

namespace chat_test {
namespace {

// Writes every call as one line: "<channel> <event> <room id>".
class LoggingChannel : public F2IZQSpecificNotifier {
public:
    // Only the name differs between channels built on the same log, so it opens each line to tell
    // them apart.
    LoggingChannel(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void fireNewTransientMessageReceived(const std::shared_ptr<TransientChatRoom>& room,
                                         const std::shared_ptr<const ChatMessage>&) override {
        log_.push_back(name_ + " text " + room->roomId().str());
    }
    void fireNewPersistentMessageReceived(const std::shared_ptr<PersistentChatRoom>& room,
                                          const std::shared_ptr<const ChatMessage>&) override {
        log_.push_back(name_ + " post " + room->roomId().str());
    }
    // The one event whose line has an extra part, the inviting user's name: "audio chat CHAT-1 Ann
    // Lee".
    void fireNewTransientChatReceived(const std::shared_ptr<TransientChatRoom>& room,
                                      const std::shared_ptr<const ChatUser>& user) override {
        log_.push_back(name_ + " chat " + room->roomId().str() + " " + user->name());
    }
    void clear() override { log_.push_back(name_ + " clear"); }

private:
    std::string name_;
    // Held by reference and shared by the channels of a fixture, so the order of the lines is the
    // order of calls across channels. The vector has to outlive the channels that write to it.
    std::vector<std::string>& log_;
};

// Sound settings that a test edits in place. Changing the map tells nobody by itself; the test
// calls the stored observer to report a change.
class SoundChoice : public F2ZQSoundSettings {
public:
    std::map<F2ServiceNotificationsFeature, std::string> files;
    // Holds a single callback: a later setSoundDidChange replaces it, and an empty function handed
    // in leaves it empty, which lets a test see that the listener has gone.
    std::function<void(F2ServiceNotificationsFeature)> observer;
    std::string soundFileNameForFeature(F2ServiceNotificationsFeature feature) const override {
        const auto it = files.find(feature);
        // A feature without an entry reads as an empty file name, so erasing the entry is how a
        // test chooses no sound.
        return it == files.end() ? std::string() : it->second;
    }
    void setSoundDidChange(std::function<void(F2ServiceNotificationsFeature)> o) override { observer = std::move(o); }
};

// One flag rules the three audio switches and the other the three vibration switches. That turns a
// whole channel off at once, but cannot show which switch an event reads; OneSwitch below is for
// that.
class Switches : public FakeSettings {
public:
    bool audio = true, vibrate = true;
    bool audioOnNewChatMessageNotification() const override { return audio; }
    bool audioOnNewPersistentChatMessageNotification() const override { return audio; }
    bool audioOnNewChatNotification() const override { return audio; }
    bool vibrateOnNewChatMessageNotification() const override { return vibrate; }
    bool vibrateOnNewPersistentChatMessageNotification() const override { return vibrate; }
    bool vibrateOnNewChatNotification() const override { return vibrate; }
};

class ChatNotifierTest : public ChatFixture {
protected:
    // The run loop and the system sounds are shared by the whole process, so both are reset before
    // a test builds anything. Otherwise timers or played sounds of an earlier test would show up
    // in this one.
    void SetUp() override {
        ChatFixture::SetUp();
        platform::RunLoop::main().resetForTesting();
        platform::SystemSounds::resetForTesting();
        notifier = std::make_shared<F2ZQNotifier>();
        // The order of this list is the order in which the expectations want the lines: audio,
        // vibrate, toast, bar.
        notifier->addSpecificNotifiers({std::make_shared<LoggingChannel>("audio", log), std::make_shared<LoggingChannel>("vibrate", log),
                                        std::make_shared<LoggingChannel>("toast", log), std::make_shared<LoggingChannel>("bar", log)});
        ann = user(77, "Ann Lee");
        chat = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-1"), info(77, "Ann Lee"));
        other = roomFactory->createTransientChatRoom(ChatRoomId("CHAT-2"), info(78, "Bob Stone"));
        rates = persistentRoom("PCHAT-RATES", "Rates Desk");
    }
    // Drops the notifier first, so that it ends before the run loop and the sounds are reset. A
    // test may have released it already; resetting an empty pointer does nothing.
    void TearDown() override {
        notifier.reset();
        platform::RunLoop::main().resetForTesting();
        platform::SystemSounds::resetForTesting();
    }
    void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    // Hands over the lines and leaves the log empty, so each expectation sees only the calls made
    // since the previous take.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    std::shared_ptr<F2ZQNotifier> notifier;
    std::shared_ptr<const ChatUser> ann;
    std::shared_ptr<TransientChatRoom> chat, other;
    std::shared_ptr<PersistentChatRoom> rates;
};

TEST_F(ChatNotifierTest, MessagesSkipTheViewedRoomAndReachEveryChannelInOrder) {
    // The viewed id is given in lower case while the room was made as "CHAT-1". The silence below
    // therefore also shows that the match ignores case.
    notifier->onCurrentViewedRoomChanged(ChatRoomId("chat-1"));
    EXPECT_TRUE(notifier->isCurrentlyViewingAnyRoom());
    notifier->onNewMessageReceived(chat, pushed(ann, "seen", kStart + 1));
    EXPECT_TRUE(take().empty());
    notifier->onNewMessageReceived(other, pushed(ann, "elsewhere", kStart + 1));
    notifier->onNewMessageReceived(rates, pushed(ann, "post", kStart + 1));
    // Two messages times four channels make eight lines. A message goes through all four channels
    // before the next one starts.
    EXPECT_EQ(take(), (std::vector<std::string>{"audio text CHAT-2", "vibrate text CHAT-2", "toast text CHAT-2", "bar text CHAT-2",
                                                "audio post PCHAT-RATES", "vibrate post PCHAT-RATES", "toast post PCHAT-RATES",
                                                "bar post PCHAT-RATES"}));
    notifier->clearCurrentViewedRoom();
    EXPECT_FALSE(notifier->isCurrentlyViewingAnyRoom());
    // The room that was silent a moment ago is told again, with one line from each of the four
    // channels.
    notifier->onNewMessageReceived(chat, pushed(ann, "now told", kStart + 2));
    EXPECT_EQ(take().size(), 4u);
    notifier->clearAllNotifications();
    EXPECT_EQ(take(), (std::vector<std::string>{"audio clear", "vibrate clear", "toast clear", "bar clear"}));
}

TEST_F(ChatNotifierTest, NewChatIsToldTwoSecondsAfterTheLastInvitationUnlessAnsweredOrOpened) {
    // Two invitations 1 s apart: one notice, 2 s after the second.
    notifier->onNewChatReceived(chat, ann);
    advance(1);
    notifier->onNewChatReceived(chat, ann);
    // The clock stands at 2.5 s. The first invitation alone would have been told at 2 s, so the
    // empty log shows that the second one, at 1 s, started the wait anew and moved the notice to 3
    // s.
    advance(1.5);
    EXPECT_TRUE(take().empty());
    // Now at 3.1 s, just past the new due time. Four lines, not eight: the two invitations became
    // one notice on each channel.
    advance(0.6);
    EXPECT_EQ(take(), (std::vector<std::string>{"audio chat CHAT-1 Ann Lee", "vibrate chat CHAT-1 Ann Lee", "toast chat CHAT-1 Ann Lee",
                                                "bar chat CHAT-1 Ann Lee"}));
    EXPECT_FALSE(notifier->hasPendingNewChat(ChatRoomId("CHAT-1")));

    // Opened during the wait, or already on screen: nothing.
    notifier->onNewChatReceived(other, ann);
    // The first invitation is already waiting when its room comes into view, the second arrives
    // while the room is on screen. Three seconds then cover both waits.
    notifier->onCurrentViewedRoomChanged(ChatRoomId("CHAT-2"));
    notifier->onNewChatReceived(other, ann);
    advance(3);
    EXPECT_TRUE(take().empty());
    // The last block below uses the same room. If it were still viewed, that block would be silent
    // for this reason and prove nothing about the end of the notifier.
    notifier->clearCurrentViewedRoom();

    // The user wrote in the room meanwhile: nothing.
    notifier->onNewChatReceived(chat, ann);
    // The answer goes into the room itself and not through the notifier, and still cancels the
    // notice.
    chat->newMessage(pushed(localUser, "on my way", kStart + 1));
    advance(2.1);
    EXPECT_TRUE(take().empty());

    // A notifier that goes away takes its pending notices with it.
    notifier->onNewChatReceived(other, ann);
    // The log outlives the notifier, so a notice that still fired after this point would be seen
    // in it.
    notifier.reset();
    advance(3);
    EXPECT_TRUE(take().empty());
}

TEST_F(ChatNotifierTest, VibrationAndSoundsFollowTheSettingsAndTheActivationTime) {
    auto settingsSwitches = std::make_shared<Switches>();
    auto sounds = std::make_shared<SoundChoice>();
    // Two features share one file, and the third names a file that cannot be loaded, which gives
    // the id 0 checked below.
    sounds->files = {{F2ServiceNotificationsFeature::TransientMessage, "mail.caf"},
                     {F2ServiceNotificationsFeature::ChatRequest, "mail.caf"},
                     {F2ServiceNotificationsFeature::PersistentMessage, "missing.caf"}};
    auto audio = std::make_shared<F2ZQAudioNotifier>(settingsSwitches, sounds);
    F2ZQVibrateNotifier vibrate(settingsSwitches);
    const auto chime = audio->soundIdForFeature(F2ServiceNotificationsFeature::TransientMessage);
    ASSERT_NE(chime, 0u);
    EXPECT_EQ(audio->soundIdForFeature(F2ServiceNotificationsFeature::PersistentMessage), 0u);  // not in the bundle: silent
    // Taken from the virtual clock when the notifier is built, hence the start time here.
    EXPECT_EQ(audio->activationTime(), static_cast<std::int32_t>(kStart));

    // At or before the activation: history, silent; later: heard. Vibration ignores the time.
    for (auto time : {kStart - 5, kStart, kStart + 1}) {
        const auto message = pushed(ann, "t", static_cast<long>(time));
        audio->fireNewTransientMessageReceived(chat, message);
        vibrate.fireNewTransientMessageReceived(chat, message);
    }
    // Traced by time: at -5 s and at 0 s only the vibration is recorded, since a message of the
    // very second of activation still counts as old. At +1 s the chime comes first and the
    // vibration second, because audio is fired first in the loop.
    EXPECT_EQ(platform::SystemSounds::playedSounds(),
              (std::vector<std::uint32_t>{platform::SystemSounds::kVibrate, platform::SystemSounds::kVibrate, chime,
                                          platform::SystemSounds::kVibrate}));
    platform::SystemSounds::resetForTesting();

    // A new activation moves the line; new chats sound whatever their time; no sound loaded, nothing heard.
    advance(10);
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidBecomeActiveNotification);
    EXPECT_EQ(audio->activationTime(), static_cast<std::int32_t>(kStart + 10));
    // This time, +5 s, was late enough for the first activation but lies before the new one at +10
    // s, so it is silent. The post at +20 s is late enough but has no sound. Only the chat request
    // is heard, which makes one.
    audio->fireNewTransientMessageReceived(chat, pushed(ann, "t", static_cast<long>(kStart + 5)));
    audio->fireNewPersistentMessageReceived(rates, pushed(ann, "p", static_cast<long>(kStart + 20)));
    audio->fireNewTransientChatReceived(chat, ann);
    EXPECT_EQ(platform::SystemSounds::playedSounds().size(), 1u);

    // Switched off: neither sound nor vibration.
    settingsSwitches->audio = settingsSwitches->vibrate = false;
    audio->fireNewTransientChatReceived(chat, ann);
    vibrate.fireNewTransientChatReceived(chat, ann);
    vibrate.fireNewPersistentMessageReceived(rates, pushed(ann, "p", static_cast<long>(kStart + 30)));
    EXPECT_EQ(platform::SystemSounds::playedSounds().size(), 1u);

    // A changed choice reloads the feature's sound; the end disposes of every sound.
    sounds->files.erase(F2ServiceNotificationsFeature::ChatRequest);
    // Calling an empty std::function throws, so the test stops here if the notifier did not
    // register.
    ASSERT_TRUE(sounds->observer);
    sounds->observer(F2ServiceNotificationsFeature::ChatRequest);
    EXPECT_EQ(audio->soundIdForFeature(F2ServiceNotificationsFeature::ChatRequest), 0u);
    // The settings live on after the notifier. A callback left in them could be called for an
    // object that is gone, hence the check that the observer is empty.
    audio.reset();
    EXPECT_FALSE(sounds->observer);
    EXPECT_EQ(platform::SystemSounds::liveSoundIds(), 0u);
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// Exactly one switch on, named "<channel> <event>".
class OneSwitch : public FakeSettings {
public:
    // Must match one of the names below exactly. Any other text, the initial empty one included,
    // leaves all six switches off.
    std::string on;
    bool audioOnNewChatMessageNotification() const override { return on == "audio message"; }
    bool audioOnNewPersistentChatMessageNotification() const override { return on == "audio post"; }
    bool audioOnNewChatNotification() const override { return on == "audio chat"; }
    bool vibrateOnNewChatMessageNotification() const override { return on == "vibrate message"; }
    bool vibrateOnNewPersistentChatMessageNotification() const override { return on == "vibrate post"; }
    bool vibrateOnNewChatNotification() const override { return on == "vibrate chat"; }
};

// Each channel's event reads its own switch: with one switch on, only that event of that channel
// is heard (a different sound per kind shows which one sounded).
TEST_F(ChatNotifierTest, EachEventOfEachChannelReadsItsOwnSwitch) {
    using Feature = F2ServiceNotificationsFeature;
    auto switches = std::make_shared<OneSwitch>();
    auto sounds = std::make_shared<SoundChoice>();
    // Each kind has its own file here, unlike the test above, where two kinds share one and could
    // not be told apart by id.
    sounds->files = {{Feature::TransientMessage, "msg_chime_high.caf"},
                     {Feature::PersistentMessage, "msg_pulse_high.caf"},
                     {Feature::ChatRequest, "mail.caf"}};
    auto audio = std::make_shared<F2ZQAudioNotifier>(switches, sounds);
    F2ZQVibrateNotifier vibrate(switches);
    const auto sound = [&](Feature f) { return audio->soundIdForFeature(f); };
    const struct {
        const char* on;
        std::uint32_t heard;
    } rows[] = {
        {"audio message", sound(Feature::TransientMessage)},
        {"audio post", sound(Feature::PersistentMessage)},
        {"audio chat", sound(Feature::ChatRequest)},
        {"vibrate message", platform::SystemSounds::kVibrate},
        {"vibrate post", platform::SystemSounds::kVibrate},
        {"vibrate chat", platform::SystemSounds::kVibrate},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.on);
        switches->on = row.on;
        // The played list grows over the rows, so only its tail belongs to the current row. In the
        // third row this is 2, and the comparison starts at the third sound.
        const auto before = platform::SystemSounds::playedSounds().size();
        for (F2IZQSpecificNotifier* channel : {static_cast<F2IZQSpecificNotifier*>(audio.get()),
                                               static_cast<F2IZQSpecificNotifier*>(&vibrate)}) {
            // One second after the activation time, so the rule about old messages cannot silence
            // the audio channel and only the switch decides.
            channel->fireNewTransientMessageReceived(chat, pushed(ann, "t", static_cast<long>(kStart + 1)));
            channel->fireNewPersistentMessageReceived(rates, pushed(ann, "p", static_cast<long>(kStart + 1)));
            channel->fireNewTransientChatReceived(chat, ann);
        }
        // Copied once, so that both iterators below belong to the same vector.
        const auto played = platform::SystemSounds::playedSounds();
        // The braces make a list of one element, not a vector of that size. Six events are fired
        // in a row, and the comparison fails if none, a second one or the wrong sound is heard.
        EXPECT_EQ(std::vector<std::uint32_t>(played.begin() + static_cast<long>(before), played.end()),
                  std::vector<std::uint32_t>{row.heard});
    }
    // Three sounds, one per kind, so each audio row names its own.
    EXPECT_NE(sound(Feature::TransientMessage), 0u);
    EXPECT_NE(sound(Feature::TransientMessage), sound(Feature::PersistentMessage));
    EXPECT_NE(sound(Feature::TransientMessage), sound(Feature::ChatRequest));
    EXPECT_NE(sound(Feature::PersistentMessage), sound(Feature::ChatRequest));
}

}  // namespace
}  // namespace chat_test
