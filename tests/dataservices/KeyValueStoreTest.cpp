/*
 * Exercises F2KeyValueStore in three layers: the local encrypted file, the text coding of a
 * context, and the mirroring of contexts through the preference service. The local fixture opens a
 * store under an unlocked key store and reopens it to show what was persisted. The mirror fixture
 * hooks the store to a running preference manager, then compares the service's copy with the
 * store's own. Both use one recording observer whose short lines show which notices came and how
 * often. Each teardown drops the store before wiping its file, and only then ends the base
 * fixture.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContext.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContextConflict.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "tests/datacore/DataCoreTestSupport.h"
#include "tests/dataservices/PrefTestSupport.h"

namespace {

using platform::Value;
using pref_test::waitFor;

// The key store's owner for the local tests. The test of a file under another key uses this number
// plus one, 4243, as its second user.
constexpr std::int64_t kKvsTestOwner = 4242;

// What the observers of the store heard, as short lines ("local:<context>",
// "updated:<context>", "conflict:<context>"), with the thread of each update.
class KvsEar : public F2KeyValueStoreDelegate {
public:
    // The main-thread flag is combined with its old value, so one update heard elsewhere turns it
    // false for the rest of this observer's life. It starts true and so proves nothing until an
    // update line has been seen.
    void keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>& context) override {
        std::lock_guard guard(earMutex_);
        lines_.push_back("updated:" + context->name());
        updatesOnMain_ = updatesOnMain_ && platform::isMainThread();
        lastUpdate_ = context;
    }
    // The return value answers the store: true takes the conflict over, false leaves it to the
    // store, which then forces this device's version. It is false unless setTakesConflicts was
    // called, so that call has to come before the conflict can arise.
    bool keyValueConflict(F2KeyValueStore&,
                          const std::shared_ptr<const F2KeyValueStoreContextConflict>& conflict) override {
        std::lock_guard guard(earMutex_);
        lines_.push_back("conflict");
        lastConflict_ = conflict;
        return takesConflicts_;
    }
    void keyValueChangedLocally(F2KeyValueStore&, const std::string& contextName) override {
        std::lock_guard guard(earMutex_);
        lines_.push_back("local:" + contextName);
    }
    // Returns a copy made under the lock, so a test can compare or walk it while further notices
    // arrive.
    std::vector<std::string> lines() const {
        std::lock_guard guard(earMutex_);
        return lines_;
    }
    // Empties the lines alone. The last update, the last conflict and the main-thread flag stay,
    // so after a clear a non-null lastUpdate() may be an older one.
    void clear() {
        std::lock_guard guard(earMutex_);
        lines_.clear();
    }
    bool updatesOnMain() const {
        std::lock_guard guard(earMutex_);
        return updatesOnMain_;
    }
    std::shared_ptr<const F2KeyValueStoreContext> lastUpdate() const {
        std::lock_guard guard(earMutex_);
        return lastUpdate_;
    }
    std::shared_ptr<const F2KeyValueStoreContextConflict> lastConflict() const {
        std::lock_guard guard(earMutex_);
        return lastConflict_;
    }
    void setTakesConflicts(bool takes) {
        std::lock_guard guard(earMutex_);
        takesConflicts_ = takes;
    }

private:
    mutable std::mutex earMutex_;  // guards everything below
    std::vector<std::string> lines_;
    bool updatesOnMain_ = true;
    bool takesConflicts_ = false;
    std::shared_ptr<const F2KeyValueStoreContext> lastUpdate_;
    std::shared_ptr<const F2KeyValueStoreContextConflict> lastConflict_;
};

// Fixture for the tests that need no service: one unlocked key store, and a store over the file it
// encrypts. The key store outlives each store, so a reopened file meets the same key.
class KeyValueStoreTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override {
        DataCoreTest::SetUp();
        platform::Device::resetForTesting();
        keyStore_ = Tarvo::Key::Store::create(kKvsTestOwner);
        // The key store has to be unlocked before a store is created on it. A fatal failure here
        // keeps the test body from running.
        ASSERT_TRUE(keyStore_->unlock());
        store_ = F2KeyValueStore::create(keyStore_);
    }
    void TearDown() override {
        store_.reset();
        // The file is wiped after the store has let go of it, so that no test starts with the
        // contexts of the one before.
        F2KeyValueStore::wipeData();
        platform::Device::resetForTesting();
        DataCoreTest::TearDown();
    }
    // Reopens the file under the same key store, so later reads must come from disk. The reset
    // comes first: with a plain assignment the new store would be created while the old one still
    // had the file open.
    void restart() {
        store_.reset();
        store_ = F2KeyValueStore::create(keyStore_);
    }

    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> store_;
};

// Each row gives one stored value and what every reader must make of it. The first integer column
// is read without a default and the second with 7, so a missing or non-numeric value shows as 0
// and 7, while a stored 0 shows as 0 in both.
TEST_F(KeyValueStoreTest, TypedReadersConvertOrFallBack) {
    struct Case {
        const char* what;
        Value stored;  // null: nothing stored
        std::int32_t integer;
        std::int32_t integerOr7;
        double real;
        bool boolOrTrue;
        std::optional<std::string> text;
    };
    // For the wide row, 2^33 + 5 is 8589934597: the integer reader keeps the low 32 bits, which
    // are 5, while the double reader returns the whole number. 2.75 is cut to 2, not rounded. The
    // text column is filled for stored strings only, since stringForKey does not format numbers.
    const Case cases[] = {
        {"nothing", Value(), 0, 7, 0.0, true, std::nullopt},
        {"integer", Value(42), 42, 42, 42.0, true, std::nullopt},
        {"zero overrides default", Value(0), 0, 0, 0.0, false, std::nullopt},
        {"false overrides default", Value(false), 0, 0, 0.0, false, std::nullopt},
        {"real", Value(2.75), 2, 2, 2.75, true, std::nullopt},
        {"numeric text", Value("12"), 12, 12, 12.0, true, std::string("12")},
        {"wide integer keeps low 32 bits", Value((std::int64_t{1} << 33) + 5), 5, 5, 8589934597.0, true,
         std::nullopt},
        {"dictionary has no number", Value::dictionary({{"a", 1}}), 0, 7, 0.0, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The null row leaves the key unwritten, so it tests an absent key and not a stored null.
        if (!c.stored.isNull()) store_->setObject(c.stored, "k", "typed");
        EXPECT_EQ(store_->integerForKey("k", "typed"), c.integer);
        EXPECT_EQ(store_->integerForKey("k", "typed", 7), c.integerOr7);
        EXPECT_DOUBLE_EQ(store_->doubleForKey("k", "typed"), c.real);
        EXPECT_FLOAT_EQ(store_->floatForKey("k", "typed"), static_cast<float>(c.real));
        EXPECT_EQ(store_->boolForKey("k", "typed", true), c.boolOrTrue);
        EXPECT_EQ(store_->stringForKey("k", "typed"), c.text);
        // The context object reads the same way.
        const auto context = F2KeyValueStoreContext::create("typed", store_->contextWithName("typed"));
        EXPECT_EQ(context->integerForKey("k", 7), c.integerOr7);
        EXPECT_EQ(context->stringForKey("k"), c.text);
        // Storing null removes the key. All rows share the key "k", so this also keeps one row's
        // value from reaching the next.
        store_->setObject(Value(), "k", "typed");
        EXPECT_TRUE(store_->objectForKey("k", "typed").isNull());
    }
    // The typed setters store numbers of the right kind.
    store_->setInteger(-3, "i", "typed");
    store_->setFloat(1.5f, "f", "typed");
    store_->setDouble(0.1, "d", "typed");
    store_->setBool(true, "b", "typed");
    EXPECT_TRUE(store_->objectForKey("i", "typed").isInteger());
    EXPECT_FLOAT_EQ(store_->floatForKey("f", "typed"), 1.5f);
    // Compared exactly, unlike the float above: 0.1 must come back as the same double, without a
    // detour through a narrower type.
    EXPECT_EQ(store_->doubleForKey("d", "typed"), 0.1);
    EXPECT_TRUE(store_->objectForKey("b", "typed").isBool());
    store_->setObject(Value::array({1, "two"}), "a", "typed");
    EXPECT_EQ(store_->arrayForKey("a", "typed"), (Value::Array{1, "two"}));
    // A value of another kind gives no array, and neither does a context that does not exist.
    // Neither case throws.
    EXPECT_FALSE(store_->arrayForKey("b", "typed"));
    EXPECT_FALSE(store_->arrayForKey("a", "no such context"));
}

// The values are picked to break a careless encoding. The integer is -(2^53 + 1), which a double
// would round to -9007199254740992. The text has a zero byte inside and is 7 bytes long, so it is
// built with an explicit length. The last two entries use keys that look like the coding's own
// tags.
TEST_F(KeyValueStoreTest, EveryValueKindSurvivesARestartInAnEncryptedOwnerOnlyFile) {
    const Value content = Value::dictionary({
        {"bool", true},
        {"int", std::int64_t{-9007199254740993}},
        {"real", 0.30000000000000004},
        {"nan", std::nan("")},
        {"inf", -HUGE_VAL},
        {"text", std::string("a\0b \xE2\x82\xAC", 7)},
        {"data", Value(platform::Data{0, 1, 254, 255})},
        {"date", Value(platform::Date{1700000000.25})},
        {"array", Value::array({Value::array({}), Value::dictionary({})})},
        // A dictionary that looks like a tagged value is still a dictionary.
        {"lookAlike", Value::dictionary({{"$data", "AAAA"}})},
        {"dollarOnly", Value::dictionary({{"$", Value::dictionary({{"$date", 1}})}})},
    });
    store_->updateContext("kinds", content);
    restart();
    const Value back = store_->contextWithName("kinds");
    ASSERT_TRUE(back.isDictionary());
    // NaN is unequal even to itself, so it is checked on its own here and erased from both sides
    // before the whole dictionaries are compared.
    EXPECT_TRUE(std::isnan(back["nan"].doubleValue()));
    Value withoutNan = back;
    withoutNan.erase("nan");
    Value expected = content;
    expected.erase("nan");
    EXPECT_EQ(withoutNan, expected);

    struct stat info {};
    ASSERT_EQ(::stat(F2KeyValueStore::databasePath().c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    std::ifstream in(F2KeyValueStore::databasePath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A plain SQLite file begins with this text. Its absence, together with that of a key name
    // stored above, shows that neither the file header nor the content is on disk in the clear.
    EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
    EXPECT_EQ(bytes.find("lookAlike"), std::string::npos);
    EXPECT_EQ(std::filesystem::path(F2KeyValueStore::databasePath()).filename(), "KeyValueStore.sqlite");
}

TEST_F(KeyValueStoreTest, ContextsUpdateDefaultsSyncFlagsAndRemoval) {
    // A missing context is made and stored by contextWithName.
    EXPECT_EQ(store_->contextWithName("fresh"), Value::dictionary());
    // Asking for the flag of a context that was never made is allowed and answers false.
    EXPECT_FALSE(store_->contextIsServerSynced("fresh"));
    EXPECT_FALSE(store_->contextIsServerSynced("never made"));

    store_->updateContext("chart", Value::dictionary({{"a", 1}, {"b", 2}}));
    // updateContext replaces the whole content and does not merge: "a" is gone after this call.
    // setDefault then leaves "b" at 3, because it is present, and adds "c" as 5.
    store_->updateContext("chart", Value::dictionary({{"b", 3}}));
    store_->setDefault(Value(9), "b", "chart");
    store_->setDefault(Value(5), "c", "chart");
    EXPECT_EQ(store_->contextWithName("chart"), Value::dictionary({{"b", 3}, {"c", 5}}));
    // Only a dictionary can be a context's content. The refused call leaves the old content in
    // place, as the comparison after the restart confirms.
    EXPECT_THROW(store_->updateContext("chart", Value::array({})), KXInvalidArgumentException);

    store_->setContextToBeServerSynced("chart", true);
    // Setting the flag a second time changes nothing. On an unknown name the call makes the
    // context, and the flag is stored in the file, as the checks after the restart show.
    store_->setContextToBeServerSynced("chart", true);
    store_->setContextToBeServerSynced("made by flag", true);
    store_->setContextToBeServerSynced("local", false);
    restart();
    EXPECT_TRUE(store_->contextIsServerSynced("chart"));
    EXPECT_TRUE(store_->contextIsServerSynced("made by flag"));
    EXPECT_FALSE(store_->contextIsServerSynced("local"));
    EXPECT_EQ(store_->contextWithName("chart"), Value::dictionary({{"b", 3}, {"c", 5}}));
    store_->setContextToBeServerSynced("chart", false);
    EXPECT_FALSE(store_->contextIsServerSynced("chart"));

    store_->removeContext("chart");
    // Removing a context that does not exist is harmless.
    store_->removeContext("never made");
    restart();
    EXPECT_TRUE(store_->objectForKey("b", "chart").isNull());
    EXPECT_TRUE(store_->contextIsServerSynced("made by flag"));
}

// Notices go by context name, one for each write that changes something. The same observer is
// added twice and still hears each write once, so four effective writes give four lines.
TEST_F(KeyValueStoreTest, LocalWritesTellTheContextsObserversOnly) {
    auto ear = std::make_shared<KvsEar>();
    auto other = std::make_shared<KvsEar>();
    store_->addObserver(ear, "quote");
    store_->addObserver(ear, "quote");
    store_->addObserver(other, "news");
    {
        // This observer is released before the first write. The store does not keep it alive, and
        // the writes must pass over the expired entry.
        auto gone = std::make_shared<KvsEar>();
        store_->addObserver(gone, "quote");
    }

    store_->setObject(Value("x"), "k", "quote");
    store_->setInteger(1, "i", "quote");
    store_->updateContext("quote", Value::dictionary({{"k", "y"}}));
    store_->setDefault(Value("z"), "k", "quote");  // kept: no write, no notice
    store_->setDefault(Value("z"), "n", "quote");
    EXPECT_EQ(ear->lines(), (std::vector<std::string>{"local:quote", "local:quote", "local:quote", "local:quote"}));
    EXPECT_TRUE(other->lines().empty());

    // A single removal is enough although the observer was added twice; the count stays at 4 after
    // the next write.
    store_->removeObserver(ear);
    store_->setBool(true, "b", "quote");
    EXPECT_EQ(ear->lines().size(), 4u);
}

// Names are data and must not act as SQL, as paths or as C strings. The list has quotes, parent
// folders, an inner zero byte, the empty name, a name with the mirror prefix and one of 4096
// characters.
TEST_F(KeyValueStoreTest, HostileContextNamesStayValuesOfTheirOwn) {
    const std::vector<std::string> names = {
        "'; DROP TABLE KeyValueContext; --", "../x", "../../KeyValueStore.sqlite", std::string("a\0b", 3), "a", "",
        "F2KVS-iPhone.x", std::string(4096, 'n'),
    };
    // Each name stores its own index, so two names that fell together would show. If "a\0b" were
    // cut at the zero byte, it would share a context with "a" and read 4 where 3 is expected. The
    // default of -1 below marks a lost value.
    for (std::size_t i = 0; i < names.size(); ++i) store_->setInteger(static_cast<std::int32_t>(i), "k", names[i]);
    restart();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store_->integerForKey("k", names[i], -1), static_cast<std::int32_t>(i));
    }
    const auto folder = std::filesystem::path(F2KeyValueStore::databasePath()).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        // A prefix match, so that side files SQLite may put next to the database pass as well. A
        // file named after a context would fail.
        EXPECT_TRUE(file.rfind("KeyValueStore.sqlite", 0) == 0 || file.rfind("TarvoKeyStore", 0) == 0) << file;
    }
    // Where "../x" would have landed had it been used as a path from the store's folder.
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "x"));
}

// After a wipe a store object stays usable but closed: writes are dropped, reads give nothing, and
// neither brings the file back. A new store has to be created to store again.
TEST_F(KeyValueStoreTest, WipeClosesEveryOpenStoreAndLeavesNoFile) {
    store_->setInteger(1, "k", "c");
    // Another pointer to the same store object, used to look at it after the wipe.
    auto second = store_;
    store_->wipe();
    EXPECT_FALSE(std::filesystem::exists(F2KeyValueStore::databasePath()));
    EXPECT_FALSE(second->isOpen());
    second->setInteger(2, "k", "c");
    EXPECT_TRUE(second->objectForKey("k", "c").isNull());
    EXPECT_EQ(second->contextWithName("c"), Value::dictionary());
    EXPECT_FALSE(std::filesystem::exists(F2KeyValueStore::databasePath()));

    // The log-off form closes a store it does not hold.
    restart();
    store_->setInteger(3, "k", "c");
    // The static form is called without a store, yet store_ must be closed by it. Were it left
    // open, it could go on writing after the file was deleted.
    F2KeyValueStore::wipeData();
    EXPECT_FALSE(store_->isOpen());
    EXPECT_FALSE(std::filesystem::exists(F2KeyValueStore::databasePath()));
    restart();
    EXPECT_TRUE(store_->objectForKey("k", "c").isNull());
}

// databasePath() takes no owner, so both users meet the same file. The second user's key does not
// open it, and the store must then start with an empty file, showing none of the first user's
// values and logging what it did.
TEST_F(KeyValueStoreTest, AFileUnderAnotherKeyIsReplacedNotRead) {
    store_->setInteger(7, "k", "c");
    store_.reset();
    auto otherUser = Tarvo::Key::Store::create(kKvsTestOwner + 1);
    ASSERT_TRUE(otherUser->unlock());
    auto other = F2KeyValueStore::create(otherUser);
    EXPECT_TRUE(other->objectForKey("k", "c").isNull());
    // The file made anew must take writes like any other.
    other->setInteger(8, "k", "c");
    other.reset();
    EXPECT_NE(logText().find("KeyValueStore.sqlite does not open under its key; made anew"), std::string::npos);
}

TEST_F(KeyValueStoreTest, MirrorNamesFollowTheDeviceKind) {
    EXPECT_EQ(store_->deviceKind(), "iPhone");
    EXPECT_EQ(store_->mirrorPreferenceName("chart.settings"), "F2KVS-iPhone.chart.settings");
    store_.reset();
    // The idiom is changed while no store is open, and a new store then takes the changed kind.
    // The fixture's teardown resets the device, so the change does not reach other tests.
    platform::Device::current().setIdiom(platform::Device::Idiom::Pad);
    store_ = F2KeyValueStore::create(keyStore_);
    EXPECT_EQ(store_->mirrorPreferenceName("x"), "F2KVS-iPad.x");
}

// Decoding is all or nothing: one bad value inside refuses the whole text. This matters for the
// mirror, whose text comes from the service and may have been written by another device.
TEST(KeyValueStoreCodingTest, RefusesWhatIsNotAContextOfKnownKinds) {
    // Besides broken JSON and top-level values that are not dictionaries, the list has an unknown
    // tag, tags with the wrong kind of value, and base64 that is malformed or of a length that is
    // not a multiple of 4. A tagged value at the top level is refused as well, because it stands
    // for data and not for a dictionary.
    const char* refused[] = {
        "",
        "not json",
        "[1, 2]",
        "\"text\"",
        R"({"a": {"$object": {"class": "Anything"}}})",
        R"({"a": {"$data": "!!!!"}})",
        R"({"a": {"$data": "AAA"}})",
        R"({"a": {"$date": "yesterday"}})",
        R"({"a": {"$real": "big"}})",
        R"({"a": {"$dict": [1]}})",
        R"({"$data": "AAAA"})",
        R"({"a": 1,})",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(F2KeyValueStore::decodeContent(text));
    }
    // "AAH+/w==" is base64 for the bytes 0, 1, 254, 255. "$dict" wraps a dictionary whose own keys
    // begin with "$", so that "$x" is read as a plain key. A JSON null is kept as a null entry.
    const auto tagged = F2KeyValueStore::decodeContent(
        R"({"d": {"$data": "AAH+/w=="}, "t": {"$date": 1.5}, "w": {"$dict": {"$x": 1}}, "n": null})");
    ASSERT_TRUE(tagged);
    EXPECT_EQ(*tagged, Value::dictionary({{"d", Value(platform::Data{0, 1, 254, 255})},
                                          {"t", Value(platform::Date{1.5})},
                                          {"w", Value::dictionary({{"$x", 1}})},
                                          {"n", Value()}}));
    // Encoding the same content twice must give the same text, and decoding that text must lead
    // back to the same content.
    EXPECT_EQ(F2KeyValueStore::encodeContent(*tagged), F2KeyValueStore::encodeContent(*tagged));
    EXPECT_EQ(F2KeyValueStore::decodeContent(F2KeyValueStore::encodeContent(*tagged)), tagged);
}

// ---- Mirroring over the gateway: a logged-in user whose preference manager is set up. ----

class KeyValueStoreMirrorTest : public pref_test::PrefGatewayTest {
protected:
    void SetUp() override {
        PrefGatewayTest::SetUp();
        platform::Device::resetForTesting();
    }
    // The store goes first, since it is hooked to the preference manager that the base fixture
    // then tears down.
    void TearDown() override {
        store_.reset();
        F2KeyValueStore::wipeData();
        PrefGatewayTest::TearDown();
        platform::Device::resetForTesting();
    }

    void startStore() {
        ASSERT_NO_FATAL_FAILURE(startPrefs());
        openStore();
    }
    // Separate from startStore so that a test can reopen the store while the preference manager
    // keeps running with what it already holds.
    void openStore() {
        store_ = F2KeyValueStore::create(first_.owner->keyStore());
        store_->hookupTarvoPref(prefs_);
    }

    // The prefix is fixed to iPhone, which is the kind the device has after resetForTesting. The
    // false matches the flag passed to the service in serverContent, so both sides look at the
    // same preference.
    static KXATarvoPrefPreferenceKeyPair mirrorKey(const std::string& context) {
        return {"F2KVS-iPhone." + context, false};
    }
    // The context as the service holds it (none when absent or not decodable).
    std::optional<Value> serverContent(const std::string& context) const {
        auto held = prefService_->preference(kOwner, mirrorKey(context).name, false);
        if (!held) return std::nullopt;
        return F2KeyValueStore::decodeContent(held->value);
    }
    // Polls until the service's copy equals the content. An absent or undecodable copy is an empty
    // optional and equals no content, so it counts as not yet there.
    bool serviceHolds(const std::string& context, const Value& content) {
        return waitFor([&] { return serverContent(context) == content; });
    }
    // This device's mirror write was answered (the manager holds the service's version).
    bool acknowledged(const std::string& context) {
        return syncUntil(first_, [&] {
            auto pref = prefs_->preferenceForKey(mirrorKey(context));
            return pref && pref->version() > 0;
        });
    }
    // A few complete syncs, then every notice already posted to the main thread has run.
    void settle() {
        for (int round = 0; round < 2; ++round) {
            // The count is taken before the sync is asked for, and the wait is for a higher one.
            // Taken afterwards, it could already include this sync, and the wait would then depend
            // on another.
            const auto synched = first_.ear->count("synched");
            prefs_->syncQueues();
            ASSERT_TRUE(waitFor([&] { return first_.ear->count("synched") > synched; }));
        }
        // Shared with the posted block, because the wait can time out and return first. The block
        // would then write to a local that no longer exists.
        auto drained = std::make_shared<std::atomic<bool>>(false);
        platform::dispatch::Queue::main()->async([drained] { *drained = true; });
        ASSERT_TRUE(waitFor([&] { return drained->load(); }));
    }

    std::shared_ptr<F2KeyValueStore> store_;
};

TEST_F(KeyValueStoreMirrorTest, SyncedContextIsMirroredSharedAndReadBackAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(startStore());
    store_->setObject(Value("kept here"), "note", "local");
    store_->setContextToBeServerSynced("chart", true);
    store_->setObject(Value(5), "bars", "chart");
    store_->setObject(Value(platform::Date{1700000000.5}), "since", "chart");
    const Value content = Value::dictionary({{"bars", 5}, {"since", Value(platform::Date{1700000000.5})}});
    ASSERT_TRUE(serviceHolds("chart", content));
    // The mirror is kept under the shared form of the key alone. The same name asked for with this
    // device's id must give nothing, and a context without the sync flag must not reach the
    // service.
    EXPECT_FALSE(prefService_->preference(kOwner, mirrorKey("chart").name, true, prefs_->deviceId()));
    EXPECT_FALSE(prefService_->preference(kOwner, mirrorKey("local").name, false));
    ASSERT_TRUE(acknowledged("chart"));
    // Counted after the write was answered, so that the comparison after reopening shows only what
    // the reopening itself sent.
    const auto writes = prefService_->countRequests("setValueForKey");

    // Over the same file: as it was, already in line with the service (nothing sent, nothing heard).
    auto ear = std::make_shared<KvsEar>();
    store_.reset();
    openStore();
    store_->addObserver(ear, "chart");
    EXPECT_TRUE(store_->contextIsServerSynced("chart"));
    EXPECT_EQ(store_->contextWithName("chart"), content);
    EXPECT_EQ(store_->stringForKey("note", "local"), "kept here");
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(prefService_->countRequests("setValueForKey"), writes);
    EXPECT_TRUE(ear->lines().empty());

    // Without the file: the mirror brings the synced context back, and only it.
    store_.reset();
    F2KeyValueStore::wipeData();
    openStore();
    EXPECT_TRUE(store_->contextIsServerSynced("chart"));
    EXPECT_EQ(store_->contextWithName("chart"), content);
    EXPECT_TRUE(store_->objectForKey("note", "local").isNull());
}

TEST_F(KeyValueStoreMirrorTest, AnotherDevicesVersionIsHeardOnceOnTheMainThreadOwnWritesNever) {
    ASSERT_NO_FATAL_FAILURE(startStore());
    auto ear = std::make_shared<KvsEar>();
    store_->addObserver(ear, "quote");
    store_->setContextToBeServerSynced("quote", true);
    store_->setObject(Value(1), "a", "quote");
    ASSERT_TRUE(serviceHolds("quote", Value::dictionary({{"a", 1}})));
    ASSERT_TRUE(acknowledged("quote"));
    ASSERT_NO_FATAL_FAILURE(settle());
    // One line for one write: turning on the sync flag gives no local notice, and the service's
    // answer to this device's own write gives no update.
    EXPECT_EQ(ear->lines(), std::vector<std::string>{"local:quote"});

    ear->clear();
    const Value theirs = Value::dictionary({{"a", 2}, {"b", "x"}});
    // Writes straight to the service under another device's name, in the same encoding the store
    // uses, as if a second device had mirrored its copy.
    prefService_->setPreference(kOwner, mirrorKey("quote").name, false, {}, F2KeyValueStore::encodeContent(theirs),
                                "Desk");
    ASSERT_TRUE(syncUntil(first_, [&] { return store_->contextWithName("quote") == theirs; }));
    ASSERT_TRUE(waitFor([&] { return !ear->lines().empty(); }));
    // Settling after the first line has arrived gives a repeated notice time to show up, so that
    // the exact comparison below proves there was one update only.
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(ear->lines(), std::vector<std::string>{"updated:quote"});
    EXPECT_TRUE(ear->updatesOnMain());
    ASSERT_TRUE(ear->lastUpdate());
    EXPECT_EQ(ear->lastUpdate()->dictionary(), theirs);

    // This device's next write, on top of theirs: its notices give no update.
    ear->clear();
    store_->setObject(Value(3), "a", "quote");
    // "b" came from the other device and must survive, since setObject changes one key of the
    // merged content: {a: 2, b: x} becomes {a: 3, b: x}.
    const Value ours = Value::dictionary({{"a", 3}, {"b", "x"}});
    ASSERT_TRUE(serviceHolds("quote", ours));
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(ear->lines(), std::vector<std::string>{"local:quote"});
    EXPECT_EQ(store_->contextWithName("quote"), ours);
}

TEST_F(KeyValueStoreMirrorTest, ConflictNoObserverTakesIsForcedOneTakenIsLeftToIt) {
    struct Case {
        const char* context;
        bool observerTakesIt;
    };
    const Case cases[] = {{"layout.untaken", false}, {"layout.taken", true}};
    ASSERT_NO_FATAL_FAILURE(startStore());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        // Each case has its own observer and context, so the first conflict cannot satisfy the
        // second case's wait.
        auto ear = std::make_shared<KvsEar>();
        ear->setTakesConflicts(c.observerTakesIt);
        store_->addObserver(ear, c.context);
        store_->setContextToBeServerSynced(c.context, true);
        store_->setObject(Value(1), "w", c.context);
        ASSERT_TRUE(acknowledged(c.context));
        ASSERT_NO_FATAL_FAILURE(settle());
        // No fetch until this device has written: its next write is made on version 1.
        auto queue = first_.owner->manager()->findOrCreate(kOwner, "preferences");
        queue->paused(true);
        // Pausing may leave a fetch already under way. It has to end before the other device
        // writes, or it could bring in that version and no conflict would arise.
        ASSERT_TRUE(waitFor([&] { return !queue->fetching(); }));

        // Another device wrote before this device's next write, which is made on the version it saw.
        const Value theirs = Value::dictionary({{"w", 9}});
        // Dated a minute back, so the other device's version is plainly older than the write this
        // device makes next.
        const double earlier = platform::Date::now().secondsSince1970 - 60;
        prefService_->setPreference(kOwner, mirrorKey(c.context).name, false, {},
                                    F2KeyValueStore::encodeContent(theirs), "Desk", false, earlier);
        // The content goes from 1 to 9 at the service while this device still holds 1 and now
        // writes 2. The conflict then reports 2 as the current context and 9 as the latest.
        store_->setObject(Value(2), "w", c.context);
        const Value ours = Value::dictionary({{"w", 2}});
        ASSERT_TRUE(waitFor([&] { return ear->lastConflict() != nullptr; }));
        // Fetching resumes once the conflict has been heard; the syncs awaited below need it.
        queue->paused(false);
        EXPECT_EQ(ear->lastConflict()->currentContext()->dictionary(), ours);
        EXPECT_EQ(ear->lastConflict()->latestContext()->dictionary(), theirs);

        if (c.observerTakesIt) {
            // Settling first gives a forced write the time to reach the service. The other
            // device's content must still be there afterwards, with the conflict kept open for the
            // observer to resolve.
            ASSERT_NO_FATAL_FAILURE(settle());
            EXPECT_EQ(serverContent(c.context), theirs);
            EXPECT_NE(prefs_->conflictForKey(mirrorKey(c.context)), nullptr);
        } else {
            ASSERT_TRUE(serviceHolds(c.context, ours));
            // The service may hold the forced content before this device has worked through the
            // answer, so the end of the conflict is awaited on its own.
            ASSERT_TRUE(syncUntil(first_, [&] { return prefs_->conflictForKey(mirrorKey(c.context)) == nullptr; }));
            ASSERT_NO_FATAL_FAILURE(settle());
            EXPECT_EQ(serverContent(c.context), ours);
        }
        // Either way this device keeps its own copy, and hears no update for it.
        EXPECT_EQ(store_->contextWithName(c.context), ours);
        // Searching from position 0 backwards can match at the start alone, so this refuses lines
        // that begin with "updated:".
        for (const auto& line : ear->lines()) EXPECT_NE(line.rfind("updated:", 0), 0u) << line;
    }
}

}  // namespace
