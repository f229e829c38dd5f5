/*
 * Checks how a logging override comes into force, is copied to the user defaults and is taken up
 * again at the next start. The first fixture calls the observer directly with hand-made
 * preferences; the second signs in and lets a preference manager deliver changes made on this
 * device or pushed by the service. Both judge the outcome by the configuration in force and its
 * stored copy, mostly compared as JSON texts. The logging configuration and the standard defaults
 * belong to the whole process, so tests set them to a known state before they compare anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/app/Device.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/uihelpers/TarvoPref/KXATarvoPrefManagerJSONSerialization.h"
#include "src/uihelpers/Utility/KXConsoleConfigObserver.h"
#include "testing/support/TempDir.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

using platform::Value;

// The same key names the synced preference and its copy in the user defaults.
constexpr const char* kConsoleKey = KXConsoleConfigObserver::kConsoleConfigKey;

// Builds a configuration for one category: "DEFAULT" and "WARN" give
// {"DEFAULT":{"stdoutLevel":"WARN"}}.
Value consoleLevels(const char* category, const char* level) {
    return Value::dictionary({{category, Value::dictionary({{"stdoutLevel", level}})}});
}

// The configuration in force and its stored copy, as JSON texts ("none" without a copy).
std::string consoleConfigNow() { return platform::JsonSerialization::write(kxConsole_currentConfig()); }
// "none" can't be confused with a stored value, since a stored text would be written as JSON, in
// quotes.
std::string consoleConfigStored() {
    const auto stored = platform::UserDefaults::standard().object(kConsoleKey);
    return stored.isNull() ? "none" : platform::JsonSerialization::write(stored);
}

// A text of nullopt makes a preference that exists but has no value, which is different from
// passing no preference at all.
std::shared_ptr<const KXATarvoPrefPreference> consolePreference(const std::string& name, bool deviceSpecific,
                                                                std::optional<std::string> text) {
    return std::make_shared<const KXATarvoPrefPreference>(KXATarvoPrefPreferenceKeyPair(name, deviceSpecific),
                                                          std::move(text), "item", platform::Date{0.0}, "", 1);
}

// A fresh device home and a fresh logging front end with a known override in force.
class ConsoleConfigObserverTest : public ::testing::Test {
protected:
    // The device home is switched first, so that the defaults used by the test lie in the
    // temporary directory. The override comes after the reset, which would otherwise undo it.
    void SetUp() override {
        platform::DeviceHome::use(dir_.path() / "home");
        kxConsole_resetForTesting();
        kxConsole_overrideConfig(consoleLevels("DEFAULT", "WARN"));
    }
    // The configuration would outlive the fixture, so it is reset for whichever test runs next.
    void TearDown() override { kxConsole_resetForTesting(); }

    testing_support::TempDir dir_;
};

TEST_F(ConsoleConfigObserverTest, StartUpAppliesOnlyAStoredDictionary) {
    // Taken while the override from SetUp is in force; the loop sets the same override again, so
    // this text is right for every case.
    const std::string before = consoleConfigNow();
    struct Case {
        const char* name;
        Value stored;
        bool applied;
    };
    // The text case holds valid JSON for a dictionary but is stored as a string, and the array
    // merely wraps a good dictionary. Neither is unpacked: the stored value has to be a dictionary
    // itself.
    const Case cases[] = {
        {"dictionary", consoleLevels("TRANSPORT", "DEBUG"), true},
        {"text", Value(R"({"TRANSPORT":{"stdoutLevel":"DEBUG"}})"), false},
        {"array", Value::array({consoleLevels("TRANSPORT", "DEBUG")}), false},
        {"absent", Value(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the DEBUG configuration applied by the first case would still be in force
        // when the later ones compare with the starting state.
        kxConsole_overrideConfig(consoleLevels("DEFAULT", "WARN"));
        // The defaults also carry over from case to case, so absence has to be made by removing
        // the entry.
        if (c.stored.isNull())
            platform::UserDefaults::standard().remove(kConsoleKey);
        else
            platform::UserDefaults::standard().set(kConsoleKey, c.stored);
        KXConsoleConfigObserver::readFromUserDefaults();
        // When applied, the stored dictionary replaces the configuration as a whole: the result
        // equals it exactly, with no trace of the earlier DEFAULT level.
        EXPECT_EQ(consoleConfigNow(), c.applied ? platform::JsonSerialization::write(c.stored) : before);
    }
}

TEST_F(ConsoleConfigObserverTest, OnlyTheDeviceSpecificPreferenceWithAJsonDictionaryChangesTheConfiguration) {
    auto observer = KXConsoleConfigObserver::create();
    const std::string before = consoleConfigNow();
    // The checks compare texts, so this one is spelled just as the serializer writes it, without
    // spaces and with the keys in its order.
    const std::string wanted = R"({"QUOTE":{"logfileLevel":"INFO","stdoutLevel":"DEBUG"}})";
    struct Case {
        const char* name;
        std::shared_ptr<const KXATarvoPrefPreference> preference;
    };
    // Most entries fall short in a single respect. The ".old" names contain the whole key, so they
    // show that the name must match in full and not just at its beginning; the device-specific one
    // has everything else right.
    const Case ignored[] = {
        {"shared", consolePreference(kConsoleKey, false, wanted)},
        {"not JSON", consolePreference(kConsoleKey, true, "QUOTE=DEBUG")},
        {"array", consolePreference(kConsoleKey, true, "[" + wanted + "]")},
        {"no value", consolePreference(kConsoleKey, true, std::nullopt)},
        {"longer name, shared", consolePreference(std::string(kConsoleKey) + ".old", false, wanted)},
        {"longer name, device", consolePreference(std::string(kConsoleKey) + ".old", true, wanted)},
        {"none", nullptr},
    };
    for (const auto& c : ignored) {
        SCOPED_TRACE(c.name);
        observer->tarvoPrefPreferenceUpdated(c.preference);
        EXPECT_EQ(consoleConfigNow(), before);
        // Nothing has been stored so far, so "none" shows that an ignored preference isn't even
        // copied.
        EXPECT_EQ(consoleConfigStored(), "none");
    }

    // The same text as in the "shared" case above; only the device-specific flag differs.
    observer->tarvoPrefPreferenceUpdated(consolePreference(kConsoleKey, true, wanted));
    EXPECT_EQ(consoleConfigNow(), wanted);
    EXPECT_EQ(consoleConfigStored(), wanted);
    // An ignored update afterwards leaves both the override and its copy.
    observer->tarvoPrefPreferenceUpdated(consolePreference(kConsoleKey, true, "{broken"));
    EXPECT_EQ(consoleConfigNow(), wanted);
    EXPECT_EQ(consoleConfigStored(), wanted);
}

TEST_F(ConsoleConfigObserverTest, AnOverrideStoredAtOneLaunchIsInForceFromTheStartOfTheNext) {
    KXConsoleConfigObserver::create()->tarvoPrefPreferenceUpdated(
        consolePreference(kConsoleKey, true, R"({"DEFAULT":{"stdoutLevel":"DEBUG"}})"));
    // The next launch: a fresh front end reading the defaults file written by this one.
    kxConsole_resetForTesting();
    // Off after the reset and before the defaults are read, so the DEBUG level found below can
    // only come from the stored copy.
    EXPECT_FALSE(kxConsole_isEnabled(KXConsoleCategory::LOG, LogLevelType::DEBUG));
    // A second object on the same path reads the file itself, which shows that the override was
    // written out and not just held in memory.
    const platform::UserDefaults nextLaunch(platform::UserDefaults::standard().path());
    EXPECT_TRUE(nextLaunch.dictionary(kConsoleKey));
    KXConsoleConfigObserver::readFromUserDefaults();
    // The stored configuration names only DEFAULT, and the LOG category follows it.
    EXPECT_TRUE(kxConsole_isEnabled(KXConsoleCategory::LOG, LogLevelType::DEBUG));
}

// Signed in: the observer follows the synced preference of this device.
class ConsoleConfigSyncTest : public pref_test::PrefGatewayTest {
protected:
    // The assertion leaves SetUp if the preferences fail to start; the observer is then never
    // made.
    void SetUp() override {
        PrefGatewayTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startPrefs());
        observer_ = KXConsoleConfigObserver::create();
    }
    // GoogleTest runs this even after a failed SetUp, hence the null checks. Observing ends before
    // the base class takes its part down, as the call needs the manager. A test may have stopped
    // already, so stopping twice has to work.
    void TearDown() override {
        if (prefs_ && observer_) observer_->stopObservingWithPrefManager(*prefs_);
        observer_.reset();
        PrefGatewayTest::TearDown();
    }
    // The device-specific preferences of this device are filed under its vendor identifier.
    static std::string thisDevice() { return platform::Device::current().identifierForVendor(); }
    // Writes as another device of the user would, for `deviceId`'s device-specific preference.
    void pushFromService(const std::string& deviceId, const Value& config) {
        // This goes straight to the service and not through the manager, so the observer can learn
        // of it only by way of a sync.
        prefService_->setPreference(kOwner, kConsoleKey, true, deviceId, platform::JsonSerialization::write(config));
    }

    std::shared_ptr<KXConsoleConfigObserver> observer_;
};

TEST_F(ConsoleConfigSyncTest, StartingWithoutThePreferenceRemovesTheStoredCopyButKeepsTheOverride) {
    const Value stored = consoleLevels("NEWS", "DEBUG");
    // A copy is stored and applied first, so that there is something to remove and an override to
    // keep.
    platform::UserDefaults::standard().set(kConsoleKey, stored);
    KXConsoleConfigObserver::readFromUserDefaults();
    const std::string inForce = consoleConfigNow();
    observer_->startObservingWithPrefManager(*prefs_);
    // The override now lasts only for this run: a later start would find no copy to apply.
    EXPECT_EQ(consoleConfigStored(), "none");
    EXPECT_EQ(consoleConfigNow(), inForce);
}

TEST_F(ConsoleConfigSyncTest, ManagerReadsJsonAndStartOfObservingKeepsOnlyADictionary) {
    struct Case {
        std::string text;
        std::string json;    // what the manager's JSON reading gives
        std::string stored;  // the stored copy once observing started
    };
    // "[1,2]" separates the two steps: it is valid JSON, so the manager's reading returns it, but
    // it isn't a dictionary, so no copy is kept. "NEWS=INFO" fails at the reading already.
    const Case cases[] = {
        {R"({"NEWS":{"stdoutLevel":"INFO"}})", R"({"NEWS":{"stdoutLevel":"INFO"}})",
         R"({"NEWS":{"stdoutLevel":"INFO"}})"},
        {"NEWS=INFO", "none", "none"},
        {"[1,2]", "[1,2]", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An older copy is put in place for each case, so "none" afterwards means that it was
        // removed and not that nothing was ever stored.
        platform::UserDefaults::standard().set(kConsoleKey, consoleLevels("QUOTE", "DEBUG"));
        // Written before observing starts, so the start itself has to pick the value up.
        ASSERT_TRUE(prefs_->setValueForKey({kConsoleKey, true}, c.text, true));
        const auto json = KXATarvoPrefManagerJSONSerialization::JSONObjectForPrefKeyDict(
            *prefs_, Value::dictionary({{kConsoleKey, true}}));
        EXPECT_EQ(json ? platform::JsonSerialization::write(*json) : "none", c.json);
        // The shared preference of the same name is another one (the demo user's holds "{}").
        const auto shared = KXATarvoPrefManagerJSONSerialization::JSONObjectForPrefKeyDict(
            *prefs_, Value::dictionary({{kConsoleKey, false}}));
        EXPECT_EQ(shared ? platform::JsonSerialization::write(*shared) : "none", "{}");
        observer_->startObservingWithPrefManager(*prefs_);
        EXPECT_EQ(consoleConfigStored(), c.stored);
        // Stopping here keeps the next case's write from reaching the observer as an update, which
        // would hide what the start of observing does.
        observer_->stopObservingWithPrefManager(*prefs_);
    }
}

TEST_F(ConsoleConfigSyncTest, ConfigurationFollowsTheSyncedPreferenceWhileObserving) {
    // The levels INFO, DEBUG, ERROR and NONE mark the separate steps, so a leftover from one step
    // can't pass for the result of another.
    const Value atStart = consoleLevels("TARVOPREF", "INFO");
    ASSERT_TRUE(prefs_->setValueForKey({kConsoleKey, true}, platform::JsonSerialization::write(atStart)));
    observer_->startObservingWithPrefManager(*prefs_);
    EXPECT_EQ(consoleConfigStored(), platform::JsonSerialization::write(atStart));
    EXPECT_EQ(kxConsole_currentConfig()["TARVOPREF"], atStart["TARVOPREF"]);
    // Settle: the service holds this write before another device writes on top of it (else this
    // write, made on the version it saw, would rightly be a conflict).
    ASSERT_TRUE(syncUntil(first_, [&] {
        // A version above 0 is taken as the sign that the service holds the write.
        auto pref = prefs_->preferenceForKey({kConsoleKey, true});
        return pref && pref->version() > 0;
    }));

    // Another device of the user changes this device's preference: the service pushes it.
    const Value fromService = consoleLevels("TARVOPREF", "DEBUG");
    pushFromService(thisDevice(), fromService);
    // The wait is for the stored copy; the configuration in force is checked once that has
    // arrived.
    ASSERT_TRUE(syncUntil(first_, [&] { return consoleConfigStored() == platform::JsonSerialization::write(fromService); }));
    EXPECT_EQ(kxConsole_currentConfig()["TARVOPREF"], fromService["TARVOPREF"]);

    // Written through the manager on this device.
    const Value written = consoleLevels("TARVOPREF", "ERROR");
    ASSERT_TRUE(prefs_->setValueForKey({kConsoleKey, true}, platform::JsonSerialization::write(written)));
    // A plain wait is enough here: the change starts in this device's own manager, so it needn't
    // come back from the service.
    ASSERT_TRUE(pref_test::waitFor([&] { return consoleConfigStored() == platform::JsonSerialization::write(written); }));
    EXPECT_EQ(kxConsole_currentConfig()["TARVOPREF"], written["TARVOPREF"]);

    // Another device's own preference changes nothing.
    const auto afterSyncs = [&](std::size_t more) {
        // Counts from the moment of the call: with 5 syncs recorded and 2 more asked for, it waits
        // until there are 7.
        const auto synched = first_.ear->count("synched");
        return syncUntil(first_, [&] { return first_.ear->count("synched") >= synched + more; });
    };
    pushFromService("another-device", consoleLevels("TARVOPREF", "NONE"));
    // A change that must be ignored leaves nothing to wait for, so two more syncs are let through
    // before the copy is compared.
    ASSERT_TRUE(afterSyncs(2));
    EXPECT_EQ(consoleConfigStored(), platform::JsonSerialization::write(written));

    // Nor does anything once observing stopped.
    observer_->stopObservingWithPrefManager(*prefs_);
    // Both routes are tried after the stop, a write on this device and a push from the service,
    // and the ERROR level from before has to survive them.
    ASSERT_TRUE(prefs_->setValueForKey({kConsoleKey, true}, platform::JsonSerialization::write(atStart)));
    pushFromService(thisDevice(), consoleLevels("TARVOPREF", "NONE"));
    ASSERT_TRUE(afterSyncs(2));
    EXPECT_EQ(consoleConfigStored(), platform::JsonSerialization::write(written));
    EXPECT_EQ(kxConsole_currentConfig()["TARVOPREF"], written["TARVOPREF"]);
}

}  // namespace
