// The key-value store on the device: typed reads, kinds of values, contexts, observers, files.
#include "tests/dataservices/KeyValueStoreTestSupport.h"

namespace kvs_test {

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
    EXPECT_EQ(store_->doubleForKey("d", "typed"), 0.1);
    EXPECT_TRUE(store_->objectForKey("b", "typed").isBool());
    store_->setObject(Value::array({1, "two"}), "a", "typed");
    EXPECT_EQ(store_->arrayForKey("a", "typed"), (Value::Array{1, "two"}));
    EXPECT_FALSE(store_->arrayForKey("b", "typed"));
    EXPECT_FALSE(store_->arrayForKey("a", "no such context"));
}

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
    EXPECT_TRUE(std::isnan(back["nan"].doubleValue()));
    Value withoutNan = back;
    withoutNan.erase("nan");
    Value expected = content;
    expected.erase("nan");
    EXPECT_EQ(withoutNan, expected);

    struct stat info {};
    ASSERT_EQ(::stat(F2KeyValueStore::databasePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    std::ifstream in(F2KeyValueStore::databasePath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
    EXPECT_EQ(bytes.find("lookAlike"), std::string::npos);
    EXPECT_EQ(std::filesystem::path(F2KeyValueStore::databasePath()).filename(), "KeyValueStore.sqlite");
}

TEST_F(KeyValueStoreTest, ContextsUpdateDefaultsSyncFlagsAndRemoval) {
    // A missing context reads as an empty one (contextWithName makes it; a stored empty context and
    // none read alike through the store).
    EXPECT_EQ(store_->contextWithName("fresh"), Value::dictionary());
    EXPECT_FALSE(store_->contextIsServerSynced("fresh"));
    EXPECT_FALSE(store_->contextIsServerSynced("never made"));

    store_->updateContext("chart", Value::dictionary({{"a", 1}, {"b", 2}}));
    store_->updateContext("chart", Value::dictionary({{"b", 3}}));
    store_->setDefault(Value(9), "b", "chart");
    store_->setDefault(Value(5), "c", "chart");
    EXPECT_EQ(store_->contextWithName("chart"), Value::dictionary({{"b", 3}, {"c", 5}}));
    EXPECT_THROW(store_->updateContext("chart", Value::array({})), KXInvalidArgumentException);

    store_->setContextToBeServerSynced("chart", true);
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
    store_->removeContext("never made");
    restart();
    EXPECT_TRUE(store_->objectForKey("b", "chart").isNull());
    EXPECT_TRUE(store_->contextIsServerSynced("made by flag"));
}

TEST_F(KeyValueStoreTest, LocalWritesTellTheContextsObserversOnly) {
    auto ear = std::make_shared<KvsEar>();
    auto other = std::make_shared<KvsEar>();
    store_->addObserver(ear, "quote");
    store_->addObserver(ear, "quote");
    store_->addObserver(other, "news");
    {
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

    store_->removeObserver(ear);
    store_->setBool(true, "b", "quote");
    EXPECT_EQ(ear->lines().size(), 4u);
}

TEST_F(KeyValueStoreTest, HostileContextNamesStayValuesOfTheirOwn) {
    const std::vector<std::string> names = {
        "'; DROP TABLE KeyValueContext; --", "../x", "../../KeyValueStore.sqlite", std::string("a\0b", 3), "a", "",
        "F2KVS-iPhone.x", std::string(4096, 'n'),
    };
    for (std::size_t i = 0; i < names.size(); ++i) store_->setInteger(static_cast<std::int32_t>(i), "k", names[i]);
    restart();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store_->integerForKey("k", names[i], -1), static_cast<std::int32_t>(i));
    }
    const auto folder = std::filesystem::path(F2KeyValueStore::databasePath()).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        EXPECT_TRUE(file.rfind("KeyValueStore.sqlite", 0) == 0 || file.rfind("TarvoKeyStore", 0) == 0) << file;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "x"));
}

TEST_F(KeyValueStoreTest, WipeClosesEveryOpenStoreAndLeavesNoFile) {
    store_->setInteger(1, "k", "c");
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
    F2KeyValueStore::wipeData();
    EXPECT_FALSE(store_->isOpen());
    EXPECT_FALSE(std::filesystem::exists(F2KeyValueStore::databasePath()));
    restart();
    EXPECT_TRUE(store_->objectForKey("k", "c").isNull());
}

TEST_F(KeyValueStoreTest, AFileUnderAnotherKeyIsReplacedNotRead) {
    store_->setInteger(7, "k", "c");
    store_.reset();
    auto otherUser = Tarvo::Key::Store::create(kKvsTestOwner + 1);
    ASSERT_TRUE(otherUser->unlock());
    auto other = F2KeyValueStore::create(otherUser);
    EXPECT_TRUE(other->objectForKey("k", "c").isNull());
    other->setInteger(8, "k", "c");
    other.reset();
    EXPECT_NE(logText().find("KeyValueStore.sqlite does not open under its key; made anew"), std::string::npos);
}

TEST_F(KeyValueStoreTest, MirrorNamesFollowTheDeviceKind) {
    EXPECT_EQ(store_->deviceKind(), "iPhone");
    EXPECT_EQ(store_->mirrorPreferenceName("chart.settings"), "F2KVS-iPhone.chart.settings");
    store_.reset();
    platform::Device::current().setIdiom(platform::Device::Idiom::Pad);
    store_ = F2KeyValueStore::create(keyStore_);
    EXPECT_EQ(store_->mirrorPreferenceName("x"), "F2KVS-iPad.x");
}

}  // namespace kvs_test
