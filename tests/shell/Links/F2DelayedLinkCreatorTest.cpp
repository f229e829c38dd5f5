/*
 * Checks two ways of turning braced commands in HTML into links. The delayed way first writes
 * inert anchors with numbered ids and later, by timer or direct call, hands a delegate the URLs of
 * those the command manager can parse; the in-place way writes the links straight into the text.
 * The one registered parser takes DES, so GP serves as the command that stays dead. The clock is
 * virtual, and delays pass by advancing the main run loop.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/Links/F2DelayedLinkCreator.h"
#include "src/shell/Links/F2LinkParser.h"
#include "src/shell/Links/KXLinkParsing.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

class DesParser : public F2CommandParser {
public:
    DesParser() : F2CommandParser({}, {"DES"}) {}
    bool canParseCommand(const F2Command& command) override { return command.hasMnemonic("DES"); }
};

class Page : public F2DelayedLinkCreatorDelegate {
public:
    void setValidLinks(const std::map<std::string, std::string>& links, const std::string& rootId) override {
        // Maps are appended, so a second delivery would show in the size of calls, while root
        // keeps just the latest prefix.
        calls.push_back(links);
        root = rootId;
    }
    std::vector<std::map<std::string, std::string>> calls;
    std::string root;
};

class DelayedLinks : public testing::Test {
protected:
    void SetUp() override { platform::Clock::useVirtual(platform::Date{1700000000}); }
    void TearDown() override {
        // Clears the loop while the virtual clock its timers were set under is still in force;
        // both are process-wide.
        platform::RunLoop::main().resetForTesting();
        platform::Clock::useReal();
    }
    // The lambda runs for each test object, so every test has its own manager with the parser
    // registered before SetUp.
    std::shared_ptr<F2CommandManager> manager = [] {
        auto m = F2CommandManager::create({});
        m->registerParser(std::make_shared<DesParser>());
        return m;
    }();
    std::shared_ptr<Page> page = std::make_shared<Page>();
};

TEST_F(DelayedLinks, AnchorsAreInertUntilTheTimerTellsWhichAreLive) {
    std::string html;
    auto creator = F2LinkParser::create(manager)->createDelayedLinkifierForString("<p>{GP} é {IBM US Equity DES<GO>}</p>",
                                                                                   "link_", html);
    // GP gets an anchor too, as this step does not tell live commands from dead ones. Ids are the
    // given prefix plus a running number from 0.
    EXPECT_EQ(html, "<p>{<a id=\"link_0\" class=\"plain\">GP</a>} é "
                    "{<a id=\"link_1\" class=\"plain\">IBM US Equity DES<GO></a>}</p>");
    creator->setDelegate(page);
    creator->performAfterDelay(1.5);
    std::weak_ptr<F2DelayedLinkCreator> weak = creator;
    creator.reset();  // the timer holds it until it fires
    platform::RunLoop::main().advance(1.4);
    EXPECT_TRUE(page->calls.empty());
    platform::RunLoop::main().advance(0.2);
    ASSERT_EQ(page->calls.size(), 1u);
    // The key is the bare number and the prefix comes separately: "link_" and "1" together name
    // the anchor link_1. GP, number 0, is left out. In the URL a space becomes %20 and the angle
    // brackets of <GO> become %3C and %3E.
    EXPECT_EQ(page->calls[0], (std::map<std::string, std::string>{{"1", "kxa://IBM%20US%20Equity%20DES%3CGO%3E"}}));
    EXPECT_EQ(page->root, "link_");
    // Once fired, the timer lets go of the creator, so nothing holds it any longer.
    EXPECT_TRUE(weak.expired());
}

TEST_F(DelayedLinks, PerformsOnceAndCancelLeavesItUnperformed) {
    std::string html;
    auto creator = F2LinkParser::create(manager)->createDelayedLinkifierForString("{DES}", "r", html);
    creator->setDelegate(page);
    creator->performAfterDelay(1);
    creator->cancelPerform();
    platform::RunLoop::main().advance(2);
    EXPECT_FALSE(creator->performed());
    EXPECT_TRUE(page->calls.empty());
    // A cancelled creator can still be performed by hand. After that the second call and the new
    // timer add nothing, which leaves one delivery.
    creator->perform();
    creator->perform();
    creator->performAfterDelay(1);
    platform::RunLoop::main().advance(2);
    EXPECT_EQ(page->calls.size(), 1u);
    EXPECT_TRUE(creator->performed());
    // Braces and <GO> are taken off before the command is returned.
    EXPECT_EQ(creator->parasableCommnadFromString("{DES<GO>}"), std::optional<std::string>("DES"));
    EXPECT_EQ(creator->parasableCommnadFromString("GP"), std::nullopt);
}

TEST_F(DelayedLinks, InPlaceRewritingWrapsOnlyParseableCommands) {
    const std::string text = "<p>{des} {GP} { DES} {DES}&amp;{DES}</p>";
    EXPECT_EQ(KXLinkParsing::parseKXLinksWithCommandSystem(text, manager),
              "<p>{<a href=\"kxacmd://DES\">des</a>} {GP} { DES} {<a href=\"kxacmd://DES\">DES</a>}&amp;"
              "{<a href=\"kxacmd://DES\">DES</a>}</p>");
    // Without a manager no command counts as parseable, and the text comes back unchanged.
    EXPECT_EQ(KXLinkParsing::parseKXLinks(text), text);
    EXPECT_EQ(KXLinkParsing::parseKXLinksWithCommandSystem("{IBM US Equity DES}", manager),
              "{<a href=\"kxacmd://IBM%20US%20EQUITY%20DES\">IBM US Equity DES</a>}");
}

}  // namespace
