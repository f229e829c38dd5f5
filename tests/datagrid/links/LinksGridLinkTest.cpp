// Grid links: parsing of the four kinds and their names, and opening each kind from a screen on
// an app stack (commands through the user's command system, views and URLs through the markets
// and link-support apps found in the interface manager, which the tests fill with fakes).

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "src/datagrid/links/F2GridLink.h"
#include "src/datagrid/links/F2LinkSupportInterface.h"
#include "src/datagrid/links/F2MarketsInterface.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/core/Commands/F2Command.h"
#include "platform/ui/Button.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace {

// Takes every command and records its text; its segue does nothing.
class RecordingParser : public F2CommandParser {
public:
    // The context comes in as a weak pointer and goes straight to the base, so this class adds no
    // owning reference to the context whose command system it is registered with.
    explicit RecordingParser(std::weak_ptr<F2UserContext> context) : F2CommandParser(std::move(context)) {}
    // Accepting everything lets the tests use any text, such as "ABC US Equity Q", with no real
    // parser for it.
    bool canParseCommand(const F2Command&) override { return true; }
    // The text is recorded when the segue is requested, not when it is performed, so a command
    // counts as run as soon as it reaches this parser.
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override {
        commands.push_back(command->originalText());
        auto segue = F2Segue::segueWithApp("Markets");
        segue->setPerform([](F2Segue&) {});
        return segue;
    }
    std::vector<std::string> commands;
};

// The arguments of one call to the markets interface. For "view:MONITOR 12345;My monitor" they are
// the title "My monitor", the key "MONITOR 12345" and the id 144.
struct OpenedView {
    std::string title, viewKey;
    int appId;
};

class FakeMarkets : public F2MarketsInterface {
public:
    std::shared_ptr<platform::ui::ViewController> marketsViewController(const std::string& title, const std::string& viewKey,
                                                                        int appId,
                                                                        const std::shared_ptr<F2UserContext>& context) override {
        opened.push_back({title, viewKey, appId});
        // A real view controller is returned and kept, so the test can compare it by pointer with
        // the top of the stack after the push.
        last = std::make_shared<F2ViewController>(context);
        return last;
    }
    std::vector<OpenedView> opened;
    std::shared_ptr<F2ViewController> last;
};

// Unlike the parser above, this fake records when a segue is performed, so a link that only asked
// for its segue would leave nothing here. The "web " or "tel " prefix tells which of the two
// methods was called.
class FakeLinkSupport : public F2LinkSupportInterface {
public:
    std::shared_ptr<F2Segue> segueWithHttpUrl(const platform::Url& url) override { return segue("web " + url.string()); }
    std::shared_ptr<F2Segue> segueWithTelephoneUrl(const platform::Url& url) override { return segue("tel " + url.string()); }
    std::vector<std::string> performed;

private:
    std::shared_ptr<F2Segue> segue(std::string what) {
        auto segue = F2Segue::segueWithApp("Markets");
        // The block holds a plain pointer to this fake, so the segue must be performed while the
        // fake is alive; the fixture's support_ member sees to that. The text is captured by value
        // because the parameter is gone by then.
        segue->setPerform([this, what](F2Segue&) { performed.push_back(what); });
        return segue;
    }
};

TEST(LinksGridLinkTest, ParsesKindRestAndName) {
    struct Case {
        // rawLink is the text after a recognised prefix, or the whole text when the kind is
        // unsupported. The name comes from the part after the first ";" and falls back to the part
        // before it: "NSN;Top news" gives "Top news", while "ABC US Equity;" and "NSN" name
        // themselves. The description is compared exactly, with one colon after "cmd" and two
        // after the other kinds.
        std::string text;
        unsigned type;
        std::string rawLink, name, description;
    };
    const Case cases[] = {
        {"security:ABC US Equity;", F2GridLink::Security, "ABC US Equity;", "ABC US Equity", "Link(security::ABC US Equity)"},
        {"view:MONITOR 12345;My monitor", F2GridLink::View, "MONITOR 12345;My monitor", "My monitor", "Link(view::My monitor)"},
        {"cmd:NSN;Top news", F2GridLink::Command, "NSN;Top news", "Top news", "Link(cmd:Top news)"},
        {"url:http://a.example/x;Site;", F2GridLink::Url, "http://a.example/x;Site;", "Site", "Link(url::Site)"},
        {"url:;", F2GridLink::Url, ";", "", "Link(url::)"},
        {"cmd:NSN", F2GridLink::Command, "NSN", "NSN", "Link(cmd:NSN)"},
        {"", F2GridLink::Unsupported, "", "", "Link(unknown::)"},
        {"Security:X;y", F2GridLink::Unsupported, "Security:X;y", "y", "Link(unknown::y)"},  // prefixes are case-sensitive
        {"mail:a;b", F2GridLink::Unsupported, "mail:a;b", "b", "Link(unknown::b)"},
    };
    for (const auto& c : cases) {
        auto link = F2GridLink::create(c.text);
        // raw() returns the input untouched for each kind, prefix included, even where rawLink()
        // has dropped it.
        EXPECT_EQ(link->raw(), c.text);
        EXPECT_EQ(link->type(), c.type) << c.text;
        EXPECT_EQ(link->rawLink(), c.rawLink) << c.text;
        EXPECT_EQ(link->name(), c.name) << c.text;
        EXPECT_EQ(link->description(), c.description) << c.text;
    }
}

