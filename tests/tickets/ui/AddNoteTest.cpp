/*
 * Follows a ticket note from typed text to closed screen: first the cleaning and wrapping of the
 * text, then the view that sends it, then the modal screen a ticket opens around that view. The
 * view test plays the server by passing results to handleAddResult, so it decides when a request
 * ends. The nonce ties the parts together: the ticket makes it, and the view repeats it on each
 * new try. The screen test runs once per idiom.
 */
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/tickets/API/DuvoRequests.h"
#include "src/tickets/ui/DuvoAddNote.h"
#include "src/tickets/ui/F2DuvoViewController.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "testing/harness/ScreenHarness.h"

using platform::ui::input::ViewQuery;
using testing_support::ScreenHarness;

namespace {

TEST(DuvoNoteTextTest, CleaningWrappingAndLimits) {
    using Outcome = DuvoNoteText::Outcome;
    // "nine" ends in a line break and still counts as nine lines, the most that is accepted; "ten"
    // adds one more line and is refused.
    std::string nine, ten;
    for (int i = 0; i < 9; ++i) nine += "line " + std::to_string(i) + "\n";
    ten = nine + "line 9";
    // 200 letters without a blank are cut at the width of 80: 80 + 80 + 40.
    const std::string word(200, 'w');
    struct Case {
        const char* name;
        std::string text;
        Outcome outcome;
        std::vector<std::string> lines;
    };
    // In the accepted rows the last line ends in one blank, even where the text had none. Line
    // breaks and U+2028 both start a new line, lines left blank are dropped, and a tab becomes a
    // blank, so "b\tc" turns into "b c ".
    const Case cases[] = {
        {"blank", " \n\t \n ", Outcome::Empty, {}},
        {"empty", "", Outcome::Empty, {}},
        {"trimmed", "  hello  \n", Outcome::Lines, {"hello "}},
        {"blank lines between paragraphs", "first\n\n\n\nsecond", Outcome::Lines, {"first", "second "}},
        {"nine lines", nine, Outcome::Lines, {"line 0", "line 1", "line 2", "line 3", "line 4", "line 5", "line 6", "line 7", "line 8 "}},
        // The wrap's blanks stay on the lines sent: a line ending in a word of exactly the free places
        // has none, the others keep theirs.
        {"blanks kept", std::string(79, 'a') + " b\tc", Outcome::Lines, {std::string(79, 'a') + " ", "b c "}},
        {"ten lines", ten, Outcome::TooLong, {}},
        {"a long word", word, Outcome::Lines, {std::string(80, 'w'), std::string(80, 'w'), std::string(40, 'w') + " "}},
        {"a line separator", "one\xE2\x80\xA8two", Outcome::Lines, {"one", "two "}},
    };
    for (const auto& c : cases) {
        const auto note = DuvoNoteText::prepare(c.text);
        EXPECT_EQ(note.outcome, c.outcome) << c.name;
        // A refused text is judged by its outcome alone.
        if (c.outcome == Outcome::Lines) {
            EXPECT_EQ(note.lines, c.lines) << c.name;
        }
    }
}

// Counts the endings the view reports and keeps the latest word on whether there is content to
// send.
struct NoteDelegate : DuvoAddNoteViewDelegate {
    void addNoteDidComplete() override { ++completed; }
    void addNoteDidCancel() override { ++cancelled; }
    void addNoteTextChanged(bool content) override { enabled = content; }
    int completed = 0, cancelled = 0;
    bool enabled = false;
};

// A result without a response. The flag after the message is set for negative codes only, so 2 and
// 0 arrive as the server's own verdicts.
std::shared_ptr<TransactionResult> resultOf(const std::shared_ptr<Request>& request, int code, const std::string& message) {
    return std::make_shared<TransactionResult>(request, nullptr, false, true, code, message, code < 0, TransactionServerRequest::TYPE_NAME);
}

TEST(AddNoteTest, TheNoteIsSentOnceAndItsFailuresKeepTheScreen) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto delegate = std::make_shared<NoteDelegate>();
    auto view = DuvoAddNoteView::create(42, {}, "30011552555800", delegate, nullptr);
    harness.show(view);
    view->addNote();
    EXPECT_TRUE(harness.find(ViewQuery::text("Cannot add an empty note.")));
    harness.tapAlertButton("Close");
    ASSERT_TRUE(view->becomeFirstResponder());
    // Blanks alone do not count as content, in line with the "blank" row above.
    harness.type("   ");
    EXPECT_FALSE(delegate->enabled);
    harness.type("Printer fixed");
    EXPECT_TRUE(delegate->enabled);

