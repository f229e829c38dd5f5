// The home configuration's data form: the removed-widget history, the stored JSON text and the
// save and load through the signed-in user's key-value store.
#include <memory>
#include <string>

#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/home/Configuration/F2JsonWidgetSerializer.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

using platform::Value;

constexpr const char* kKey = "kF2AppNameHomeWidgetConfiguration";
constexpr const char* kContext = "F2KeyValueStoreContextHome";

std::shared_ptr<F2WidgetData> widget(int n) {
    return F2WidgetData::dataWithApp("App" + std::to_string(n), "Key", 1, std::nullopt);
}

std::shared_ptr<F2WidgetPrototype> prototype(int n) {
    return F2WidgetPrototype::prototypeWithData(widget(n), "Title " + std::to_string(n), std::nullopt);
}

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(WidgetHistoryTest, AddsToTheFrontOnceKeepsFifteenAndRemovesTheFirstMatch) {
    auto history = F2WidgetConfigurationHistory::create();
    for (int n = 1; n <= 16; ++n) history->addPreviousWidgetPrototype(prototype(n));
    ASSERT_EQ(history->widgetsCount(), 15u);
    EXPECT_TRUE(history->previousWidgets().front()->data()->isEqual(widget(16)));
    EXPECT_TRUE(history->previousWidgets().back()->data()->isEqual(widget(2)));

    // A known widget keeps its place.
    history->addPreviousWidgetData(widget(10), "again", std::nullopt);
    EXPECT_EQ(history->widgetsCount(), 15u);
    EXPECT_TRUE(history->previousWidgets().front()->data()->isEqual(widget(16)));

    history->removePreviousWidget(widget(16));
    EXPECT_TRUE(history->previousWidgets().front()->data()->isEqual(widget(15)));
    history->removePreviousWidget(widget(99));
    EXPECT_EQ(history->widgetsCount(), 14u);

    F2WidgetConfigurationHistory::Prototypes twenty;
    for (int n = 1; n <= 20; ++n) twenty.push_back(prototype(n));
    history->setPreviousWidgets(twenty);
    EXPECT_EQ(history->widgetsCount(), 15u);
    EXPECT_TRUE(F2WidgetConfigurationHistory::initWithCoder(history->encodeWithCoder())->isEqual(history.get()));
}

TEST(WidgetSerializerTest, WritesTheStoredMembersAndReadsThemBack) {
    auto empty = F2WidgetConfigurationData::create();
    empty->setWidgetsData(F2WidgetConfigurationData::WidgetsData{});
    empty->setBannerEnabled(true);
    EXPECT_EQ(platform::JsonSerialization::parse(F2JsonWidgetSerializer::serialize(*empty)),
              Value::dictionary({{"widgetData", Value::array()}, {"widgetHistory", Value::array()}, {"bannerEnabled", true}}));

    auto full = F2WidgetConfigurationData::create();
    full->setWidgetsData(F2WidgetConfigurationData::WidgetsData{widget(1), widget(2)});
    full->setBannerWidget(widget(3));
    full->widgetsHistory()->addPreviousWidgetPrototype(prototype(4));
    const std::string text = F2JsonWidgetSerializer::serialize(*full);
    EXPECT_EQ(text.find_first_of("\n\t"), std::string::npos) << text;
    EXPECT_EQ(text.find(": "), std::string::npos) << text;
    const auto read = F2JsonWidgetSerializer::deserialize(text);
    EXPECT_TRUE(read->isEqual(full));
    EXPECT_TRUE(read->isValid());
    // The archived form holds the same configuration.
    EXPECT_TRUE(F2WidgetConfigurationData::initWithCoder(full->encodeWithCoder())->isEqual(full));
}

