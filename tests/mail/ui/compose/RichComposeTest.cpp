// The rich-text compose screen: the editing page it fills (the writer's block, then the quoted
// original), typing into it, the HTML body it saves and sends on the test gateway, drafts, the
// body editor's caret following and zoom, and which screen the factory makes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComposeScreenTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/RichText.h"
#include "platform/ui/WebPageEditor.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/WebView.h"
#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"
#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cLockable.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/reader/F2MessageRteCodec.h"
#include "src/mail/ui/compose/F2MessageComposeBodyDelegate.h"
#include "src/mail/ui/compose/F2MessageComposeBodyWebViewAdapter.h"
#include "src/mail/ui/compose/F2MessageComposeControllerFactory.h"
#include "src/mail/ui/compose/F2MessageHeaderView.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/mail/ui/compose/F2MessageRichTextEditPageHandler.h"
#include "src/mail/ui/compose/F2MessageRteComposeController.h"
#include "src/mail/ui/compose/F2SubjectTextField.h"
#include "src/theme/F2ThemedInput/F2ThemeWebView.h"

namespace {

using compose_test::ComposeScreenTest;

// Runs replies through the real factory. reply() builds an original and returns a screen that is
// not yet shown, present() shows it, pageReady() waits for the editing page to hold the message,
// and only then do pageLines() and the editor's text() have something to read. A test that skips
// the wait sees an unfilled page.
class RichComposeTest : public ComposeScreenTest {
protected:
    // An HTML message from Ann of North Bank, with a script and a link in it.
    void makeOriginal() {
        original_ = std::make_shared<MSG::cUnsentMessage>("Chart attached.");
        // Held to the end of the function, over every change to the message.
        cLockableGuard lock(*original_);
        // The script must not reach the quoted text, and the link gives the tests something to
        // tap. The plain text given to the constructor leaves both out.
        original_->SetBodyHtml(R"(<p>Chart <b>attached</b>.<script>alert(1)</script> <a href="https://rates.example/q">Rates</a></p>)");
        MSG::cPersonage bea;
        bea.name = "Bea Stone";
        bea.type = MSG::cPersonage::TO;
        original_->AddRecipient(bea);
        // The content and the header below use the same message ID, so they describe one message.
        content_ = KXAMessageContent::initWithID(KXAMessageID::initWithID("M88", 1), original_);
        MSG::cPersonage ann;
        ann.uuid = 1001;
        ann.name = "Ann Anders";
        ann.firm = "North Bank";
        header_ = std::make_shared<KXAInboxMessageHeader>(KXAMessageID::initWithID("M88", 1), 1700000000, "Rates",
                                                          std::vector<std::string>{}, KXAMessagePerson::initWithPersonage(ann));
        // sender_ is handed to the factory as the reply's list of recipients, hence TO. The
        // header's person was built before this line, from Ann as the sender.
        ann.type = MSG::cPersonage::TO;
        sender_ = ann;
    }
    // Each call makes a new original and replaces original_, content_, header_ and sender_, so a
    // test that calls it twice gets two independent messages.
    std::shared_ptr<F2MessageComposeController> reply(bool omitSenderDetails = false) {
        makeOriginal();
        return F2MessageComposeControllerFactory::composeControllerWithUserContext(context_, facade_, content_, header_,
                                                                                   std::string("Re: Rates"), omitSenderDetails,
                                                                                   std::vector<MSG::cPersonage>{sender_});
    }
    // Null when the screen's body is not the web editor, as on the plain screen, so callers check
    // the result or go through pageReady() first.
    static std::shared_ptr<F2MessageComposeBodyWebViewAdapter> editor(const std::shared_ptr<F2MessageComposeController>& screen) {
        return std::dynamic_pointer_cast<F2MessageComposeBodyWebViewAdapter>(screen->bodyView());
    }
    // False if the screen has no web editor or the message is not set in time. Waiting for this
    // state matters because the body's text is nullopt until the page is ready.
    bool pageReady(const std::shared_ptr<F2MessageComposeController>& screen) {
        const auto e = editor(screen);
        return e && waitFor([&] { return e->webViewAdapter()->webPageState() == F2MessageWebViewAdapter::F2MessageWebPageStateMessageSet; });
    }
    // The page's lines, without the empty line an empty paragraph of the writer's block shows.
    std::vector<std::string> pageLines(const std::shared_ptr<F2MessageComposeController>& screen) {
        std::vector<std::string> out;
        // Asks for the lines between 0 and 5000 points, so text further down the page would be
        // missing from the result.
        for (const auto& line : editor(screen)->webView()->pageLayout().linesBetween(0, 5000))
            if (line.text != "\xE2\x80\x8B") out.push_back(line.text);
        return out;
    }
    // Returns the "compose" object of the first such request. ASSERT cannot be used in a function
    // that returns a value, so a missing request fails the EXPECT and yields a null value instead
    // of reading the front of an empty list.
    Json::Value composeRequest() {
        EXPECT_TRUE(waitFor([&] { return !mail_->bodies("compose").empty(); }));
        const auto bodies = mail_->bodies("compose");
        return bodies.empty() ? Json::Value() : mail_test::parse(bodies.front())["compose"];
    }

    std::shared_ptr<MSG::cUnsentMessage> original_;
    std::shared_ptr<KXAMessageContent> content_;
    std::shared_ptr<KXAMessageHeader> header_;
    MSG::cPersonage sender_;
};

TEST_F(RichComposeTest, AReplyShowsTheWritersBlockAndTheQuotedOriginalThatRunsNothing) {
    const auto screen = reply();
    ASSERT_TRUE(std::dynamic_pointer_cast<F2MessageRteComposeController>(screen));
    const auto e = editor(screen);
    ASSERT_TRUE(e);
    // nullopt means that the page cannot answer yet, which is different from an empty body.
    EXPECT_EQ(e->text(), std::nullopt);  // nothing until the page is ready
    present(screen);
    ASSERT_TRUE(pageReady(screen));

    const auto lines = pageLines(screen);
    // ASSERT stops the test here, so the lookups up to lines[5] stay within the list.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Sig");
    EXPECT_EQ(lines[1], "----- Original Message -----");
    EXPECT_EQ(lines[2], "From: Ann Anders (North Bank)");
    EXPECT_EQ(lines[3], "To: Bea Stone");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the date text after it open.
    EXPECT_EQ(lines[4].rfind("At: ", 0), 0u);
    // The paragraph comes out as a single line: bold and link text are kept as words, and the
    // script leaves nothing behind.
    EXPECT_EQ(lines[5], "Chart attached. Rates");
    const auto body = e->text().value_or("");
    EXPECT_EQ(body.find("script"), std::string::npos) << body;
    // The id is not in the original's HTML. It is added when the page is filled.
    EXPECT_NE(body.find(R"(<a id="rte_link_0" href="https://rates.example/q">Rates</a>)"), std::string::npos) << body;
    // The compose header lies in the page's room for it, above the text.
    const auto page = e->page();
    EXPECT_DOUBLE_EQ(page->headerHeight(), screen->messageHeaderView()->frame().size.height);
    EXPECT_EQ(screen->messageHeaderView()->superview(), e->webView()->scrollView());
    const auto first = e->webView()->pageLayout().linesBetween(0, 5000).front();
    // Both frames are positions inside the scroll view's content, so they can be compared
    // directly: the first line starts at or below the header's bottom edge.
    EXPECT_GE(first.frame.y(), screen->messageHeaderView()->frame().maxY());

    // A link the person taps is reported by the page, and the editor opens nothing for it: no
    // navigation, no screen over compose or pushed onto it.
    const auto links = e->webView()->pageLayout().linksBetween(0, 5000);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].text, "Rates");
    // The request is noted before the tap; finding the same one afterwards shows that the web view
    // did not navigate.
    const auto visited = e->webView()->request();
    const auto at = links[0].frame;
    harness_->tapAt(e->webView()->scrollView(), {at.x() + at.width() / 2, at.y() + at.height() / 2});
    harness_->advance(1);
    EXPECT_EQ(e->webView()->request(), visited);
    EXPECT_FALSE(screen->navigationController()->presentedViewController());
    EXPECT_EQ(screen->navigationController()->viewControllers().size(), 1u);
    EXPECT_EQ(pageLines(screen), lines);
    // The page's report of a selected link, web or command (a link outside the editable text).
    for (const char* type : {"WEB", "COMMAND"}) {
        SCOPED_TRACE(type);
        Json::Value link(Json::objectValue);
        link["link_type"] = type;
        link["link_value"] = std::string(type) == "WEB" ? "https://rates.example/q" : "NSN 1";
        link["link_text"] = "Rates";
        // callbackUrl() packs the event name and its data into the URL by which the page reports
        // to the editor. Following it runs the editor's handling without a tap, which allows a
        // command link that the original does not contain.
        e->webView()->followLink(F2MessageRteCodec::callbackUrl("RTE_EVENT_ON_USER_SELECT_LINK", link));
        harness_->advance(1);
        EXPECT_EQ(e->webView()->request(), visited);
        EXPECT_FALSE(screen->navigationController()->presentedViewController());
        EXPECT_EQ(screen->navigationController()->viewControllers().size(), 1u);
    }

    // Omitted sender details: the original body alone.
    const auto omitted = present(reply(true));
    ASSERT_TRUE(pageReady(omitted));
    const auto bare = pageLines(omitted);
    ASSERT_EQ(bare.size(), 2u);
    EXPECT_EQ(bare[1], "Chart attached. Rates");
}

// Follows the writer's text from the keys to the request. The caret starts at the top of the
// block, so typing pushes the signature down, and the command in braces becomes a link only in the
// HTML.
TEST_F(RichComposeTest, TypedTextGoesAboveTheSignatureAndTheHtmlBodyIsSent) {
    const auto screen = present(reply());
    ASSERT_TRUE(pageReady(screen));
    const auto e = editor(screen);
    screen->bodyView()->becomeFirstResponder();
    ASSERT_TRUE(e->webView()->isFirstResponder());
    EXPECT_TRUE(e->page()->focused());
    harness_->type("Noted {IBM <GO>}");
    harness_->pressReturn();
    harness_->type("Bo");
    // Takes the "o" off "Bo", which leaves "B" as the second line. True means that there was
    // something to delete.
    EXPECT_TRUE(e->webView()->deleteBackward());
    EXPECT_TRUE(screen->bodyDirty());
    EXPECT_TRUE(screen->dirty());
    const auto lines = pageLines(screen);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Noted {IBM <GO>}");
    EXPECT_EQ(lines[1], "B");
    EXPECT_EQ(lines[2], "Sig");

    // The caret the page reports keeps the typing in view: lines past the bottom scroll the page.
    EXPECT_DOUBLE_EQ(e->webView()->scrollView()->contentOffset().y, 0);
    // Thirty new lines are enough to push the caret past the bottom of the view.
    for (int i = 0; i < 30; ++i) harness_->pressReturn();
    EXPECT_GT(e->webView()->scrollView()->contentOffset().y, 0);
    // Takes back exactly the thirty returns, so that the body sent below has no empty paragraphs
    // after "B".
    for (int i = 0; i < 30; ++i) harness_->deleteBackward();

    screen->sendTapped();
    const auto compose = composeRequest();
    const auto html = compose["html"].asString();
    // The body travels as "html" alone, with no "text" member beside it.
    EXPECT_FALSE(compose.isMember("text"));
    // Only the part up to the quote's first line is compared. The braces stay outside the link and
    // the angle brackets are escaped, so {IBM <GO>} is sent as a link reading IBM &lt;GO&gt;
    // between two braces.
    EXPECT_EQ(html.rfind(R"(<div>Noted {<a spellcheck="false" href="#" data-destination="kx:rte:bind">IBM &lt;GO&gt;</a>}</div><div>B</div>)"
                         R"(<div>Sig</div><div class="rte_original"><p>----- Original Message -----</p>)",
                         0),
              0u)
        << html;
    EXPECT_NE(html.find("From: Ann Anders (North Bank)"), std::string::npos) << html;
    EXPECT_NE(html.find("<b>attached</b>"), std::string::npos) << html;
    EXPECT_EQ(compose["subject"], "Re: Rates");
    // The compose screen goes away by itself after sending, but not at once, hence the wait.
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
}

TEST_F(RichComposeTest, ANewMessageAndARichDraftOpenInTheRichScreen) {
    // A new message: the compose signature, no quote; what the caller gives is the body as HTML.
    const auto fresh = F2MessageComposeControllerFactory::composeControllerWithUserContext(context_, facade_, nullptr, nullptr,
                                                                                           std::nullopt, false);
    ASSERT_TRUE(std::dynamic_pointer_cast<F2MessageRteComposeController>(fresh));
    present(fresh);
    ASSERT_TRUE(pageReady(fresh));
    EXPECT_EQ(pageLines(fresh), (std::vector<std::string>{"Sig"}));
    fresh->bodyView()->setText("<p>Given <i>body</i></p>");
    // The text reaches the page with a delay, so text() is polled until it gives back what was
    // set.
    ASSERT_TRUE(waitFor([&] { return fresh->bodyView()->text() == std::optional<std::string>("<p>Given <i>body</i></p>"); }));

    // Saving keeps the page's HTML; a message saved before the page was ready keeps its body.
    auto saved = std::make_shared<MSG::cUnsentMessage>("");
    {
        // Saving and reading the body both happen under the message's lock, and the block releases
        // it before the message is used again further down.
        cLockableGuard lock(*saved);
        fresh->saveMessageBody(saved);
        EXPECT_TRUE(saved->IsHtml());
        EXPECT_EQ(saved->GetBodyHtml(), "<p>Given <i>body</i></p>");
    }
    // Stored drafts reopen through the factory: an HTML body in the rich screen, else the plain one.
    for (const bool html : {false, true}) {
        // Both passes start from the same stored draft. Only isHtml and contentHtml differ, so
        // they alone decide which screen is made.
        Json::Value json = mail_test::parse(R"({"timestamp":1552555800,"pendingType":6,"subject":"Kept","content":"Kept"})");
        if (html) {
            json["isHtml"] = true;
            json["contentHtml"] = "<p>Given <i>body</i></p>";
        }
        const F2DraftMessage draft(json, F2MessageIndexPath("322", "LOCAL_DRAFT", kOwner));
        const auto screen = F2MessageComposeControllerFactory::composeControllerWithUserContext(context_, facade_, draft, {});
        // Needed for the plain pass: a null screen would also fail the cast and look like the
        // expected result.
        ASSERT_TRUE(screen);
        EXPECT_EQ(std::dynamic_pointer_cast<F2MessageRteComposeController>(screen) != nullptr, html) << html;
    }
    const F2DraftMessage draft(mail_test::parse(R"({"timestamp":1552555800,"pendingType":6,"isHtml":true,)"
                                                R"("contentHtml":"<p>Given <i>body</i></p>"})"),
                               F2MessageIndexPath("323", "LOCAL_DRAFT", kOwner));
    const auto reopened = F2MessageComposeControllerFactory::composeControllerWithUserContext(context_, facade_, draft, {});
    ASSERT_TRUE(reopened);
    {
        cLockableGuard lock(*saved);
        // The reopened screen has not been presented, so its page has no text to give. Writing an
        // empty body at this point would lose the draft, so the saved HTML must come through
        // unchanged.
        reopened->saveMessageBody(saved);  // the page is not ready: nothing changes
        EXPECT_EQ(saved->GetBodyHtml(), "<p>Given <i>body</i></p>");
    }
    present(reopened);
    ASSERT_TRUE(pageReady(reopened));
    // The page shows the markup as formatted text, so the tags are not among its lines.
    EXPECT_EQ(pageLines(reopened), (std::vector<std::string>{"Given body"}));

    // With rich text on (no preference says otherwise), a plain original gets the plain screen.
    auto plain = std::make_shared<MSG::cUnsentMessage>("plain");
    const auto plainContent = KXAMessageContent::initWithID(KXAMessageID::initWithToken(plain->GetToken(), 6), plain);
    const auto plainReply = F2MessageComposeControllerFactory::composeControllerWithUserContext(context_, facade_, plainContent, nullptr,
                                                                                                std::string("Re: x"), false);
    // Checked first because a null reply would pass the negative check that follows.
    ASSERT_TRUE(plainReply);
    EXPECT_FALSE(std::dynamic_pointer_cast<F2MessageRteComposeController>(plainReply));
}

// The editor without a screen: zoom from the font size, selection, caret following.
class RichEditorTest : public ComposeScreenTest {
protected:
    // Counts the two reports that the editor passes on to its screen: the body changed, and
    // editing began.
    struct Delegate : F2MessageComposeBodyDelegate {
        int changes = 0, began = 0;
        void messageBodyDidChange() override { ++changes; }
        void messageBodyDidBeginEditing() override { ++began; }
    };
};

TEST_F(RichEditorTest, ZoomSelectionAndTheCaretKeptInView) {
    auto delegate = std::make_shared<Delegate>();
    // The zoom is the font size divided by 13: 26 / 13 = 2 and 19.5 / 13 = 1.5.
    for (const auto& [size, zoom] : std::vector<std::pair<float, double>>{{13, 1.0}, {26, 2.0}, {19.5f, 1.5}})
        EXPECT_DOUBLE_EQ(F2MessageComposeBodyWebViewAdapter::initWithFrame({0, 0, 320, 400}, size, delegate)->zoomFactor(), zoom);

    const auto e = F2MessageComposeBodyWebViewAdapter::initWithFrame({0, 0, 320, 400}, 13, delegate);
    // The web view is inset by 5 points on each side, so 320 - 2 * 5 leaves 310. The caret cases
    // below depend on this width.
    EXPECT_DOUBLE_EQ(e->webView()->frame().x(), 5);
    EXPECT_DOUBLE_EQ(e->webView()->frame().size.width, 310);
    // The range that was set is not kept: it reads back as location 0, length 0.
    e->setSelectedRange({4, 2});
    EXPECT_EQ(e->selectedRange().location, 0u);
    EXPECT_EQ(e->selectedRange().length, 0u);

    // Web view 400 high, offset (0, 0): a caret bottom of 390 shows; 450 scrolls down by 50.
    const auto scroll = e->webView()->scrollView();
    // Content larger than the view, so that every offset in the table is a place the view can
    // scroll to.
    scroll->setContentSize({2000, 3000});
    // Down, the offset is the caret's bottom less the view's height: 450 - 400 = 50. Sideways the
    // caret ends up 5 points inside the right edge of the 310 wide view: 320 - 310 + 5 = 15, and
    // 700 - 310 + 5 = 395 when it lay to the left. A left of 10 would give -295 and stops at 0. A
    // number sent as a string, or data that is not an object, scrolls nothing.
    const struct {
        const char* what;
        Json::Value data;
        platform::ui::Point start, expected;
    } cases[] = {
        {"visible", mail_test::parse(R"({"bottom": 390, "left": 20})"), {0, 0}, {0, 0}},
        {"below", mail_test::parse(R"({"bottom": 450, "left": 20})"), {0, 0}, {0, 50}},
        {"right of the view", mail_test::parse(R"({"bottom": 100, "left": 320})"), {0, 0}, {15, 0}},
        {"left of the view", mail_test::parse(R"({"bottom": 100, "left": 700})"), {1000, 0}, {395, 0}},
        {"left, not below 0", mail_test::parse(R"({"bottom": 100, "left": 10})"), {400, 0}, {0, 0}},
        {"bottom as a string", mail_test::parse(R"({"bottom": "450", "left": 20})"), {0, 0}, {0, 0}},
        {"not an object", mail_test::parse(R"([450, 20])"), {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        // Each row sets its own start, because the result depends on where the view already is.
        scroll->setContentOffset(c.start);
        e->notifyWebviewOfCursorPosition(c.data);
        EXPECT_DOUBLE_EQ(scroll->contentOffset().x, c.expected.x) << c.what;
        EXPECT_DOUBLE_EQ(scroll->contentOffset().y, c.expected.y) << c.what;
    }
    // Links reach the editor and do nothing; key and focus reports reach the screen.
    e->handleKxaCommandLinkSelected("IBM US Equity", "IBM US Equity <GO>");
    e->handleWebCommandLinkSelected("https://x.example", "x");
    e->handleKeyUp();
    e->handleFocusGained();
    // One change from the key and one start from the focus. The two link calls add nothing to
    // either count.
    EXPECT_EQ(delegate->changes, 1);
    EXPECT_EQ(delegate->began, 1);
}

// Takes one line through selecting, styling, copying, replacing, saving and reopening. The steps
// build on each other, and the character positions used below are those of "Thanks Ann, noted."
TEST_F(RichComposeTest, TheWritersBlockTakesASelectionStylesAndTheEditMenu) {
    using platform::ui::CaretMove;
    using platform::ui::RichText;
    const auto screen = present(reply());
    ASSERT_TRUE(pageReady(screen));
    const auto e = editor(screen);
    // A reference to the page's live content, so later typing and styling show through it without
    // fetching it again.
    const auto& block = e->page()->editorContent();
    screen->bodyView()->becomeFirstResponder();
    harness_->type("Thanks Ann, noted.");
    // Shift and the left arrow select the word before the full stop.
    harness_->pressArrow(CaretMove::Left);
    // The plain arrow above moved the caret before the full stop. Five shifted ones then extend
    // the selection over the five letters of "noted", which are characters 12 to 17.
    for (int i = 0; i < 5; ++i) harness_->pressArrow(CaretMove::Left, true);
    EXPECT_EQ(block.selectedText(), "noted");
    e->webView()->showEditMenu();
    auto& menu = platform::ui::MenuController::shared();
    EXPECT_TRUE(menu.performItem("Bold"));
    EXPECT_TRUE(block.text().hasAttribute({0, 12}, {0, 17}, RichText::Attribute::Bold));
    // Styling must leave the selection in place, so that a second style could be applied to the
    // same word.
    EXPECT_EQ(block.selectedText(), "noted");
    e->webView()->showEditMenu();
    harness_->advance(1);
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-rich-selection.png");

    // A double tap on a word selects it; Copy puts it on the pasteboard, typing replaces it.
    const auto webView = e->webView();
    // Finds a point inside "Ann" to tap. A caret is placed at character 8, after the "A", its
    // rectangle is read, and the scroll offset is subtracted to turn a place in the content into
    // one in the view. The const_cast is there because the page hands out its content as const,
    // while placing a caret changes the selection.
    const auto wordCaret = [&] {
        auto& content = const_cast<platform::ui::WebPageEditor&>(block);
        content.select(*webView, {0, 8}, {0, 8});
        const auto caret = content.caretRect(*webView);
        const auto offset = webView->scrollView()->contentOffset();
        return platform::ui::Point{caret->x() - offset.x, caret->midY() - offset.y};
    }();
    harness_->advance(1);
    harness_->doubleTapAt(webView, wordCaret);
    EXPECT_EQ(block.selectedText(), "Ann");
    EXPECT_TRUE(menu.isMenuVisible());
    EXPECT_TRUE(menu.performItem("Copy"));
    EXPECT_EQ(platform::ui::Pasteboard::general()->string(), "Ann");
    // "Bea" is as long as "Ann", so the bold word still covers characters 12 to 17, which the
    // check after reopening relies on.
    harness_->type("Bea");
    EXPECT_EQ(block.text().paragraphText(0), "Thanks Bea, noted.");

    // The block's HTML is the body: saved as a draft it reopens with the styles and the original
    // apart, and answers the same body until it is edited.
    auto saved = std::make_shared<MSG::cUnsentMessage>("");
    {
        cLockableGuard lock(*saved);
        screen->saveMessageBody(saved);
        // The block's paragraphs come first as div elements, with the style as a b element. The
        // quoted original follows in a div with a class of its own, which is how reopening can
        // tell the two apart.
        EXPECT_EQ(saved->GetBodyHtml().rfind("<div>Thanks Bea, <b>noted</b>.</div><div>Sig</div><div class=\"rte_original\">", 0), 0u)
            << saved->GetBodyHtml();
    }
    // Built from the saved message directly, without the factory, so no draft record is needed.
    const auto reopened = present(F2MessageRteComposeController::initWithManager(facade_, context_, saved, {}));
    ASSERT_TRUE(pageReady(reopened));
    const auto lines = pageLines(reopened);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Thanks Bea, noted.");
    EXPECT_EQ(lines[2], "----- Original Message -----");
    const auto& again = editor(reopened)->page()->editorContent();
    // The editable block holds the written line and the signature. The quoted original is on the
    // page but is not one of its paragraphs.
    EXPECT_EQ(again.text().paragraphCount(), 2u);
    EXPECT_TRUE(again.text().hasAttribute({0, 12}, {0, 17}, RichText::Attribute::Bold));
    {
        cLockableGuard lock(*saved);
        // Nothing was edited since the screen was reopened, so the body must match the saved one
        // character for character. The lock covers the reading of the saved message.
        EXPECT_EQ(reopened->bodyView()->text(), saved->GetBodyHtml());
    }
}

// The same fixture on a pad: only the device options differ. The tests written for the phone
// fixture are not run again for this one.
class RichComposePadTest : public RichComposeTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(RichComposeTest, PictureOfTheRichReplyOnThePhone) {
    const auto screen = present(reply());
    ASSERT_TRUE(pageReady(screen));
    screen->bodyView()->becomeFirstResponder();
    harness_->type("Thanks Ann, noted.");
    // Gives the screen a second of harness time to settle after the typing, before the picture is
    // taken.
    harness_->advance(1);
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-rich-phone.png");
}

TEST_F(RichComposePadTest, PictureOfTheRichReplyOnThePad) {
    const auto screen = present(reply());
    ASSERT_TRUE(pageReady(screen));
    screen->bodyView()->becomeFirstResponder();
    harness_->type("Thanks Ann, noted.");
    // Confirms that the typed line is on the page before the picture is taken, as the picture
    // itself is not compared with anything.
    EXPECT_EQ(pageLines(screen).front(), "Thanks Ann, noted.");
    harness_->advance(1);
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-rich-pad.png");
}

}  // namespace
