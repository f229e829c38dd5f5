/*
 * Checks how a configuration is put together from a default and an override, first on values in
 * memory and then on property list files. The merge tests call the dictionary and array functions
 * directly. The file tests point the main bundle at a temporary directory, write "name.plist" and
 * "name.local.plist" there and ask for the configuration by name. Files that are missing or
 * unusable must give null or an empty dictionary and not an error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"
#include "src/foundation/kxlib/F2Config.h"
#include "testing/support/TempDir.h"

using platform::Value;

// For a key on both sides the kinds decide. Dictionaries are merged in turn, arrays are joined
// without repeats, and numbers and strings take the override. If the kinds differ, the key
// disappears from the result altogether.
TEST(F2ConfigTest, MergeTable) {
    struct Case {
        const char* name;
        Value base;
        Value override;
        Value expected;
    };
    // In the first case "y" is in both lists and stays once, giving x, y, z. In "sub" the
    // untouched p keeps 1 while q goes from 2 to 3.
    const Case cases[] = {
        {"example",
         Value::dictionary({{"a", 1}, {"list", Value::array({"x", "y"})}, {"sub", Value::dictionary({{"p", 1}, {"q", 2}})}}),
         Value::dictionary({{"b", 2}, {"list", Value::array({"y", "z"})}, {"sub", Value::dictionary({{"q", 3}})}}),
         Value::dictionary({{"a", 1},
                            {"b", 2},
                            {"list", Value::array({"x", "y", "z"})},
                            {"sub", Value::dictionary({{"p", 1}, {"q", 3}})}})},
        {"bool over number drops the key", Value::dictionary({{"flag", true}, {"keep", 1}}),
         Value::dictionary({{"flag", 1}}), Value::dictionary({{"keep", 1}})},
        {"array over dictionary drops the key", Value::dictionary({{"k", Value::array({1})}}),
         Value::dictionary({{"k", Value::dictionary({{"a", 1}})}}), Value::dictionary()},
        {"a real over an integer is a number over a number", Value::dictionary({{"n", 1}}),
         Value::dictionary({{"n", 2.5}}), Value::dictionary({{"n", 2.5}})},
        {"strings take the override", Value::dictionary({{"s", "old"}}), Value::dictionary({{"s", "new"}}),
         Value::dictionary({{"s", "new"}})},
        {"two nulls", Value(), Value(), Value::dictionary()},
        {"null base", Value(), Value::dictionary({{"a", 1}}), Value::dictionary({{"a", 1}})},
        {"null override", Value::dictionary({{"a", 1}}), Value(), Value::dictionary({{"a", 1}})},
        {"deep type clash drops only the inner key",
         Value::dictionary({{"sub", Value::dictionary({{"x", "text"}, {"y", 1}})}}),
         Value::dictionary({{"sub", Value::dictionary({{"x", false}})}}),
         Value::dictionary({{"sub", Value::dictionary({{"y", 1}})}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(F2Config::mergeDictionary(c.base, c.override), c.expected) << c.name;
    }
}

TEST(F2ConfigTest, MergeArrayKeepsFirstAppearanceAndCollapsesDuplicates) {
    // The second "a" is dropped within the base itself. From the override "c" is new, "b" is known
    // and the last "c" repeats, which leaves a, b, c.
    const Value::Array merged = F2Config::mergeArray({"a", "b", "a"}, {"c", "b", "c"});
    EXPECT_EQ(Value(merged), Value::array({"a", "b", "c"}));
    // Numbers are equal by value whatever their kind; a bool is no number.
    const Value::Array numbers = F2Config::mergeArray({Value(1), Value(2.5)}, {Value(1.0), Value(2), Value(true)});
    // 1.0 equals the 1 already there and is dropped, so the integer stays. 2 is new beside 2.5,
    // and true is kept because it does not count as 1.
    EXPECT_EQ(Value(numbers), Value::array({Value(1), Value(2.5), Value(2), Value(true)}));
}

// Makes a temporary directory the main bundle for one test, so the configuration lookup finds just
// what the test writes.
class F2ConfigBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path has to be saved before setMain() replaces it. TearDown() puts it back while
        // dir_ still exists, as members are destroyed only afterwards.
        previousMain_ = platform::Bundle::main().path();
        platform::Bundle::setMain(dir_.path());
    }
    void TearDown() override { platform::Bundle::setMain(previousMain_); }
    void write(const char* file, const Value& value) { platform::PropertyList::writeFile(dir_.path() / file, value); }

    testing_support::TempDir dir_;
    std::filesystem::path previousMain_;
};

TEST_F(F2ConfigBundleTest, DefaultAndLocalFilesMergeAndEitherMayBeMissing) {
    EXPECT_TRUE(F2Config::dictionaryForDefaultConfigWithName("absent").isNull());
    // The default lookup answers null for a missing file, while the merged one turns two missing
    // files into an empty dictionary.
    EXPECT_EQ(F2Config::dictionaryForMergedConfigWithName("absent"), Value::dictionary());

    write("onlylocal.local.plist", Value::dictionary({{"a", 1}}));
    EXPECT_EQ(F2Config::dictionaryForMergedConfigWithName("onlylocal"), Value::dictionary({{"a", 1}}));

    write("both.plist", Value::dictionary({{"a", 1}, {"b", Value::dictionary({{"x", "1"}, {"y", "2"}})}}));
    // The local file names only y, so x and a come from the default file.
    write("both.local.plist", Value::dictionary({{"b", Value::dictionary({{"y", "local"}})}}));
    EXPECT_EQ(F2Config::dictionaryForMergedConfigWithName("both"),
              Value::dictionary({{"a", 1}, {"b", Value::dictionary({{"x", "1"}, {"y", "local"}})}}));

    // The file itself is a valid property list, so only the kind of its root can be the reason for
    // the null.
    write("list.plist", Value::array({1, 2}));
    EXPECT_TRUE(F2Config::dictionaryForDefaultConfigWithName("list").isNull()) << "a root that is no dictionary";
    // The stream is a temporary and closes at the end of this statement, so the cut-off text is on
    // disk before it is read.
    std::ofstream(dir_.path() / "broken.plist") << "<plist><dict><key>";
    EXPECT_TRUE(F2Config::dictionaryForDefaultConfigWithName("broken").isNull());
    EXPECT_TRUE(F2Config::dictionaryForDefaultConfigWithName("../escape").isNull());
}
