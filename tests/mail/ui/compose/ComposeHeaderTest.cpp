// The compose header and the Cc/Bcc line: where given recipients go by the mail modes, the
// subject limit, stacking attachment views, the focus order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComposeScreenTestSupport.h"
#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/ui/compose/F2MessageCCField.h"
#include "src/mail/ui/compose/F2MessageComposeControllerFactory.h"
#include "src/mail/ui/compose/F2MessageHeaderView.h"
#include "src/mail/ui/compose/F2MessageHeaderViewDelegate.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/mail/ui/compose/F2SubjectTextField.h"
#include "src/mail/ui/compose/UIViewFirstResponder.h"

namespace {

namespace ui = platform::ui;

// Builds a compose header directly on the test's facade, without a compose controller, and reads
// back its tokens, frames and focus. Where a test needs certain mail modes it sets them before
// calling header(), so that the header is built under them. Owner takes the controller's place as
// the header's delegate: it keeps the heights it is told and counts the requests to move past the
// last field, and the tests compare those records around a step. The closing test needs no header
// and asks the factory which editor a message would get.
struct Owner : F2MessageHeaderViewDelegate {
    void viewDidChangeHeight(ui::View&, double height) override { heights.push_back(height); }
    bool moveToNextInputField() override {
        ++moves;
        return true;
    }
    void didTapRemoveOriginalAttachment(const std::shared_ptr<KXAMessageAttachment>&) override {}
    std::vector<double> heights;
    int moves = 0;
};

class ComposeHeaderTest : public compose_test::ComposeScreenTest {
protected:
    // Makes a new owner on each call, so heights and moves start empty with each header. The
    // fixture keeps it in owner_, where the tests read what it heard.
    std::shared_ptr<F2MessageHeaderView> header() {
        owner_ = std::make_shared<Owner>();
        auto header = F2MessageHeaderView::initWithFrame({0, 0, 320, 132}, facade_, owner_, context_);
        header->setDelegate(owner_);
        root_->view()->addSubview(header);
        return header;
    }
    static std::vector<std::string> names(const F2MessageHeaderView::Tokens& tokens) {
        std::vector<std::string> out;
        for (const auto& token : tokens) out.push_back(token->currentTitle());
        return out;
    }
    static MSG::cPersonage person(const std::string& name, int kind) {
        MSG::cPersonage p;
        // The id comes from the length of the name, so names used together must differ in length:
        // To1 gives 1003, Cc22 1004, None4 1005 and Bcc333 1006.
        p.uuid = static_cast<std::uint32_t>(1000 + name.size());
        p.name = name;
        p.type = kind;
        return p;
    }
    std::shared_ptr<Owner> owner_;
};

TEST_F(ComposeHeaderTest, GivenRecipientsGoWhereTheModesSay) {
    using S = std::vector<std::string>;
    // In email mode DefaultsToBcc moves all but the explicit To: Cc22 and None4, whose type 4
    // names no field, join Bcc333. Outside email mode all four land in Bcc, whatever the second
    // switch says.
    const struct {
        bool emailMode, defaultsToBcc;
        S to, cc, bcc;
    } cases[] = {
        {true, false, {"To1", "None4"}, {"Cc22"}, {"Bcc333"}},
        {true, true, {"To1"}, {}, {"Cc22", "Bcc333", "None4"}},
        {false, false, {}, {}, {"To1", "Cc22", "Bcc333", "None4"}},
        {false, true, {}, {}, {"To1", "Cc22", "Bcc333", "None4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.emailMode) + std::to_string(c.defaultsToBcc));
        setting("EmailModeEnabled", platform::Value(c.emailMode));
        setting("DefaultsToBcc", platform::Value(c.defaultsToBcc));
        const auto h = header();
        h->setRecipients({person("To1", 1), person("Cc22", 2), person("Bcc333", 3), person("None4", 4)});
        EXPECT_EQ(names(h->toTokens()), c.to);
        if (c.emailMode) {
            ASSERT_TRUE(h->ccTokens());
            EXPECT_EQ(names(*h->ccTokens()), c.cc);
            EXPECT_TRUE(h->ccbccInputField()->isExpanded());
        } else {
            // Without email mode there is no Cc list at all, which differs from an empty one, and
            // the header's first field serves as Bcc.
            EXPECT_FALSE(h->ccTokens());
            EXPECT_EQ(h->toOrBccInputField()->label(), "Bcc:");
        }
        EXPECT_EQ(names(h->bccTokens()), c.bcc);
        // The root view outlives the round, so a header left in it would still be there under the
        // next one.
        h->removeFromSuperview();
    }
}

TEST_F(ComposeHeaderTest, TheSubjectStopsAtEightyUnlessItWasGivenLonger) {
    const auto h = header();
    auto& subject = *h->subjectTextField();
    ASSERT_TRUE(subject.becomeFirstResponder());
    // One letter more than the limit: the 81st is refused and 80 remain.
    for (int i = 0; i < 81; ++i) subject.insertText("x");
    EXPECT_EQ(subject.text().size(), 80u);
    EXPECT_TRUE(h->isDirty());

    // A longer subject that was given stays whole and sets its own limit. From 90, one deletion
    // leaves 89, the first z makes 90 again and the second is refused.
    h->setSubject(std::string(90, 'y'));
    subject.setSelectedRange({90, 0});
    EXPECT_TRUE(subject.deleteBackward());
    EXPECT_TRUE(subject.insertText("z"));
    EXPECT_FALSE(subject.insertText("z"));
    EXPECT_EQ(subject.text().size(), 90u);

    // Return hands the focus on and inserts nothing.
    const auto before = subject.text();
    subject.pressReturn();
    EXPECT_EQ(subject.text(), before);
    EXPECT_EQ(owner_->moves, 1);
}

TEST_F(ComposeHeaderTest, AttachmentViewsStackUnderThePanel) {
    const auto h = header();
    h->layoutIfNeeded();
    const double start = h->frame().size.height;
    const auto heardBefore = owner_->heights.size();
    for (int i = 0; i < 3; ++i) {
        // Laying out after each view lets its change of height be heard separately, which gives
        // the three reports counted below.
        h->addAttachmentView(ui::View::create({0, 0, 10, 32}));
        h->layoutIfNeeded();
    }
    const auto& views = h->attachmentViews();
    // With views 32 high and gaps of 6, the first starts at start + 6, the second at start + 44,
    // and the header ends up 114 taller.
    EXPECT_EQ(views[0]->frame().origin.y, start + 6);
    EXPECT_EQ(views[1]->frame().origin.y, views[0]->frame().origin.y + 32 + 6);
    EXPECT_EQ(h->frame().size.height, start + 3 * (32 + 6));
    EXPECT_EQ(owner_->heights.size(), heardBefore + 3);
    h->layoutIfNeeded();
    EXPECT_EQ(owner_->heights.size(), heardBefore + 3);  // no change, nothing heard
    EXPECT_FALSE(h->isDirty());
}

TEST_F(ComposeHeaderTest, FocusMovesFromFieldToField) {
    // Set before the header is made, since this mode decides which field its focus goes to.
    setting("DefaultsToBcc", platform::Value(true));
    const auto h = header();
    auto line = h->ccbccInputField();
    // DefaultsToBcc: the header's focus opens the line into Bcc.
    EXPECT_TRUE(h->becomeFirstResponder());
    EXPECT_TRUE(line->isExpanded());
    EXPECT_TRUE(line->bccInputField()->textField()->isFirstResponder());
    EXPECT_EQ(h->inputFieldThatContainsFirstResponder(), line->bccInputField());
    // Return in the empty Bcc goes to the subject, and from there to the owner.
    line->bccInputField()->textField()->pressReturn();
    EXPECT_TRUE(h->subjectTextField()->isFirstResponder());
    EXPECT_EQ(UIViewFirstResponder::findFirstResponder(h), h->subjectTextField());
    EXPECT_FALSE(line->isExpanded());  // the subject took the focus and both fields are empty
    h->subjectTextField()->pressReturn();
    EXPECT_EQ(owner_->moves, 1);
    // A Bcc token keeps the line open.
    line->addBCCRecipient(KXAMessagePerson::personWithEmail("ann@a.example", "Ann"));
    line->expand(false, {});
    line->collapseIfEmpty(false);
    // The token counts as content, so collapseIfEmpty leaves the line open, whereas above both
    // fields were empty and it closed.
    EXPECT_TRUE(line->isExpanded());
}

TEST_F(ComposeHeaderTest, RichTextIsForNewMessagesAndHtmlOriginals) {
    EXPECT_TRUE(F2MessageComposeControllerFactory::useRichTextEditor(nullptr, context_));
    auto plain = std::make_shared<MSG::cUnsentMessage>("plain");
    auto html = std::make_shared<MSG::cUnsentMessage>("plain");
    // Both messages have the same plain body; only the HTML set here, between Lock and Unlock,
    // separates the two answers below.
    html->Lock();
    html->SetBodyHtml("<b>x</b>");
    html->Unlock();
    // No preference manager: rich text counts as enabled.
    EXPECT_FALSE(F2MessageComposeControllerFactory::useRichTextEditor(
        KXAMessageContent::initWithID(KXAMessageID::initWithToken(plain->GetToken(), 6), plain), context_));
    EXPECT_TRUE(F2MessageComposeControllerFactory::useRichTextEditor(
        KXAMessageContent::initWithID(KXAMessageID::initWithToken(html->GetToken(), 6), html), context_));
}

}  // namespace