TEST(WidgetSerializerTest, ReadsMissingMembersAsEmptyAndRefusesOtherShapes) {
    std::string history = "[";
    for (int n = 1; n <= 20; ++n) history += (n > 1 ? "," : "") + platform::JsonSerialization::write(prototype(n)->asDictionary());
    history += "]";
    const auto read = F2JsonWidgetSerializer::deserialize(R"({"widgetData":[{"F2AppName":"A"}],"widgetHistory":)" + history + "}");
    EXPECT_EQ(read->widgetsHistory()->widgetsCount(), 15u);
    EXPECT_EQ(read->widgetsData()->front()->version(), 0);
    ASSERT_TRUE(read->bannerWidget());
    EXPECT_FALSE(read->bannerWidget()->app());
    EXPECT_FALSE(read->bannerEnabled());
    EXPECT_TRUE(read->isValid());

    for (const char* text : {"not json at all", "[1,2]", R"({"widgetData":{}})", R"({"widgetData":[1]})",
                             R"({"widgetHistory":"x"})", R"({"widgetHistory":[[]]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(F2JsonWidgetSerializer::deserialize(text), std::runtime_error);
    }
}

TEST(WidgetConfigurationDataTest, EqualityTreatsAbsentFieldsAsEqualAndValidityNeedsABanner) {
    auto a = F2WidgetConfigurationData::create();
    auto b = F2WidgetConfigurationData::create();
    EXPECT_TRUE(a->isEqual(b));
    EXPECT_TRUE(a->isEqual(a));
    EXPECT_FALSE(a->isValid());
    a->setWidgetsData(F2WidgetConfigurationData::WidgetsData{widget(1)});
    EXPECT_FALSE(a->isEqual(b));
    b->setWidgetsData(F2WidgetConfigurationData::WidgetsData{widget(1)});
    EXPECT_TRUE(a->isEqual(b));
    a->setBannerWidget(widget(2));
    EXPECT_FALSE(a->isEqual(b));
    EXPECT_TRUE(a->isValid());
    b->setBannerWidget(widget(2));
    b->setBannerEnabled(true);
    EXPECT_FALSE(a->isEqual(b));
    a->setBannerEnabled(true);
    b->widgetsHistory()->addPreviousWidgetPrototype(prototype(5));
    EXPECT_FALSE(a->isEqual(b));
}

class WidgetConfigurationStoreTest : public datacore_test::DataCoreTest {
protected:
    void SetUp() override {
        DataCoreTest::SetUp();
        keyStore_ = Tarvo::Key::Store::create(4242);
        ASSERT_TRUE(keyStore_->unlock());
        store_ = F2KeyValueStore::create(keyStore_);
    }
    void TearDown() override {
        store_.reset();
        F2KeyValueStore::wipeData();
        DataCoreTest::TearDown();
    }
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<F2KeyValueStore> store_;
};

TEST_F(WidgetConfigurationStoreTest, SavesOnlyChangesUnlessForcedAndMarksTheContextSynced) {
    auto configuration = F2WidgetConfigurationData::create();
    configuration->setWidgetsData(F2WidgetConfigurationData::WidgetsData{widget(1)});
    configuration->setBannerWidget(widget(2));
    EXPECT_FALSE(store_->contextIsServerSynced(kContext));

    F2WidgetConfigurationData::saveConfiguration(configuration, *store_, kKey, kContext, false);
    EXPECT_TRUE(store_->contextIsServerSynced(kContext));
    const auto stored = F2WidgetConfigurationData::configurationFromKeyValueStore(*store_, kKey, kContext);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isEqual(configuration));

    F2WidgetConfigurationData::saveConfiguration(configuration, *store_, kKey, kContext, false);
    EXPECT_EQ(occurrences(logText(), "Saved home screen configuration!"), 1);
    F2WidgetConfigurationData::saveConfiguration(configuration, *store_, kKey, kContext, true);
    EXPECT_EQ(occurrences(logText(), "Saved home screen configuration!"), 2);
}

TEST_F(WidgetConfigurationStoreTest, AConfigurationWithoutBannerIsWrittenOnEverySaveAndLoggedAsInvalid) {
    auto configuration = F2WidgetConfigurationData::create();
    configuration->setWidgetsData(F2WidgetConfigurationData::WidgetsData{widget(1)});
    configuration->setBannerEnabled(true);
    F2WidgetConfigurationData::saveConfiguration(configuration, *store_, kKey, kContext, false);
    F2WidgetConfigurationData::saveConfiguration(configuration, *store_, kKey, kContext, false);
    // Stored without a banner, it reads back with an empty banner: a different configuration.
    EXPECT_EQ(occurrences(logText(), "Trying to save invalid widget configuration data!"), 2);
    EXPECT_EQ(occurrences(logText(), "Saved home screen configuration!"), 2);

    // Read back and saved again unchanged, it is not rewritten.
    const auto stored = F2WidgetConfigurationData::configurationFromKeyValueStore(*store_, kKey, kContext);
    ASSERT_TRUE(stored);
    F2WidgetConfigurationData::saveConfiguration(stored, *store_, kKey, kContext, false);
    EXPECT_EQ(occurrences(logText(), "Saved home screen configuration!"), 2);
}

TEST_F(WidgetConfigurationStoreTest, StoredValuesThatAreNoConfigurationReadAsNone) {
    struct Case {
        const char* what;
        Value stored;
        bool logged;
    };
    const Case cases[] = {
        {"nothing", Value(), false},
        {"empty text", Value(""), false},
        {"number", Value(12), false},
        {"text that is not JSON", Value("{widgetData: broken"), true},
        {"JSON of another shape", Value(R"({"widgetData":"x"})"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = logText();
        store_->setObject(c.stored, kKey, kContext);
        EXPECT_FALSE(F2WidgetConfigurationData::configurationFromKeyValueStore(*store_, kKey, kContext));
        const bool logged = occurrences(logText(), "Failed to load widget configuration with exception:") >
                            occurrences(before, "Failed to load widget configuration with exception:");
        EXPECT_EQ(logged, c.logged);
    }
}

}  // namespace