class LinksOpenTest : public ::testing::Test {
protected:
    // The console tap goes in first so that it also hears what the rest of the setup logs. The
    // screen is on the stack before the stack is shown, because an opened view is expected to be
    // pushed on the stack of the screen it was opened from.
    void SetUp() override {
        kxConsole_resetForTesting();
        kxConsole_overrideConfig(
            platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
        kxConsole_installTap([this](LogLevelType, const std::string& text) {
            // The lock lets lines arrive from a thread other than the test's while logged() is
            // reading.
            std::lock_guard guard(linesMutex_);
            lines_.push_back(text);
        });
        shell_frame_test::setStoredUser(4242, 7);
        context_ = F2UserContext::create({});
        app_ = std::make_shared<shell_frame_test::TestApp>(context_, "Markets");
        // The cast is unchecked: it relies on this app's stack being the phone controller under
        // the harness's default options.
        stack_ = std::static_pointer_cast<F2AppStackControllerPhone>(app_->appStack());
        screen_ = std::make_shared<F2ViewController>(context_);
        stack_->setViewController(screen_, false);
        harness_.show(stack_);
        parser_ = std::make_shared<RecordingParser>(context_);
        context_->commandSystem()->registerParser(parser_);
        // The template argument names the interface rather than the fake's class, since the links
        // look the provider up by interface. The fixture keeps its own pointer to read the
        // recordings.
        context_->interfaceManager()->registerProvider<F2MarketsInterface>(markets_);
        context_->interfaceManager()->registerProvider<F2LinkSupportInterface>(support_);
    }
    // The tap captures the fixture and writes to lines_, so it must be removed before the members
    // are destroyed.
    void TearDown() override {
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
    }
    // Searches for a substring in everything logged since SetUp. The lines are not cleared between
    // table rows, so each expected text should be one that no earlier row can produce; including
    // the link's own text achieves this.
    bool logged(const std::string& text) {
        std::lock_guard guard(linesMutex_);
        for (const auto& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // Declared first and therefore destroyed last, after the context, app, stack and screen it has
    // been showing.
    testing_support::ScreenHarness harness_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<shell_frame_test::TestApp> app_;
    std::shared_ptr<F2AppStackControllerPhone> stack_;
    std::shared_ptr<F2ViewController> screen_;
    std::shared_ptr<RecordingParser> parser_;
    std::shared_ptr<FakeMarkets> markets_ = std::make_shared<FakeMarkets>();
    std::shared_ptr<FakeLinkSupport> support_ = std::make_shared<FakeLinkSupport>();
    std::mutex linesMutex_;
    std::vector<std::string> lines_;
};

TEST_F(LinksOpenTest, EachKindOpensItsOwnWay) {
    struct Case {
        std::string text;
        std::vector<std::string> commands;  // run through the command system
        std::string viewKey;                // markets screen opened ("" none)
        int appId;
        std::string segue;                  // link-support segue performed ("" none)
        std::string log;                    // logged ("" nothing expected)
    };
    // A security link runs its name with " Q" added: "ABC US Equity" becomes "ABC US Equity Q". A
    // view key of one or two words is passed on whole, while the three words "A B C" open as "A C"
    // and also log a warning. URL schemes match in either case, and the address keeps its
    // spelling.
    const Case cases[] = {
        {"view:MONITOR 12345;My monitor", {}, "MONITOR 12345", 144, "", ""},
        {"view:EQUITY INDICES;Indices", {}, "EQUITY INDICES", 117, "", ""},
        {"view:WEI;World", {}, "WEI", 117, "", ""},
        {"view:A B C;x", {}, "A C", 117, "", "Unexpected view key (A B C;x), please double check that it works."},
        {"view:WEI", {}, "", 0, "", ""},  // no ";": nothing
        {"cmd:NSN;Top news", {"NSN"}, "", 0, "", ""},
        {"security:ABC US Equity;", {"ABC US Equity Q"}, "", 0, "", ""},
        {"url:https://news.example/a?b=1;Story", {}, "", 0, "web https://news.example/a?b=1", ""},
        {"url:HTTP://news.example/;Story", {}, "", 0, "web HTTP://news.example/", ""},
        {"url:tel:+12125551234;Desk", {}, "", 0, "tel tel:+12125551234", ""},
        {"url:TEL:+12125551234;Desk", {}, "", 0, "tel TEL:+12125551234", ""},
        {"url:http://news.example/", {}, "", 0, "", ""},  // no ";": nothing
        // Every other scheme is the web segue's to judge against what the device can open.
        {"url:mailto:desk@news.example;Mail the desk", {}, "", 0, "web mailto:desk@news.example", ""},
        {"url:javascript:alert(1);x", {}, "", 0, "web javascript:alert(1)", ""},
        {"url:not a url;x", {}, "", 0, "", "Tried to open unsupported link:not a url;x"},
        {"mail:someone;x", {}, "", 0, "", "Tried to open unsupported link:mail:someone;x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // All rows share one fixture, so each recording is emptied first; otherwise a row would
        // also see what earlier rows opened.
        parser_->commands.clear();
        markets_->opened.clear();
        markets_->last.reset();
        support_->performed.clear();
        auto link = F2GridLink::create(c.text);
        link->openInViewController(screen_);
        harness_.pump();

        // Checked for each row, so a view or URL link that also ran a command would fail here.
        EXPECT_EQ(parser_->commands, c.commands);
        if (c.viewKey.empty()) {
            EXPECT_TRUE(markets_->opened.empty());
        } else {
            // Stops the test before opened[0] is read from an empty list.
            ASSERT_EQ(markets_->opened.size(), 1u);
            EXPECT_EQ(markets_->opened[0].viewKey, c.viewKey);
            EXPECT_EQ(markets_->opened[0].appId, c.appId);
            EXPECT_EQ(markets_->opened[0].title, link->name());
            EXPECT_EQ(stack_->topViewController(), markets_->last) << "pushed on the screen's stack";
            // Puts the original screen back, so that the next row again opens its link from a
            // screen that is on the stack.
            stack_->setViewController(screen_, false);
        }
        // Comparing whole vectors catches a segue performed twice as well as a missing one.
        EXPECT_EQ(support_->performed, c.segue.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.segue});
        // Only an expected text is looked for; rows with an empty log leave other lines unchecked.
        if (!c.log.empty()) {
            EXPECT_TRUE(logged(c.log));
        }
    }
}

TEST_F(LinksOpenTest, SeveralLinksOfferASheetAndOpenOnlyTheChosenOne) {
    F2GridLink::openGridLinks({}, screen_);
    EXPECT_TRUE(logged("Tried to open grid links with an empty link array."));
    EXPECT_EQ(F2ActionSheet::visibleActionSheet(), nullptr);

    // No pump is needed before the check: with a single link the command reaches the parser within
    // the call.
    F2GridLink::openGridLinks({F2GridLink::create("cmd:NSN;Top news")}, screen_);
    EXPECT_EQ(parser_->commands, std::vector<std::string>{"NSN"}) << "one link opens at once";
    EXPECT_EQ(F2ActionSheet::visibleActionSheet(), nullptr);

    parser_->commands.clear();
    F2GridLink::openGridLinks({F2GridLink::create("cmd:NSN;Top news"), F2GridLink::create("security:ABC US Equity;")},
                              screen_, screen_->view());
    // Lets the sheet finish appearing before it is looked up and tapped.
    harness_.advance(1);
    auto sheet = F2ActionSheet::visibleActionSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "");
    std::vector<std::string> titles;
    // A button without a title counts as "", so it shows up as a mismatch in the comparison below
    // instead of being skipped.
    for (const auto& entry : sheet->buttons()) titles.push_back(entry->button()->title(platform::ui::ControlState::Normal).value_or(""));
    EXPECT_EQ(titles, (std::vector<std::string>{"Top news", "ABC US Equity"}));
    // Cancel can be tapped yet is absent from the list above: buttons() holds just the links, in
    // the order given and under their names.
    EXPECT_TRUE(harness_.requireTappable("Cancel"));
    EXPECT_TRUE(parser_->commands.empty()) << "nothing opens before a choice";
    harness_.tap("ABC US Equity");
    harness_.advance(1);
    // Only the second link's command is recorded, which shows that the choice is matched to its
    // own link and not to the first in the list.
    EXPECT_EQ(parser_->commands, std::vector<std::string>{"ABC US Equity Q"});
    EXPECT_EQ(F2ActionSheet::visibleActionSheet(), nullptr);
}

}  // namespace
