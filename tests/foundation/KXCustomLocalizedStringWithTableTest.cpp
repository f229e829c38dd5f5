#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/Locale.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "tests/foundation/TempHomeTestSupport.h"

using platform::Value;

namespace {

class KXCustomLocalizedStringWithTableTest : public foundation_test::TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        std::filesystem::create_directories(bundle() / "en.lproj");
        platform::PropertyList::writeFile(bundle() / "en.lproj" / "Localizable.strings",
                                          Value::dictionary({{"greeting", "Hello"}, {"%d items", "%d things"}}));
        foundation_test::writeText(bundle() / "en.lproj" / "Other.strings", "/* a text table */\n\"save\" = \"Save now\";\n");
        foundation_test::writeText(bundle() / "de.lproj" / "Localizable.strings", "\"greeting\" = \"Hallo\";\n");
        platform::Bundle::setMain(bundle());
    }
};

TEST_F(KXCustomLocalizedStringWithTableTest, TheEnglishTextOrTheKeyItself) {
    const struct {
        const char* key;
        const char* table;
        const char* expected;
    } cases[] = {
        {"greeting", "", "Hello"},              // no table: "Localizable", and English although the device is German
        {"greeting", "Localizable", "Hello"},
        {"%d items", "", "%d things"},
        {"absent key", "", "absent key"},
        {"save", "Other", "Save now"},          // the text form of a table
        {"greeting", "Other", "greeting"},
        {"greeting", "NoSuchTable", "greeting"},
        {"greeting", "../Localizable", "greeting"},
    };
    platform::text::Locale::setCurrent(platform::text::Locale("de_DE"));
    platform::UserDefaults::standard().set("AppleLanguages", Value::array({"de"}));
    for (const auto& c : cases) {
        EXPECT_EQ(KXCustomLocalizedStringWithTable(c.key, c.table, "comment"), c.expected) << c.key << " in " << c.table;
    }
    platform::text::Locale::setCurrent(std::nullopt);
}

TEST_F(KXCustomLocalizedStringWithTableTest, LookupsFromManyThreads) {
    std::vector<std::thread> threads;
    std::vector<std::string> got(8);
    for (std::size_t i = 0; i < got.size(); ++i) {
        threads.emplace_back([&got, i] { got[i] = KXCustomLocalizedStringWithTable("save", "Other"); });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& text : got) EXPECT_EQ(text, "Save now");
}

TEST_F(KXCustomLocalizedStringWithTableTest, TheApplicationsOwnTableReads) {
    platform::Bundle::setMain(foundation_test::realResources());
    EXPECT_EQ(KXCustomLocalizedStringWithTable("Empty reply"), "Empty reply");
    EXPECT_EQ(KXCustomLocalizedStringWithTable("%d weeks ago", {}, "2+ weeks ago label"), "%d weeks ago");
    EXPECT_EQ(KXCustomLocalizedStringWithTable("UnableToLaunchApplicationTitleKey"), "Unable to Launch");
}

}  // namespace