    view->addNote();
    const auto first = view->request();
    ASSERT_TRUE(first);
    // The numbers before the values are lengths: 2 for "42", 14 for "Printer fixed " with the
    // blank the wrapping adds. The three blanks typed first are trimmed away.
    EXPECT_EQ(first->text(), "2|#30011552555800|duvo|2|42|note|14|Printer fixed ");
    view->addNote();  // in flight: nothing new
    EXPECT_EQ(view->request(), first);

    view->handleAddResult(resultOf(first, 2, "Ticket closed"));
    EXPECT_TRUE(harness.find(ViewQuery::text("Could not add note: Ticket closed")));
    harness.tapAlertButton("Close");
    // A failure clears the request; while one is held, addNote does nothing, so without this no
    // second try could start.
    EXPECT_FALSE(view->request());
    view->addNote();
    const auto second = view->request();
    ASSERT_TRUE(second);
    // A new request object, but the same text. Should the first try have been stored although its
    // reply failed, the demo service still keeps one note per nonce.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->text(), first->text());  // the same nonce again
    view->handleAddResult(resultOf(second, -1, "Not connected"));
    // For a negative code the alert leaves out the message, unlike the server's "Ticket closed"
    // above.
    EXPECT_TRUE(harness.find(ViewQuery::text("Could not add note.")));
    harness.tapAlertButton("Close");
    EXPECT_EQ(delegate->completed, 0);

    view->addNote();
    view->handleAddResult(resultOf(view->request(), 0, ""));
    EXPECT_EQ(delegate->completed, 1);
    view->cancel();
    EXPECT_EQ(delegate->cancelled, 1);
}

// The parameter picks the idiom: true for the pad, false for the phone.
class AddNoteScreenTest : public ::testing::TestWithParam<bool> {};

TEST_P(AddNoteScreenTest, TheTicketScreenOpensTheModalScreen) {
    ScreenHarness harness(GetParam() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
    auto context = F2UserContext::create({});
    auto ticket = F2DuvoViewController::initWithDuvoNumber(42, context);
    auto navigation = platform::ui::NavigationController::create(ticket);
    harness.show(navigation);
    harness.pump();
    EXPECT_EQ(ticket->title(), "DUVO 42");
    const std::string nonce = ticket->addNoteNonce();
    // The user's uuid with a fixed tail: uuid 3001 would give 30011552555800, the nonce the view
    // test passes by hand.
    EXPECT_EQ(nonce, std::to_string(context->uuid()) + "1552555800");
    ticket->onAddNote();
    harness.pump();
    // The note screen comes inside a navigation controller of its own, so it is reached in two
    // steps.
    auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(ticket->presentedViewController());
    ASSERT_TRUE(presented);
    auto note = std::dynamic_pointer_cast<F2DuvoAddNoteController>(presented->topViewController());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->title(), "Add Note");
    ASSERT_TRUE(note->addItem());
    // The item starts disabled and follows the content, as the delegate's flag does in the view
    // test.
    EXPECT_FALSE(note->addItem()->isEnabled());
    // Unlike the view test, nothing here makes the text view first responder before typing.
    harness.type("The printer on floor 3 prints again.");
    EXPECT_TRUE(note->addItem()->isEnabled());
    harness.savePng(std::string("tickets_add_note_") + (GetParam() ? "pad" : "phone"));
    harness.tap("Cancel");
    harness.pump();
    EXPECT_FALSE(ticket->presentedViewController());
}

// The last argument names the runs by idiom, so a failure reads as Pad or Phone instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Idioms, AddNoteScreenTest, ::testing::Values(false, true), [](const auto& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace
