/*
 * Runs a settings store over a real key-value store and checks what it makes of a dictionary of
 * setting descriptions. A read looks up the description, decides whether the setting applies to
 * the device and system version, and then takes the stored value or a default. A write goes to the
 * key and context that the description names and also sets that context's mirroring flag. The
 * fixture builds one key store, one key-value store and one settings store per test; several tests
 * lay further settings stores over the same key-value store, so they share its contents. Device
 * and system version are process-wide state, reset before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

using platform::Value;

class SettingsStoreEar : public F2KeyValueStoreDelegate {
public:
    // Left empty so that heard_ holds local changes only and can be compared exactly.
    void keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>&) override {}
    void keyValueChangedLocally(F2KeyValueStore&, const std::string& contextName) override {
        std::lock_guard guard(earMutex_);
        heard_.push_back(contextName);
    }
    // Returns a copy made under the lock, so the caller can go through it while further changes
    // are being recorded.
    std::vector<std::string> heard() const {
        std::lock_guard guard(earMutex_);
        return heard_;
    }

private:
    mutable std::mutex earMutex_;  // guards heard_
    std::vector<std::string> heard_;
};

// A description with one setting of each shape the tests need, in two contexts.
Value settingsStoreDescriptions() {
    // The key and context are assigned after the extra entries are taken in, so they win if an
    // entry of the same name is among them.
    auto setting = [](const char* key, const char* context, std::initializer_list<std::pair<const std::string, Value>> more) {
        Value description = Value::dictionary(more);
        description["DataStoreKey"] = key;
        description["DataStoreContext"] = context;
        return description;
    };
    // The outer names are the setting keys callers use; the DataStoreKey beneath differs in case
    // ("Plain" is stored as "plain"). A test that looks into kvs_ directly has to use the stored
    // name and the context.
    return Value::dictionary({
        {"Plain", setting("plain", "News", {{"DefaultValue", 3}, {"Type", "SwitchType"}, {"Title", "Plain"}})},
        {"ByIdiom", setting("byIdiom", "News", {{"DefaultValue", "phone"}, {"DefaultValue-iPad", "pad"}})},
        {"UpToSeven", setting("upToSeven", "News", {{"DefaultValue", true}, {"MaximumOSVersion", 7}, {"ValueForInvalidOS", false}})},
        {"TextMaximum", setting("textMaximum", "News", {{"DefaultValue", 1}, {"MaximumOSVersion", "12"}, {"ValueForInvalidOS", 0}})},
        {"PhoneOnly", setting("phoneOnly", "News", {{"DefaultValue", 1.5}, {"ForPlatforms", Value::array({"iPhone"})}, {"ValueForInvalidOS", -1}})},
        {"Font", setting("font", "Mail", {{"DefaultValue", 14.5}})},
        {"NoKey", Value::dictionary({{"DataStoreContext", "News"}, {"DefaultValue", 9}})},
        {"_ContextsToSync", Value::dictionary({{"News", true}, {"Mail", false}})},
    });
}

class SettingsStoreTest : public datacore_test::DataCoreTest {
protected:
    // The key store is unlocked before the key-value store is built on it. If unlocking fails, the
    // assertion ends SetUp and the test body is not run, while TearDown still is; its resets do
    // nothing on the pointers left null.
    void SetUp() override {
        DataCoreTest::SetUp();
        platform::Device::resetForTesting();
        F2DeviceSystemVersionResetForTesting();
        keyStore_ = Tarvo::Key::Store::create(77);
        ASSERT_TRUE(keyStore_->unlock());
        kvs_ = F2KeyValueStore::create(keyStore_);
        store_ = F2SettingsStore::create(settingsStoreDescriptions(), kvs_);
    }
    // Lets go in the reverse order of SetUp: the settings store before the key-value store it was
    // built on, and both before the stored data is wiped.
    void TearDown() override {
        store_.reset();
        kvs_.reset();
        F2KeyValueStore::wipeData();
        platform::Device::resetForTesting();
        F2DeviceSystemVersionResetForTesting();
        DataCoreTest::TearDown();
    }
    // The version reset comes after the new version is set, so that the next version query starts
    // from the device as it now stands.
    static void useDevice(platform::Device::Idiom idiom, const std::string& version) {
        platform::Device::current().setIdiom(idiom);
        platform::Device::current().setSystemVersion(version);
        F2DeviceSystemVersionResetForTesting();
    }

    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> kvs_;
    std::shared_ptr<F2SettingsStore> store_;
};

using Idiom = platform::Device::Idiom;

// Resolution order: validity first (then the stored value is not looked at), then the stored
// value, then the idiom's default.
TEST_F(SettingsStoreTest, ReadsResolveValidityThenStoredValueThenTheIdiomsDefault) {
    struct Case {
        const char* key;
        Idiom idiom;
        const char* version;
        Value stored;  // null: nothing stored
        Value expected;
        bool valid;
    };
    // A maximum version bounds the major number only: with 7, version 7.1.2 is still valid and 8.0
    // is not. An invalid setting yields its ValueForInvalidOS even over a stored value, as
    // PhoneOnly on the pad gives -1 although 2.5 is stored.
    const Case cases[] = {
        {"Plain", Idiom::Phone, "12.0", Value(), 3, true},
        {"Plain", Idiom::Pad, "12.0", Value(), 3, true},  // only "DefaultValue": the pad takes it too
        {"Plain", Idiom::Phone, "12.0", 8, 8, true},
        {"ByIdiom", Idiom::Phone, "12.0", Value(), "phone", true},
        {"ByIdiom", Idiom::Pad, "12.0", Value(), "pad", true},
        {"ByIdiom", Idiom::Pad, "12.0", "mine", "mine", true},
        {"UpToSeven", Idiom::Phone, "7.0", Value(), true, true},
        {"UpToSeven", Idiom::Phone, "7.1.2", Value(), true, true},
        {"UpToSeven", Idiom::Phone, "8.0", Value(), false, false},
        {"UpToSeven", Idiom::Phone, "8.0", true, false, false},  // stored, yet not applicable
        {"TextMaximum", Idiom::Phone, "12.0", Value(), 1, true},  // a numeric text counts
        {"TextMaximum", Idiom::Phone, "13.1", Value(), 0, false},
        {"PhoneOnly", Idiom::Phone, "12.0", Value(), 1.5, true},
        {"PhoneOnly", Idiom::Pad, "12.0", Value(), -1, false},
        {"PhoneOnly", Idiom::Pad, "12.0", 2.5, -1, false},
        {"Undescribed", Idiom::Phone, "12.0", Value(), Value(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " on " + platform::idiomName(c.idiom) + " " + c.version);
        useDevice(c.idiom, c.version);
        // Empties the context so that a value stored by one row cannot leak into another, whatever
        // the order of the rows.
        kvs_->removeContext("News");
        if (!c.stored.isNull()) store_->setObjectForSettingKey(c.stored, c.key);
        EXPECT_EQ(store_->objectForSettingKey(c.key), c.expected);
        EXPECT_EQ(store_->enumerationForSettingKey(c.key), c.expected);
        EXPECT_EQ(store_->validOSForSettingKey(c.key), c.valid);
        // This asks only whether something is stored, not whether it applies: UpToSeven on 8.0
        // with true stored has a value, is invalid and reads false.
        EXPECT_EQ(store_->hasValueForSettingKey(c.key), !c.stored.isNull());
        // The description form reads the same.
        EXPECT_EQ(store_->objectForSettingDictionary(store_->settingDescriptionDictionaries()[c.key]), c.expected);
    }
}

TEST_F(SettingsStoreTest, TypedReadsConvertTheResolvedValue) {
    EXPECT_EQ(store_->integerForSettingKey("Plain"), 3);
    EXPECT_FLOAT_EQ(store_->floatForSettingKey("Font"), 14.5f);
    EXPECT_DOUBLE_EQ(store_->doubleForSettingKey("Font"), 14.5);
    // Reading 14.5 as an integer drops the fraction.
    EXPECT_EQ(store_->integerForSettingKey("Font"), 14);
    EXPECT_TRUE(store_->boolForSettingKey("Plain"));

    store_->setFloatForSettingKey(11.25f, "Font");
    EXPECT_FLOAT_EQ(store_->floatForSettingDictionary(store_->settingDescriptionDictionaries()["Font"]), 11.25f);
    // The stored false has to win over the default 3, so it is the presence of a stored value that
    // counts and not its truth.
    store_->setBoolForSettingKey(false, "Plain");
    EXPECT_FALSE(store_->boolForSettingKey("Plain"));
    // The typed setters keep the kind of value: a bool is stored as a bool, and the integer
    // written below as an integer.
    EXPECT_TRUE(kvs_->objectForKey("plain", "News").isBool());
    store_->setIntegerForSettingKey(-7, "Plain");
    EXPECT_TRUE(kvs_->objectForKey("plain", "News").isInteger());
    EXPECT_EQ(store_->integerForSettingKey("Plain"), -7);
    // A wider stored number reads as its low 32 bits, as the key-value store's readers take it.
    store_->setObjectForSettingKey(Value(std::int64_t{(std::int64_t{1} << 32) + 5}), "Plain");
    // The number written is 4294967296 + 5 = 4294967301; its upper half falls away and 5 is left.
    EXPECT_EQ(store_->integerForSettingKey("Plain"), 5);

    // Undescribed: nothing, and neither type nor title.
    EXPECT_TRUE(store_->objectForSettingKey("Nope").isNull());
    EXPECT_EQ(store_->integerForSettingKey("Nope"), 0);
    EXPECT_EQ(store_->floatForSettingKey("Nope"), 0.0f);
    EXPECT_FALSE(store_->boolForSettingKey("Nope"));
    EXPECT_FALSE(store_->hasValueForSettingKey("Nope"));
    EXPECT_EQ(store_->typeOfSettingForKey("Nope"), std::nullopt);
    EXPECT_EQ(store_->titleOfSettingForKey("Nope"), std::nullopt);
    EXPECT_EQ(store_->typeOfSettingForKey("Plain"), "SwitchType");
    EXPECT_EQ(store_->titleOfSettingForKey("Plain"), "Plain");
    // Font is described but has no title, so an empty result does not by itself mean that the
    // setting is undescribed.
    EXPECT_EQ(store_->titleOfSettingForKey("Font"), std::nullopt);
}

// Every write re-marks its context from "_ContextsToSync": only a context listed YES stays
// mirrored, so a description without the list turns mirroring off.
TEST_F(SettingsStoreTest, WritesMarkTheirContextForMirroringFromTheDescription) {
    struct Case {
        const char* what;
        Value contextsToSync;  // null: no list at all
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"listed YES turns mirroring on", Value::dictionary({{"News", true}}), false, true},
        {"listed NO turns it off", Value::dictionary({{"News", false}}), true, false},
        {"unlisted turns it off", Value::dictionary({{"Mail", true}}), true, false},
        {"no list turns it off", Value(), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Value descriptions = settingsStoreDescriptions();
        // The shared description already lists News as YES. It is taken out first, so that the row
        // without a list really has none.
        descriptions.erase("_ContextsToSync");
        if (!c.contextsToSync.isNull()) descriptions["_ContextsToSync"] = c.contextsToSync;
        auto store = F2SettingsStore::create(descriptions, kvs_);
        // The flag is set after the store is created and just before the write, so the write alone
        // accounts for the state found afterwards.
        kvs_->setContextToBeServerSynced("News", c.before);
        store->setBoolForSettingKey(true, "Plain");
        EXPECT_EQ(kvs_->contextIsServerSynced("News"), c.after);
    }
}

TEST_F(SettingsStoreTest, AnObserverOfOneSettingHearsItsWholeContext) {
    auto ear = std::make_shared<SettingsStoreEar>();
    store_->addObserver(ear, "Plain");
    store_->setObjectForSettingKey("x", "ByIdiom");  // same context "News"
    store_->setFloatForSettingKey(9, "Font");         // "Mail": not heard
    // One entry, holding the name of the context and not of the setting: notifications are per
    // context, so an observer of Plain also hears a write to ByIdiom.
    EXPECT_EQ(ear->heard(), std::vector<std::string>{"News"});
    store_->removeObserver(ear);
    store_->setIntegerForSettingKey(1, "Plain");
    EXPECT_EQ(ear->heard().size(), 1u);
}

// A write the description cannot place would address the key-value store with no key or no
// context: it is dropped, with a warning, and nothing is stored or re-marked.
TEST_F(SettingsStoreTest, WritesThatCannotBePlacedAreIgnoredWithAWarning) {
    auto ear = std::make_shared<SettingsStoreEar>();
    // Listens on the key-value store itself, so a write that got through to News under any key
    // would be heard.
    kvs_->addObserver(ear, "News");
    store_->setObjectForSettingKey("lost", "Undescribed");
    store_->setIntegerForSettingKey(4, "NoKey");
    // The opposite gap to NoKey: a key but no context. Either one missing is enough to drop the
    // write.
    store_->setBoolForSettingDictionary(true, Value::dictionary({{"DataStoreKey", "k"}}));
    EXPECT_TRUE(ear->heard().empty());
    EXPECT_TRUE(kvs_->objectForKey("", "").isNull());
    // NoKey does name the context News, which is listed YES. Had the write gone as far as marking
    // its context, this flag would now be on.
    EXPECT_FALSE(kvs_->contextIsServerSynced("News"));
    EXPECT_NE(logText().find("F2SettingsStore: no description for setting Undescribed; write ignored"), std::string::npos);
    EXPECT_NE(logText().find("setting NoKey has no DataStoreKey and DataStoreContext; write ignored"), std::string::npos);
    // Reads of the key-less setting still give its default.
    EXPECT_EQ(store_->integerForSettingKey("NoKey"), 9);
}

TEST_F(SettingsStoreTest, DescriptionsComeFromTheBundlesPropertyList) {
    const auto folder = dir_.path() / "bundle";
    std::filesystem::create_directories(folder);
    platform::PropertyList::writeFile(folder / "NewsSettings.plist", settingsStoreDescriptions());
    const platform::Bundle bundle(folder);

    auto store = F2SettingsStore::settingsStoreWithDescriptionFileName("NewsSettings", bundle, kvs_);
    EXPECT_EQ(store->integerForSettingKey("Plain"), 3);
    store->setObjectForSettingKey(5, "Plain");
    // store_ was created before this write and by another factory call, yet reads 5 and not its
    // default 3: the value comes from the shared key-value store on each read.
    EXPECT_EQ(store_->integerForSettingKey("Plain"), 5);  // two stores over one context agree at once

    auto missing = F2SettingsStore::create("Missing", bundle, kvs_);
    // A missing file gives an empty dictionary and not a null value, so later lookups simply find
    // no description.
    EXPECT_TRUE(missing->settingDescriptionDictionaries().asDictionary().empty());
    EXPECT_TRUE(missing->objectForSettingKey("Plain").isNull());
    EXPECT_NE(logText().find("F2SettingsStore: no settings description Missing.plist"), std::string::npos);
}

TEST_F(SettingsStoreTest, UnreadableDescriptionsLeaveEverySettingUndescribed) {
    const auto folder = dir_.path() / "bundle";
    std::filesystem::create_directories(folder);
    // A well-formed property list whose root is an array; the file after it breaks off in the
    // middle of a key. Both have to end like a missing file.
    platform::PropertyList::writeFile(folder / "ListSettings.plist", Value::array({"Plain"}));
    std::ofstream(folder / "TornSettings.plist") << "<?xml version=\"1.0\"?><plist><dict><key>Plain";
    const platform::Bundle bundle(folder);

    for (const char* name : {"ListSettings", "TornSettings"}) {
        SCOPED_TRACE(name);
        auto store = F2SettingsStore::create(name, bundle, kvs_);
        EXPECT_TRUE(store->objectForSettingKey("Plain").isNull());
        EXPECT_FALSE(store->typeOfSettingForKey("Plain"));
        EXPECT_TRUE(store->settingDescriptionDictionaries().isDictionary());
        EXPECT_TRUE(store->settingDescriptionDictionaries().asDictionary().empty());
        store->setObjectForSettingKey(5, "Plain");  // undescribed: ignored
        EXPECT_NE(logText().find(std::string("F2SettingsStore: no settings description ") + name + ".plist"), std::string::npos);
    }
    // The fixture's store shares kvs_, so reading the default 3 shows that the ignored writes of 5
    // left nothing in the News context.
    EXPECT_EQ(store_->integerForSettingKey("Plain"), 3);
}

}  // namespace
