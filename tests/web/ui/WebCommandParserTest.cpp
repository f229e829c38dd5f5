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
}

}  // namespace
