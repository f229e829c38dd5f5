/*
 * Tests the service desk's user interface from the command line down to the finished screens. The
 * first tests cover the app, its command parser and its segues. The next ones lay out the ticket
 * and approval content at the three widths in use, from elements made in the test. The last ones
 * run whole screens on a phone and a pad against a demo service behind a test gateway, and check
 * both what is drawn and what the service received. The last user, the transaction factory and the
 * database are shared by the process, so the fixtures set them up and clear them in a fixed order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/servicedesk/F2SdskScreenGrammar.h"
#include "src/servicedesk/ui/F2SdskActionForms.h"
#include "src/servicedesk/ui/F2SdskApp.h"
#include "src/servicedesk/ui/F2SdskApprViewController.h"
#include "src/servicedesk/ui/F2SdskTicketContentScrollView.h"
#include "src/servicedesk/ui/F2SdskTicketViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/tickets/ui/F2DUVOApp.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/servicedesk/ServiceDeskServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/transport/TarvoTransportTestSupport.h"

using platform::ui::input::ViewQuery;
using testgateway::ServiceDeskServices;
using testing_support::ScreenHarness;

namespace {

// The firm is not passed to the context directly: it is written to the store as part of the last
// user, and the context made afterwards belongs to that user. A second call therefore changes the
// stored user for contexts still to be made.
std::shared_ptr<F2UserContext> contextOfFirm(std::int64_t firm, std::shared_ptr<TarvoTransport> transport = nullptr) {
    TarvoTransportUserStore::store()->setLastUser(std::string("STAFF"), std::string("secret"), std::string("staff"), 3001, firm,
                                                  std::string("staff@example.com"), std::string("Staff Demo User"));
    // The store saves in its own time. Without this wait the context could be made before the new
    // firm is in place.
    TarvoTransportUserStore::store()->waitUntilSaved();
    F2UserContextMembers members;
    members.transport = std::move(transport);
    return F2UserContext::create(std::move(members));
}

// The screen elements of a demo ticket, as the content view gets them.
platform::Value demoElements(std::int32_t number) {
    // A gateway made just for this call, on which no client logs in. It is needed only to get at
    // the demo ticket's data.
    auto services = ServiceDeskServices::install(*testgateway::SharedRequestServices::install(*testgateway::TestGateway::create({})));
    // The reply is put together as the service would send it, status 0 and a bar before the
    // screen. Those two characters are the 2 in the length. The temporary string lives until the
    // call has returned, so the pointer into it holds.
    const auto json = jsonWithPayload(("0|" + ServiceDeskServices::screenOf(number, *services->ticket(number))).c_str(),
                                      static_cast<int>(2 + ServiceDeskServices::screenOf(number, *services->ticket(number)).size()));
    return platform::JsonSerialization::parse(*json)["screen"];
}

// Looks at direct subviews only and keeps their order, which some tests rely on to read the fields
// from top to bottom.
std::vector<std::shared_ptr<platform::ui::Label>> labels(const platform::ui::View& view) {
    std::vector<std::shared_ptr<platform::ui::Label>> all;
    for (const auto& child : view.subviews())
        if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(child)) all.push_back(label);
    return all;
}

// Needs the exact text, with the colon and space that end a field name, and returns the first
// match. A null result is used both to wait for a text and to prove that it is absent.
std::shared_ptr<platform::ui::Label> labelWithText(const platform::ui::View& view, const std::string& text) {
    for (const auto& label : labels(view))
        if (label->text() == text) return label;
    return nullptr;
}

TEST(SdskAppTest, TheFirmsAppAndTheCommands) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto staff = contextOfFirm(9001);
    // The app belongs to firm 9001. The end of this test tries three other firms, among them the
    // neighbours 9000 and 9002.
    EXPECT_TRUE(F2SdskApp::shouldRegister(*staff));
    auto app = std::make_shared<F2SdskApp>(staff);
    EXPECT_EQ(app->name(), "SDSK");
    EXPECT_EQ(app->userDescription(), "SDSK");
    EXPECT_TRUE(app->menuIconName().empty());
    // The help-desk app's launch segue.
    ASSERT_TRUE(app->launchSegue());
    EXPECT_EQ(app->launchSegue()->defaultApp(), "DUVO");
    EXPECT_TRUE(app->launchSegue()->requiresDefaultApp());

    F2SdskCommandParser parser(staff);
    struct Case {
        const char* text;
        bool approval;
        std::int32_t number;  // 0: no segue
    };
    // The word APPR may be in either case, and digits are read up to the first other character, so
    // "12ab" is ticket 12. 4294967297 is one more than 32 bits can count: cut down to 32 bits it
    // would pass for ticket 1, so it must give no segue. The row "SDSK APPR 0" has no segue
    // either, which is why its approval flag is never compared.
    const Case cases[] = {
        {"sdsk 123", false, 123}, {"SDSK APPR 45", true, 45}, {"SDSK appr 45", true, 45}, {"SDSK 0", false, 0},
        {"SDSK ABC", false, 0},   {"SDSK APPR", false, 0},    {"SDSK 12ab", false, 12},   {"SDSK 4294967297", false, 0},
        {"SDSK APPR 0", true, 0}, {"SDSK", false, 0},         {"DUVO 42", false, 0},
    };
    for (const auto& c : cases) {
        const auto command = F2Command::commandWithString(c.text);
        ASSERT_TRUE(command) << c.text;
        const auto target = parser.targetOf(*command);
        EXPECT_EQ(parser.canParseCommand(*command), c.number > 0) << c.text;
        const auto segue = parser.segueForCommand(command);
        EXPECT_EQ(static_cast<bool>(segue), c.number > 0) << c.text;
        // Without a segue there may be no target to look into, so the lines that read it are
        // skipped.
        if (!segue) continue;
        EXPECT_EQ(target->approval, c.approval) << c.text;
        EXPECT_EQ(target->number, c.number) << c.text;
        // The phone has no home app to open the approval on: it opens on the service desk's stack.
        EXPECT_EQ(segue->defaultApp(), "SDSK") << c.text;
        EXPECT_FALSE(segue->requiresDefaultApp()) << c.text;
    }
    for (std::int64_t firm : {9000, 9002, 1}) EXPECT_FALSE(F2SdskApp::shouldRegister(*contextOfFirm(firm))) << firm;
}

// The pad opens the approval on its home screen's stack, the ticket on the service desk's.
TEST(SdskAppTest, ThePadsApprovalOpensOnTheHomeStack) {
    // The harness makes the device a pad, and the segue picks its home app by the device. The
    // phone test above gets "SDSK" for the same approval.
    ScreenHarness pad(ScreenHarness::Options::pad());
    EXPECT_EQ(F2SdskSegue::segueForApprWithSdskNumber(45, true)->defaultApp(), "Home");
    EXPECT_EQ(F2SdskSegue::segueForTicketWithSdskNumber(45, true)->defaultApp(), "SDSK");
}

TEST(SdskAppTest, TheApprovalSegueIsTheFirmsOnly) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    // The app is built and set up for both firms without asking shouldRegister. Whatever keeps the
    // approval away from firm 9000 must then lie in performing the segue.
    for (std::int64_t firm : {9001, 9000}) {
        auto context = contextOfFirm(firm);
        auto app = std::make_shared<F2SdskApp>(context);
        app->setup();
        const auto stack = app->appStack();
        ASSERT_TRUE(stack);
        const auto before = stack->viewControllersForContext(F2AppStackContextDetail).size();
        auto segue = F2SdskSegue::segueForApprWithSdskNumber(45, true);
        EXPECT_TRUE(segue->requiresAppStack());
        // The segue says that it requires a stack, so it is given one before it is performed.
        segue->setAppStack(stack);
        segue->doPerform();
        harness.pump();
        const auto after = stack->viewControllersForContext(F2AppStackContextDetail);
        // Compared with the count taken before: one more controller for 9001, the same number for
        // 9000.
        EXPECT_EQ(after.size(), before + (firm == 9001 ? 1 : 0)) << firm;
        if (firm == 9001) {
            EXPECT_TRUE(std::dynamic_pointer_cast<F2SdskApprViewController>(after.back()));
        }
    }
}

// Set up, the app's parser answers the typed command; the ticket replaces the detail of the
// service desk's own stack and is pushed onto any other app's.
TEST(SdskAppTest, SetupRegistersTheCommandsAndTheTicketSegueByItsStack) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto context = contextOfFirm(9001);
    // The negative check comes first, so that the positive one after setup shows that setup
    // registered the parser.
    ASSERT_FALSE(context->commandSystem()->canParseCommandString("SDSK 123"));
    auto sdsk = std::make_shared<F2SdskApp>(context);
    sdsk->setup();
    EXPECT_TRUE(context->commandSystem()->canParseCommandString("SDSK 123"));
    EXPECT_TRUE(context->commandSystem()->canParseCommandString("SDSK APPR 45"));
    auto duvo = std::make_shared<F2DUVOApp>(context);
    duvo->setup();
    for (const auto& app : std::vector<std::shared_ptr<F2App>>{sdsk, duvo}) {
        const auto stack = app->appStack();
        ASSERT_TRUE(stack);
        const auto before = stack->viewControllersForContext(F2AppStackContextDetail).size();
        // Two tickets in a row show the difference: the service desk's stack ends with one detail,
        // the other app's stack has grown by two. Ticket 124, opened last, is on top in both.
        for (std::int32_t number : {123, 124}) {
            auto segue = F2SdskSegue::segueForTicketWithSdskNumber(number, true);
            segue->setAppStack(stack);
            segue->doPerform();
            harness.pump();
        }
        const auto after = stack->viewControllersForContext(F2AppStackContextDetail);
        const bool own = app == sdsk;
        EXPECT_EQ(after.size(), own ? 1u : before + 2) << app->name();
        ASSERT_FALSE(after.empty());
        const auto top = std::dynamic_pointer_cast<F2SdskTicketViewController>(after.back());
        ASSERT_TRUE(top) << app->name();
        EXPECT_EQ(top->sdskNumber(), 124);
        EXPECT_TRUE(top->isRoot());
    }
}

TEST(SdskAppTest, HelpersOfTheScreens) {
    // Behind "&&&" the word is cut to three letters, so HELPDESK becomes HEL. A shorter word stays
    // whole, and a command without the mark is not changed.
    EXPECT_EQ(F2SdskTicketContentScrollView::menuCommandText("DUVO 42 &&& HELPDESK"), "DUVO 42 HEL");
    EXPECT_EQ(F2SdskTicketContentScrollView::menuCommandText("&&& AB"), "AB");
    EXPECT_EQ(F2SdskTicketContentScrollView::menuCommandText("MSG DEMO USER"), "MSG DEMO USER");
    // The part before the slash and the part after it are joined with a dash, and the date at the
    // end is dropped. A heading without that form stays as it is.
    EXPECT_EQ(F2SdskTicketContentScrollView::firstHeadingText("KESTROLAN/ Service Desk - 03/05/2014"), "KESTROLAN - Service Desk");
    EXPECT_EQ(F2SdskTicketContentScrollView::firstHeadingText("Plain heading"), "Plain heading");
    EXPECT_EQ(F2SdskViewController::errorText("Could not retrieve APPR %d", 45), "Could not retrieve APPR 45");
    // Only "%d" is replaced. Other percent signs may be part of a text from the service and must
    // not be read as a format.
    EXPECT_EQ(F2SdskViewController::errorText("50% done %s %x", 45), "50% done %s %x");
    EXPECT_EQ(F2SdskApprContentScrollView::itemCostText("12.5"), "12.50");
    // A cost that is no number is shown as zero rather than as its raw text.
    EXPECT_EQ(F2SdskApprContentScrollView::itemCostText("abc"), "0.00");
    const auto narrow = F2SdskTicketContentScrollView::metricsForWidth(320);
    const auto wide = F2SdskTicketContentScrollView::metricsForWidth(768);
    EXPECT_EQ(narrow.fieldNameWidth, 114);
    EXPECT_EQ(wide.fieldNameWidth, 140);
    EXPECT_EQ(F2SdskTicketContentScrollView::metricsForWidth(1024).fieldHeight, wide.fieldHeight);
}

// The content view at each width the screens use.
class SdskContentTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        // 320 stands for the phone, 768 for the upright pad and 1024 for the pad turned on its
        // side. The widths are compared with == because they are whole numbers, which a double
        // holds exactly.
        auto options = GetParam() == 320 ? ScreenHarness::Options::phone() : ScreenHarness::Options::pad();
        if (GetParam() == 1024) options.orientation = platform::DeviceOrientation::LandscapeLeft;
        harness_ = std::make_unique<ScreenHarness>(options);
        context_ = contextOfFirm(9001);
        // The help-desk parser is the one registered here. It decides which commands in the texts
        // count as known, so the link checks depend on it.
        context_->commandSystem()->registerParser(std::make_shared<F2DUVOCommandParser>(context_));
    }
    void TearDown() override {
        // The context goes first, while the harness it was used under still exists.
        context_.reset();
        harness_.reset();
    }
    std::shared_ptr<F2SdskTicketContentScrollView> drawn(std::int32_t ticket) {
        auto view = F2SdskTicketContentScrollView::create({{0, 0}, {GetParam(), 900}}, context_, ticket);
        view->setBackgroundColor(platform::ui::Color::black());
        view->setElements(demoElements(ticket));
        harness_->show(view);
        // Set again after the harness has shown the view, so that the layout starts from the width
        // under test, whatever frame showing it gave.
        view->setFrame({{0, 0}, {GetParam(), 900}});
        view->show();
        harness_->pump();
        return view;
    }
    // The pad shows action sheets in a popover, without their cancel button.
    void dismissSheet() {
        if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(false);
        // A tap beside the popover closes it.
        harness_->tapAt(platform::ui::Point{760, 1000});
        // Gives the sheet half a second to go, or it could take the next tap.
        harness_->advance(0.5);
    }
    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_;
};

TEST_P(SdskContentTest, TheTicketIsDrawnByItsWidth) {
    const double width = GetParam();
    auto view = drawn(ServiceDeskServices::kOpenTicket);
    harness_->savePng("servicedesk_ticket_content_" + std::to_string(static_cast<int>(width)), *view);
    EXPECT_EQ(view->isNarrow(), width == 320);
    EXPECT_EQ(view->isTwoColumns(), width == 1024);
    // The first heading rewritten; later headings (note authors) as they come.
    ASSERT_TRUE(labelWithText(*view, "KESTROLAN - Service Desk"));
    const auto author = labelWithText(*view, "Sam Staff");
    ASSERT_TRUE(author);
    // Field rows: amber names, white values; two per line only at 1024.
    const auto status = labelWithText(*view, "Status: ");
    const auto problem = labelWithText(*view, "Problem: ");
    ASSERT_TRUE(status && problem);
    EXPECT_EQ(status->textColor(), UIColorF2Theme::F2amber());
    EXPECT_EQ(labelWithText(*view, "Open")->textColor(), UIColorF2Theme::F2white());
    // Equal heights mean that both fields share a line, which is right at 1024 and nowhere else.
    EXPECT_EQ(problem->frame().origin.y == status->frame().origin.y, width == 1024);
    // At 1024 the second column starts at half the width plus the margin, 512 + 10 = 522. In one
    // column the field starts at the margin, 4 on the narrow screen and 10 on the wide one.
    EXPECT_EQ(problem->frame().origin.x, width == 1024 ? width / 2 + 10 : (width == 320 ? 4 : 10));
    EXPECT_EQ(status->frame().size.width, width == 320 ? 114 : 140);
    // The requestor's menu and the phone are commands (blue, no wider than their text).
    const auto requestor = labelWithText(*view, "Demo User");
    ASSERT_TRUE(requestor);
    EXPECT_EQ(requestor->textColor(), UIColorF2Theme::F2blue());
    EXPECT_TRUE(requestor->isUserInteractionEnabled());
    // The label hugs its text, so a tap in the empty rest of the line does not run the command.
    EXPECT_LT(requestor->frame().size.width, 120);
    EXPECT_EQ(labelWithText(*view, "+1 212 555 0100")->textColor(), UIColorF2Theme::F2blue());
    // "softVers" is not drawn; the creation date is formatted.
    EXPECT_FALSE(labelWithText(*view, "4.2.1"));
    EXPECT_FALSE(labelWithText(*view, "2014-03-05T09:30:00.000-05:00"));
    // A note heading row: the date moved up into it, the number on the right.
    const auto number = labelWithText(*view, width == 320 ? "1" : "Note 1");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->textAlignment(), platform::ui::TextAlignment::Right);
    EXPECT_EQ(number->frame().origin.y, author->frame().origin.y);
    bool dateInRow = false;
    // The date's wording is not fixed here. It is found as the left-aligned label on the author's
    // line that is neither the author nor the number.
    for (const auto& label : labels(*view))
        if (label->frame().origin.y == author->frame().origin.y && label != author && label != number &&
            label->textAlignment() == platform::ui::TextAlignment::Left)
            dateInRow = true;
    EXPECT_TRUE(dateInRow);
    // Note texts: links in braces coloured only when a parser takes them.
    std::shared_ptr<platform::ui::TextView> note;
    for (const auto& child : view->subviews())
        if (auto text = std::dynamic_pointer_cast<platform::ui::TextView>(child))
            if (text->text().find("{DUVO 1234567}") != std::string::npos) note = text;
    ASSERT_TRUE(note);
    // Position 0 means that the text begins with these words, and the line break inside them has
    // been kept.
    EXPECT_EQ(note->text().find("Called the user.\nThe screen"), 0u);
    std::vector<std::string> links;
    for (const auto& run : note->attributedText()->runs)
        if (!run.attributes.link.empty()) links.push_back(run.attributes.link);
    // One link is expected, the command without its braces. Other text stays plain, because no
    // registered parser takes it as a command.
    EXPECT_EQ(links, std::vector<std::string>{"DUVO 1234567"});
    EXPECT_FALSE(note->isEditable());
    EXPECT_GT(view->contentSize().height, 300);
}

// The approval form: an empty item list, an absent one, and the columns at 1024 points.
TEST_P(SdskContentTest, TheApprovalFormByItsLists) {
    // A rule is recognised by its looks: a direct subview one point high that is not a label.
    const auto rules = [](const platform::ui::View& view) {
        std::size_t count = 0;
        for (const auto& sub : view.subviews())
            if (!std::dynamic_pointer_cast<platform::ui::Label>(sub) && sub->frame().size.height == 1) ++count;
        return count;
    };
    // Draws an approval form from the given values alone, with no context, no ticket and no
    // service behind it.
    const auto form = [&](platform::Value elements) {
        auto view = F2SdskApprContentScrollView::create({{0, 0}, {GetParam(), 900}});
        view->setElements(std::move(elements));
        harness_->show(view);
        view->setFrame({{0, 0}, {GetParam(), 900}});
        view->show();
        return view;
    };
    // The eight keys behind the request fields, without the ticket number and without either list,
    // so that a test can add just the list it is about.
    const auto header = [] {
        auto header = platform::Value::dictionary();
        for (const char* key : {"REQUESTORNAME", "REQUESTORUUID", "PROBLEMID", "PROBLEMNAME", "SUMMARY", "TICKETCREATEDATETIME",
                                "TICKETAPPROVALDECISION", "TOTALCOST"})
            header[key] = platform::Value(std::string("v"));
        return header;
    };
    // An empty list: the heading and one rule, no "no items"; nothing after without approvers.
    auto withEmptyList = header();
    // An empty list and a missing one are different cases. The empty one draws the heading and
    // nothing for its items, and the missing one below says "no items" between two rules.
    withEmptyList["TICKETITEMSLIST"] = platform::Value::array();
    auto empty = form(withEmptyList);
    EXPECT_TRUE(labelWithText(*empty, "ITEM(S) TO APPROVE"));
    EXPECT_FALSE(labelWithText(*empty, "no items"));
    EXPECT_EQ(rules(*empty), 1u);
    EXPECT_FALSE(labelWithText(*empty, "TICKET APPROVER(S)"));
    // No list: rule, "no items", rule.
    auto absent = form(header());
    EXPECT_TRUE(labelWithText(*absent, "no items"));
    EXPECT_EQ(rules(*absent), 2u);
    // The eight request fields: two a line at 1024 points, else one.
    const auto y = [&](const char* name) { return labelWithText(*absent, name)->frame().origin.y; };
    // Checked before the heights are compared, because the helper above reads the label's frame
    // without testing for null.
    ASSERT_TRUE(labelWithText(*absent, "Req. Name: ") && labelWithText(*absent, "Req. UUID: ") && labelWithText(*absent, "Total Cost: "));
    EXPECT_EQ(y("Req. Name: ") == y("Req. UUID: "), GetParam() == 1024);
    EXPECT_EQ(y("Appr. Decision: ") == y("Total Cost: "), GetParam() == 1024);
    EXPECT_LT(y("Req. UUID: "), y("Problem ID: "));
    // With two fields a line the eighth stands 3 lines below the first, otherwise 7. A line is 34
    // points high on the narrow screen and 38 on the wide ones. That makes 7 * 34 = 238 at 320, 7
    // * 38 = 266 at 768 and 3 * 38 = 114 at 1024.
    EXPECT_EQ(y("Total Cost: ") - y("Req. Name: "), (GetParam() == 1024 ? 3 : 7) * (GetParam() == 320 ? 34 : 38));
}

TEST_P(SdskContentTest, AResolvedTicketIsGreen) {
    auto view = drawn(ServiceDeskServices::kResolvedTicket);
    EXPECT_EQ(labelWithText(*view, "Resolved")->textColor(), UIColorF2Theme::F2green());
    std::vector<std::pair<std::string, platform::ui::Color>> notes;
    // Notes are drawn as text views. Their colours are collected in the order drawn, so the last
    // entry is the latest note.
    for (const auto& child : view->subviews())
        if (auto text = std::dynamic_pointer_cast<platform::ui::TextView>(child)) notes.emplace_back(text->text(), text->textColor());
    ASSERT_EQ(notes.size(), 2u);
    // Only the closing note takes the colour of the resolved status; the one before it keeps the
    // usual amber.
    EXPECT_EQ(notes[0].second, UIColorF2Theme::F2amber());
    EXPECT_EQ(notes[1].first, "The user signed in again. Closed.");
    EXPECT_EQ(notes[1].second, UIColorF2Theme::F2green());
    if (GetParam() == 768) harness_->savePng("servicedesk_ticket_resolved_768", *view);
}

TEST_P(SdskContentTest, TapsOnCommandsAndPhones) {
    if (GetParam() != 768) GTEST_SKIP() << "one width is enough";
    auto view = drawn(ServiceDeskServices::kOpenTicket);
    // A tap on the name opens a sheet with the commands the ticket gave for it. The sheet has to
    // be closed before the next tap can reach the page.
    harness_->tap(std::static_pointer_cast<platform::ui::View>(labelWithText(*view, "Demo User")));
    harness_->advance(0.5);
    EXPECT_TRUE(harness_->find(ViewQuery::text("Send Message")));
    EXPECT_TRUE(harness_->find(ViewQuery::text("Help-desk Ticket")));
    dismissSheet();
    harness_->tap(std::static_pointer_cast<platform::ui::View>(labelWithText(*view, "+1 212 555 0100")));
    harness_->advance(0.5);
    EXPECT_TRUE(harness_->find(ViewQuery::text("Call +1 212 555 0100")));
    dismissSheet();

    // Lists of texts with commands that are not a name and a menu draw nothing; a menu command
    // no parser takes is "Not Supported".
    const auto textObject = [](const char* text) {
        return platform::Value::dictionary({{"emphasize", false}, {"align", "left"}, {"type", "text"}, {"key", "k"}, {"text", text}});
    };
    const auto item = [&](const char* text, platform::Value cmds) { return platform::Value::dictionary({{"text", textObject(text)}, {"cmds", std::move(cmds)}}); };
    const auto menu = platform::Value::array({platform::Value::dictionary({{"menu_text", "Run"}, {"cmd_text", "&&& XYZZY 1 2 3 4 5 6 7"}})});
    // Of the six elements just the third fits, a name without commands followed by a text with a
    // menu. Three texts, two texts with a menu each, and elements that lack their contents are
    // passed over without an error.
    view->setElements(platform::Value::array({
        platform::Value::dictionary({{"class", "text_cmds"}, {"text_cmds", platform::Value::array({item("A", {}), item("B", {}), item("C", {})})}}),
        platform::Value::dictionary({{"class", "text_cmds"}, {"text_cmds", platform::Value::array({item("A", menu), item("B", menu)})}}),
        platform::Value::dictionary({{"class", "text_cmds"}, {"text_cmds", platform::Value::array({item("Run: ", platform::Value::array()), item("it", menu)})}}),
        platform::Value::dictionary({{"class", "text_cmd"}}),
        platform::Value::dictionary({{"class", "table_rows"}}),
        platform::Value::dictionary({{"class", "screen_title"}, {"title", "x"}}),
    }));
    view->show();
    harness_->pump();
    // These are the labels "Run: " and "it" of the one element that was drawn.
    EXPECT_EQ(labels(*view).size(), 2u);
    harness_->tap(std::static_pointer_cast<platform::ui::View>(labelWithText(*view, "it")));
    harness_->advance(0.5);
    // (A sheet of one entry may run it at once, without showing.)
    if (harness_->find(ViewQuery::text("Run"))) harness_->tap("Run");
    harness_->advance(0.5);
    EXPECT_TRUE(harness_->find(ViewQuery::text("This command is not supported at the moment.")));
    harness_->tapAlertButton("Close");
    // An empty screen is an empty page.
    view->setElements(platform::Value::array());
    view->show();
    // Drawing an empty screen also has to take away what the earlier elements left.
    EXPECT_TRUE(view->subviews().empty());
}

TEST_P(SdskContentTest, TheNarrowNoteRowMakesRoomForALongAuthor) {
    if (GetParam() != 320) GTEST_SKIP() << "the narrow layout only";
    const auto text = [](const char* key, const char* value, const char* type) {
        return platform::Value::dictionary({{"emphasize", false}, {"align", "left"}, {"type", type}, {"key", key}, {"text", value}});
    };
    // One note is three elements in a row: the author as heading, the date, and the pair of label
    // and number. The view gathers them into a single heading row.
    const auto note = [&](const char* author) {
        return std::vector<platform::Value>{
            platform::Value::dictionary({{"class", "heading"}, {"key", "h"}, {"heading", author}}),
            platform::Value::dictionary({{"class", "text"}, {"text", text("nDate", "2014-03-05T10:02:00.000-05:00", "date")}}),
            platform::Value::dictionary({{"class", "texts"}, {"texts", platform::Value::array({text("l", "Note", "text"), text("nNum_12", "12", "text")})}}),
        };
    };
    // The first heading of a page is treated as its title, so one is put in front to have both
    // authors handled as headings of notes.
    platform::Value elements = platform::Value::array({platform::Value::dictionary({{"class", "heading"}, {"key", "t"}, {"heading", "Ticket"}})});
    for (auto& e : note("Ann")) elements.append(e);
    for (auto& e : note("Alexandra Konstantinopoulou-Smith")) elements.append(e);
    auto view = F2SdskTicketContentScrollView::create({{0, 0}, {320, 600}}, context_, 1);
    view->setElements(elements);
    harness_->show(view);
    view->setFrame({{0, 0}, {320, 600}});
    view->show();
    const auto shortName = labelWithText(*view, "Ann");
    const auto longName = labelWithText(*view, "Alexandra Konstantinopoulou-Smith");
    ASSERT_TRUE(shortName && longName);
    EXPECT_EQ(shortName->frame().origin.x, 4);
    // The short name stays at the margin of 4. The long one does not fit beside the date and the
    // number, so it is not placed at that margin.
    EXPECT_GT(longName->frame().origin.x, 4);
    // The number shows without "Note " in the narrow layout.
    EXPECT_TRUE(labelWithText(*view, "12"));
}

// The names of parameterised tests allow only letters, digits and underscores. The width is cast
// to an integer because 320.000000 would bring in a dot.
INSTANTIATE_TEST_SUITE_P(Widths, SdskContentTest, ::testing::Values(320.0, 768.0, 1024.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)); });

// The screens against the demo service over the gateway.
class SdskScreenScenario : public transport_test::GatewayScenario {
protected:
    // Read in SetUp and not in a constructor, so the override of the pad fixture takes effect.
    virtual bool pad() const { return false; }
    void SetUp() override {
        // The harness is there before anything that may touch the screen, and TearDown lets it go
        // last.
        harness_ = std::make_unique<ScreenHarness>(pad() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        GatewayScenario::SetUp();
        DatabaseManager::resetForTesting();
        // Clears the factory so that getFactory makes a fresh one, which is then bound to this
        // test's transport. The database is reset for the same reason: an answer stored by another
        // test could stand in for a request this one counts.
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        shared_ = testgateway::SharedRequestServices::install(*gateway_);
        services_ = ServiceDeskServices::install(*shared_);
        // Everything that answers is installed by now. The context comes after the login because
        // it is given the same transport.
        ASSERT_TRUE(login());
        context_ = contextOfFirm(9001, transport_);
    }
    void TearDown() override {
        // Views go before the context they were built with, and the transport is stopped before
        // the factory is exchanged. Each step may find its object missing when SetUp gave up
        // early, hence the test of the transport.
        toolbar_.reset();
        window_.reset();
        navigation_.reset();
        context_.reset();
        if (transport_) transport_->stop();
        // Leaves an empty factory behind, so a later test does not reach this fixture's stopped
        // transport.
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        GatewayScenario::TearDown();
        harness_.reset();
    }
    void open(const std::shared_ptr<platform::ui::ViewController>& screen) {
        navigation_ = platform::ui::NavigationController::create(screen);
        // A test may open several screens. The earlier window is hidden so that a search for a
        // text does not hit the screen before.
        if (window_) window_->setHidden(true);
        window_ = harness_->show(navigation_);
    }
    bool pumpUntil(const std::function<bool()>& pred) { return harness_->runUntil(pred, 10); }
    std::vector<std::string> toolbarTitles(F2ViewController& screen) {
        std::vector<std::string> titles;
        // Items whose custom view is not an action item, such as spacers, have no title and are
        // left out.
        for (const auto& item : screen.stackItem()->toolbarItems())
            if (auto action = std::dynamic_pointer_cast<F2ActionItem>(item->customView())) titles.push_back(action->title());
        return titles;
    }
    // Taps an item of the screen's toolbar, shown at the foot of the window as the app stack shows it.
    void tapToolbarItem(F2ViewController& screen, const std::string& title) {
        // The bar is kept between taps and made anew when another window has been opened, since
        // the old one hangs on the window that was hidden.
        if (!toolbar_ || toolbar_->window() != window_) {
            const auto bounds = window_->bounds();
            toolbar_ = platform::ui::Toolbar::create({{0, bounds.size.height - platform::ui::Toolbar::kHeight}, {bounds.size.width, platform::ui::Toolbar::kHeight}});
            window_->addSubview(toolbar_);
        }
        // The items need a size of their own before the bar lays them out, or there would be
        // nothing to tap.
        for (const auto& item : screen.stackItem()->toolbarItems())
            if (const auto view = item->customView()) view->sizeToFit();
        toolbar_->setItems(screen.stackItem()->toolbarItems());
        harness_->pump();
        for (const auto& item : screen.stackItem()->toolbarItems())
            if (auto action = std::dynamic_pointer_cast<F2ActionItem>(item->customView()); action && action->title() == title) {
                harness_->tap(std::static_pointer_cast<platform::ui::View>(action));
                harness_->pump();
                return;
            }
        // Reached when no item had the title, so a misspelt or missing item fails the test instead
        // of doing nothing.
        ADD_FAILURE() << "no toolbar item " << title;
    }
    std::size_t sent(const std::string& part) {
        const auto all = services_->requests();
        // Looks for a part of the request, so a test can count one kind of request, such as
        // "CMD|4|VIEW", whatever its ticket.
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](const std::string& r) { return r.find(part) != std::string::npos; }));
    }

    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    std::shared_ptr<testgateway::SharedRequestServices> shared_;
    std::shared_ptr<ServiceDeskServices> services_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<platform::ui::Toolbar> toolbar_;
};

class SdskPhoneScreenTest : public SdskScreenScenario {};

TEST_F(SdskPhoneScreenTest, TheTicketScreenItsToolbarAndTheNoteForm) {
    auto screen = F2SdskTicketViewController::initWithSdskNumber(ServiceDeskServices::kOpenTicket, true, context_);
    open(screen);
    // The status label appears only after the answer has come back and been drawn, so it marks the
    // moment from which the screen can be checked.
    ASSERT_TRUE(pumpUntil([&] { return labelWithText(*screen->content(), "Open") != nullptr; }));
    harness_->pump();
    EXPECT_EQ(screen->title(), "SDSK 12345");
    ASSERT_TRUE(screen->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem()->title(), "APPR");
    // The narrow bar has room for three actions and puts the others behind "More". The pad test
    // below finds them side by side.
    EXPECT_EQ(toolbarTitles(*screen), (std::vector<std::string>{"Refresh", "Add Note", "Attach", "More"}));
    harness_->savePng("servicedesk_ticket_phone");

    // The note form: Done only with text; the note is sent and the ticket shows it.
    screen->onAddNote(screen->view());
    harness_->pump();
    ASSERT_TRUE(screen->addNoteViewController());
    auto done = screen->doneItem();
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->isEnabled());
    EXPECT_TRUE(screen->addNoteViewController()->navigationItem()->leftBarButtonItem());
    harness_->tap(std::static_pointer_cast<platform::ui::View>(screen->addNoteViewController()->textView()));
    harness_->type("Done");
    EXPECT_TRUE(done->isEnabled());
    harness_->savePng("servicedesk_note_form_phone");
    // Four backspaces take away the four letters of "Done", and the button must follow the text
    // back to disabled.
    harness_->type("\b\b\b\b");
    EXPECT_FALSE(done->isEnabled());
    harness_->type("Checked the log");
    screen->doneAddNote();
    // The new note's author is the user signed in. The name can show only after the ticket has
    // been fetched again.
    ASSERT_TRUE(pumpUntil([&] { return labelWithText(*screen->content(), "Staff Demo User") != nullptr; }));
    // "Checked the log" has 15 characters, and the erased first text was never sent.
    EXPECT_EQ(sent("|NOTE|15|Checked the log"), 1u);

    // Dispute asks first, then changes the status.
    screen->onDispute();
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("Are you sure?")));
    harness_->tapAlertButton("Dispute");
    ASSERT_TRUE(pumpUntil([&] { return labelWithText(*screen->content(), "Disputed") != nullptr; }));
}

TEST_F(SdskPhoneScreenTest, FailuresAndTheApprovalScreen) {
    // An unknown ticket is the error form: whatever was drawn goes, an empty page, no alert.
    gateway_->setHoldReplies(true);
    // Replies are already held at this point, so the page can be filled by hand before the error
    // form arrives.
    auto unknown = F2SdskTicketViewController::initWithSdskNumber(99, false, context_);
    open(unknown);
    ASSERT_TRUE(pumpUntil([&] { return sent("|2|99") == 1; }));
    // Without something on the page, the check that it becomes empty would pass before the answer
    // came.
    unknown->content()->setElements(demoElements(ServiceDeskServices::kOpenTicket));
    unknown->content()->show();
    ASSERT_FALSE(unknown->content()->subviews().empty());
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(pumpUntil([&] { return unknown->content()->subviews().empty(); }));
    harness_->pump();
    // Made with false as its second argument, the screen shows the bare title and no button to the
    // approval. The ticket opened with true above has both.
    EXPECT_EQ(unknown->title(), "SDSK");
    EXPECT_FALSE(unknown->navigationItem()->rightBarButtonItem());
    EXPECT_FALSE(harness_->find(ViewQuery::text("Error")));
    // A failure text: the ticket number in place of "%d", other "%" left alone.
    unknown->showErrorAlert("Ticket %d is 100% locked", false);
    harness_->pump();
    // Only "%d" becomes 99. The percent sign after 100 belongs to the message.
    EXPECT_TRUE(harness_->find(ViewQuery::text("Ticket 99 is 100% locked")));
    harness_->tapAlertButton("Close");

    auto appr = F2SdskApprViewController::initWithSdskNumber(ServiceDeskServices::kApproval, true, context_);
    open(appr);
    ASSERT_TRUE(pumpUntil([&] { return labelWithText(*appr->content(), "Monitor 27in") != nullptr; }));
    harness_->pump();
    EXPECT_EQ(appr->title(), "APPR 45");
    EXPECT_EQ(appr->navigationItem()->rightBarButtonItem()->title(), "SDSK");
    EXPECT_EQ(toolbarTitles(*appr), (std::vector<std::string>{"Refresh", "Reject All", "Approve All"}));
    const auto& content = *appr->content();
    // Field names are told from values by their amber colour and the colon. The length is tested
    // before the first eight are copied, because begin() + 8 must not run past the end.
    std::vector<std::string> names;
    for (const auto& label : labels(content))
        if (label->textColor() == UIColorF2Theme::F2amber() && label->text().find(": ") != std::string::npos) names.push_back(label->text());
    ASSERT_GE(names.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 8),
              (std::vector<std::string>{"Req. Name: ", "Req. UUID: ", "Problem ID: ", "Problem Name: ", "Summary: ", "Creation Date: ",
                                        "Appr. Decision: ", "Total Cost: "}));
    EXPECT_TRUE(labelWithText(content, "399.50"));
    // The quotes travel as %22 in the description and have to be turned back for the screen.
    EXPECT_TRUE(labelWithText(content, "A second monitor for the \"trading\" desk"));
    EXPECT_TRUE(labelWithText(content, "TICKET APPROVER(S)"));
    EXPECT_FALSE(labelWithText(content, "no items"));
    harness_->savePng("servicedesk_approval_phone");
    appr->onApproveAll();
    harness_->pump();
    // The decision is sent only once the question has been answered; the screen then shows the new
    // state without being opened again.
    harness_->tapAlertButton("Approve All");
    ASSERT_TRUE(pumpUntil([&] { return labelWithText(*appr->content(), "Approved") != nullptr; }));

    // Without lists: "no items", no approvers.
    auto bare = F2SdskApprViewController::initWithSdskNumber(ServiceDeskServices::kApprovalWithoutLists, false, context_);
    open(bare);
    ASSERT_TRUE(pumpUntil([&] { return labelWithText(*bare->content(), "no items") != nullptr; }));
    EXPECT_EQ(bare->title(), "APPR");
    EXPECT_FALSE(bare->navigationItem()->rightBarButtonItem());
    EXPECT_FALSE(labelWithText(*bare->content(), "TICKET APPROVER(S)"));
    // A failed decision says why; the screen stays.
    services_->setFault("empty");
    bare->onRejectAll();
    harness_->pump();
    harness_->tapAlertButton("Reject All");
    ASSERT_TRUE(pumpUntil([&] { return harness_->find(ViewQuery::text("Failed to retrieve data from server.")) != nullptr; }));
    // Taken back at once, so that later requests of this test are answered normally.
    services_->setFault("");
    // The failed decision is not tried a second time.
    EXPECT_EQ(sent("REJECTALL|2|46|"), 1u);
    harness_->tapAlertButton("Close");
    harness_->pump();
    // A failed decision leaves the user where he was, while the failed look-up further down closes
    // its screen.
    EXPECT_EQ(navigation_->topViewController(), bare);
    // A description that is not JSON: "Could not retrieve APPR <n>".
    bare->showApprovalDescription("not json");
    harness_->pump();
    EXPECT_TRUE(harness_->find(ViewQuery::text("Could not retrieve APPR 46")));
    harness_->tapAlertButton("Close");

    // A look-up that fails says so and leaves the screen when closed.
    auto below = platform::ui::ViewController::create();
    below->setTitle("Tickets");
    open(below);
    auto missing = F2SdskApprViewController::initWithSdskNumber(47, true, context_);
    // Pushed onto another screen, so there is one to fall back to when the alert is closed.
    navigation_->pushViewController(missing, false);
    ASSERT_TRUE(pumpUntil([&] { return harness_->find(ViewQuery::text("No approval for ticket 47")) != nullptr; }));
    EXPECT_EQ(navigation_->topViewController(), missing);
    harness_->tapAlertButton("Close");
    ASSERT_TRUE(pumpUntil([&] { return navigation_->topViewController() == below; }));
}

TEST_F(SdskPhoneScreenTest, LeavingTheTicketBeforeTheAnswerStillTellsOfAFailedNote) {
    auto below = platform::ui::ViewController::create();
    below->setTitle("Tickets");
    open(below);
    // Ticket 99 is unknown to the service: its page is empty, and a note to it fails.
    auto screen = F2SdskTicketViewController::initWithSdskNumber(99, true, context_);
    navigation_->pushViewController(screen, false);
    // The view request must be out before replies are held further down, since the test needs the
    // answer to the note held and not the one to the ticket.
    ASSERT_TRUE(pumpUntil([&] { return sent("|2|99") == 1; }));
    screen->onAddNote(screen->view());
    harness_->pump();
    harness_->tap(std::static_pointer_cast<platform::ui::View>(screen->addNoteViewController()->textView()));
    harness_->type("Restarted the feed");
    gateway_->setHoldReplies(true);
    harness_->tap("Done");
    // The note has reached the service but its answer is held, so going back happens while the
    // note is still under way.
    ASSERT_TRUE(pumpUntil([&] { return sent("ADDNOTE|TICKETNUM|2|99") == 1; }));
    // Back to the list before the service answers.
    ASSERT_TRUE(navigation_->navigationBar()->backButton());
    harness_->tap(std::static_pointer_cast<platform::ui::View>(navigation_->navigationBar()->backButton()));
    harness_->pump();
    ASSERT_EQ(navigation_->topViewController(), below);
    // A weak pointer, and the test's own reference is dropped next. From there on only the pending
    // note can keep the screen alive.
    const std::weak_ptr<F2SdskTicketViewController> left = screen;
    screen.reset();
    gateway_->setHoldReplies(false);
    // The message of the service still appears, over the list the user has gone back to.
    ASSERT_TRUE(pumpUntil([&] { return harness_->find(ViewQuery::text("SDSK 99 not found")) != nullptr; }));
    harness_->savePng("servicedesk_note_failed_after_leaving_phone");
    harness_->tapAlertButton("Close");
    harness_->pump();
    // Once told, the screen is gone: nothing held it beyond the answer.
    EXPECT_TRUE(left.expired());
    EXPECT_EQ(navigation_->topViewController(), below);
}

class SdskPadScreenTest : public SdskScreenScenario {
protected:
    bool pad() const override { return true; }
};

TEST_F(SdskPadScreenTest, TheWideToolbarAndTheRepresentative) {
    auto screen = F2SdskTicketViewController::initWithSdskNumber(ServiceDeskServices::kOpenTicket, true, context_);
    open(screen);
    ASSERT_TRUE(pumpUntil([&] { return labelWithText(*screen->content(), "Open") != nullptr; }));
    harness_->pump();
    // The wide bar shows the six actions directly, with no "More".
    EXPECT_EQ(toolbarTitles(*screen), (std::vector<std::string>{"Refresh", "Add Note", "Attach", "Add Rep.", "Subscribe", "Dispute"}));
    harness_->savePng("servicedesk_ticket_pad");

    // The representative: a popover; Done sends it and the ticket is fetched again.
    // Anchored on a view on the screen (the toolbar that holds the item belongs to the app stack,
    // which this test does not show).
    screen->onAddRep(labelWithText(*screen->content(), "Status: "));
    harness_->pump();
    ASSERT_TRUE(screen->addRepViewController());
    // A popover is closed by a tap beside it, so the form has no button on the left. The phone's
    // form has one.
    EXPECT_FALSE(screen->addRepViewController()->navigationItem()->leftBarButtonItem());
    MSG::cPersonage rep;
    rep.uuid = 3002;
    // The person is handed in as the picker would do, and with that alone Done becomes available.
    screen->addRepViewController()->choosePerson(rep);
    EXPECT_TRUE(screen->doneItem()->isEnabled());
    harness_->savePng("servicedesk_rep_form_pad");
    const std::size_t views = sent("CMD|4|VIEW");
    // Without this step the fetch after the action could be answered from the store, and the
    // service would see no further view request.
    platform::Clock::advance(2);
    screen->doneAddRep();
    ASSERT_TRUE(pumpUntil([&] { return harness_->find(ViewQuery::text("Representative has been added.")) != nullptr; }));
    // Number and length of the representative are checked, and that the date has 29 characters.
    // Its value depends on the clock.
    EXPECT_EQ(sent("|REPUUID|4|3002|ISO8601DATE|29|"), 1u);
    EXPECT_EQ(sent("CMD|4|VIEW"), views + 1);
    ASSERT_EQ(services_->ticket(ServiceDeskServices::kOpenTicket)->representatives.size(), 1u);

    // A subscriber: no refresh.
    harness_->advance(5);
    screen->onSubscribeUser(screen->view());
    harness_->pump();
    screen->subscribeViewController()->choosePerson(rep);
    // Moved here too, so that a refresh would really reach the service. Otherwise the unchanged
    // count below would prove nothing.
    platform::Clock::advance(2);
    screen->doneSubscribe();
    ASSERT_TRUE(pumpUntil([&] { return harness_->find(ViewQuery::text("Contact has been subscribed.")) != nullptr; }));
    EXPECT_EQ(sent("CMD|4|VIEW"), views + 1);
    EXPECT_EQ(services_->ticket(ServiceDeskServices::kOpenTicket)->subscribers, std::vector<std::string>{"3002"});
}

TEST_F(SdskPhoneScreenTest, TheNarrowToolbarsItemsAndItsMoreMenu) {
    // Ticket 99 is unknown to the service: every action on it fails.
    auto screen = F2SdskTicketViewController::initWithSdskNumber(99, true, context_);
    open(screen);
    ASSERT_TRUE(pumpUntil([&] { return sent("|2|99") == 1; }));
    tapToolbarItem(*screen, "Add Note");
    ASSERT_TRUE(screen->addNoteViewController());
    EXPECT_TRUE(screen->addNoteViewController()->isVisible());
    harness_->tap("Cancel");
    harness_->pump();
    // The form's controller is kept after Cancel, so being closed is read from its visibility and
    // not from a null pointer.
    EXPECT_FALSE(screen->addNoteViewController()->isVisible());

    // "More": the representative, the subscriber and the dispute of the wide toolbar.
    tapToolbarItem(*screen, "More");
    harness_->savePng("servicedesk_more_menu_phone");
    harness_->tap("Add Representative");
    harness_->pump();
    ASSERT_TRUE(screen->addRepViewController());
    EXPECT_TRUE(screen->addRepViewController()->isVisible());
    harness_->tap("Cancel");
    harness_->pump();
    // Choosing an entry closes the menu, so it is opened afresh for the next one.
    tapToolbarItem(*screen, "More");
    harness_->tap("Subscribe User");
    harness_->pump();
    ASSERT_TRUE(screen->subscribeViewController());
    EXPECT_TRUE(screen->subscribeViewController()->isVisible());
    harness_->tap("Cancel");
    harness_->pump();
    tapToolbarItem(*screen, "More");
    harness_->tap("Dispute");
    harness_->pump();
    ASSERT_TRUE(harness_->find(ViewQuery::text("Are you sure?")));
    harness_->tapAlertButton("Dispute");
    // A failed dispute says why; the ticket stays.
    ASSERT_TRUE(pumpUntil([&] { return harness_->find(ViewQuery::text("SDSK 99 not found")) != nullptr; }));
    // Confirming sends one dispute, and its failure does not send another.
    EXPECT_EQ(sent("DISPUTE|TICKETNUM|2|99|"), 1u);
    harness_->tapAlertButton("Close");
    harness_->pump();
    EXPECT_EQ(navigation_->topViewController(), screen);

    // Refresh fetches the ticket again: its (error form) answer clears what was drawn.
    screen->content()->setElements(demoElements(ServiceDeskServices::kOpenTicket));
    screen->content()->show();
    // Makes sure that there is something to clear, since the page of an unknown ticket is empty
    // already.
    ASSERT_FALSE(screen->content()->subviews().empty());
    tapToolbarItem(*screen, "Refresh");
    EXPECT_TRUE(pumpUntil([&] { return screen->content()->subviews().empty(); }));
}

// Turning the pad lays the approval form out again at the new width: one column at 768 points,
// two at 1024. (The phone's screens stay upright.)
TEST_F(SdskPadScreenTest, TheApprovalFormFollowsTheTurn) {
    auto appr = F2SdskApprViewController::initWithSdskNumber(ServiceDeskServices::kApproval, true, context_);
    open(appr);
    ASSERT_TRUE(pumpUntil([&] { return labelWithText(*appr->content(), "Monitor 27in") != nullptr; }));
    harness_->pump();
    // Gives -1 for a missing label, which matches no expected position, so the check fails instead
    // of reading through a null pointer.
    const auto nameX = [&](const char* name) {
        const auto label = labelWithText(*appr->content(), name);
        return label ? label->frame().origin.x : -1.0;
    };
    // The farthest right edge of the labels. Kept within the width, it shows that nothing from the
    // wider layout is left over.
    const auto rightmost = [&] {
        double right = 0;
        for (const auto& label : labels(*appr->content())) right = std::max(right, label->frame().origin.x + label->frame().size.width);
        return right;
    };
    const auto expectLayout = [&](double width) {
        EXPECT_EQ(appr->content()->frame().size.width, width);
        EXPECT_EQ(nameX("Req. Name: "), 10);
        // In two columns the second field moves by half the width, 10 + 512 = 522. In one column
        // it lines up with the first at 10.
        EXPECT_EQ(nameX("Req. UUID: "), width == 1024 ? 10 + 512 : 10);
        EXPECT_LE(rightmost(), width);
        EXPECT_TRUE(labelWithText(*appr->content(), "Monitor 27in"));
    };
    expectLayout(768);
    // The form on the screen is turned, not a new one made, so the layout has to change in place
    // and keep its data.
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    harness_->pump();
    expectLayout(1024);
    harness_->savePng("servicedesk_approval_landscape_pad");
    harness_->rotate(platform::DeviceOrientation::Portrait);
    harness_->pump();
    // Back upright, the same checks as at the start must hold, with nothing remaining of the two
    // columns.
    expectLayout(768);
    harness_->savePng("servicedesk_approval_pad");
}

}  // namespace
