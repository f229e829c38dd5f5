#include <gtest/gtest.h>

#include "src/shell/core/Commands/F2Command.h"
#include "src/web/ui/Web/F2WebCommandParser.h"

namespace {

TEST(WebCommandParserTest, WebCommandsAndAliases) {
    F2WebCommandParser parser{std::weak_ptr<F2UserContext>()};
    parser.addAlias("WDEMO", "appt", std::string("index.html"), std::nullopt);
    parser.addAlias("Empty", "", std::nullopt, std::nullopt);
    struct Case {
        const char* text;
        bool parses;
    };
    for (const Case& c : {Case{"WEB packagename:74657374", true}, Case{"web PACKAGENAME:74657374 filename:61", true},
                          Case{"WEB packagename:", false}, Case{"WEB", false}, Case{"wdemo", true}, Case{"WDEMO 1 2", true},
                          Case{"EMPTY", false}, Case{"NEWS", false}}) {
        SCOPED_TRACE(c.text);
        const auto command = F2Command::commandWithString(c.text);
        ASSERT_TRUE(command);
        EXPECT_EQ(parser.canParseCommand(*command), c.parses) << command->description();
    }
    // An alias is kept under its lower-case text; a later one of the same text replaces it.
    const F2WebParserAlias* demo = parser.alias("wDemo");
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->packageName, "appt");
    EXPECT_EQ(demo->filename, "index.html");
    EXPECT_FALSE(demo->data);
    parser.addAlias("wdemo", "other", std::nullopt, std::string("{}"));
    demo = parser.alias("WDEMO");
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->packageName, "other");
    EXPECT_FALSE(demo->filename);
    EXPECT_EQ(demo->data, "{}");
    EXPECT_FALSE(parser.alias("nope"));
}

}  // namespace
