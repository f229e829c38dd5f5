/*
 * Checks the way from a typed command to a web page. F2Command turns the text into a command,
 * F2WebCommandParser decides whether it can serve it, as WEB with a hex package name or through an
 * alias, and a segue then puts the page on an app stack. Two tests build a parser directly; the
 * other finds its parsers through the command system, which the setup of F2WebApp fills.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/web/ui/TarvoWeb/TarvoWebView.h"
#include "src/web/ui/Web/F2WebApp.h"
#include "src/web/ui/Web/F2WebCommandParser.h"
#include "src/web/ui/Web/F2WebRootViewController.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;

namespace {

TEST(WebCommandParserTest, WebCommandsAndAliases) {
    // Parsing and alias lookup have to work without a user context, hence the empty weak pointer.
    F2WebCommandParser parser{std::weak_ptr<F2UserContext>()};
    parser.addAlias("WDEMO", "appt", std::string("index.html"), std::nullopt);
    // This alias exists but names no package, so EMPTY below is refused just like NEWS, which has
    // no alias.
    parser.addAlias("Empty", "", std::nullopt, std::nullopt);
    struct Case {
        const char* text;
        bool parses;
    };
    // Keywords match in either case, WEB needs a value after packagename, and words after an
    // alias, as in "WDEMO 1 2", do not stop it from matching.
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
    // Looked up again, since the earlier pointer was taken before the entry was replaced.
    demo = parser.alias("WDEMO");
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->packageName, "other");
    // The replacement is whole: the old filename is not carried over into the new entry.
    EXPECT_FALSE(demo->filename);
    EXPECT_EQ(demo->data, "{}");
    EXPECT_FALSE(parser.alias("nope"));
}

}  // namespace

namespace {

// Writes each byte as two lower-case hex digits, high half first, so "no" becomes "6e6f". The loop
// variable is unsigned because a negative char would index before the digits.
std::string webCommandHex(const std::string& text) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

// Each web app registers a parser of its own with its aliases.
TEST(WebCommandParserTest, EachWebAppRegistersItsOwnParser) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    const auto context = F2UserContext::create({});
    for (const char* name : {"eco", "appt"}) {
        auto app = F2WebApp::create(context, name);
        ASSERT_TRUE(app) << name;
        context->appRegistry()->registerApp(app);
        app->setup();
    }
    const auto& manager = *context->commandSystem();
    // The command system picks the parser by asking for a command, so each app is found here
    // through its own alias.
    const auto eco = std::dynamic_pointer_cast<F2WebCommandParser>(manager.parserForCommand(*F2Command::commandWithString("ECOW")));
    const auto appt = std::dynamic_pointer_cast<F2WebCommandParser>(manager.parserForCommand(*F2Command::commandWithString("WDEMO")));
    ASSERT_TRUE(eco && appt);
    EXPECT_NE(eco, appt);
    EXPECT_FALSE(eco->alias("wdemo"));
    EXPECT_FALSE(appt->alias("ecow"));
}

// "WEB" naming a package that has no folder opens its page all the same, which says so.
TEST(WebCommandParserTest, AWebCommandForAMissingPackageOpensThePageThatSaysSo) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    const auto context = F2UserContext::create({});
    F2WebCommandParser parser{context};
    const auto segue = parser.segueForCommand(F2Command::commandWithString("WEB packagename:" + webCommandHex("no such")));
    ASSERT_TRUE(segue);
    EXPECT_EQ(segue->defaultApp(), "no such");
    // The test registered no such app: asking for the segue is what put it into the registry.
    const auto app = std::dynamic_pointer_cast<F2WebApp>(context->appRegistry()->appWithName("no such"));
    ASSERT_TRUE(app);
    EXPECT_FALSE(app->package());
    EXPECT_FALSE(app->isEnabled());
    auto stack = app->appStack();
    // The segue needs its stack and context before it runs; perform() returns a callable that is
    // then handed the segue itself.
    segue->setAppStack(stack);
    segue->setUserContext(context);
    segue->perform()(*segue);
    const auto screen = std::dynamic_pointer_cast<F2WebRootViewController>(stack->topViewControllerForContext(0));
    ASSERT_TRUE(screen);
    harness.show(screen);
    ASSERT_TRUE(screen->tarvoWebView() && screen->tarvoWebView()->messageLabel());
    // The message shows the package name with each word capitalised: "no such" becomes "No Such".
    EXPECT_EQ(screen->tarvoWebView()->messageLabel()->text(), "Unable to load, No Such is missing or not supported.");
    // An empty name still gives nothing.
    EXPECT_FALSE(parser.segueForCommand(F2Command::commandWithString("WEB packagename:2")));
}

}  // namespace
