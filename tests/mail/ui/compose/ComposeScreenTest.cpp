// The plain compose screen on the test gateway: creation and quoting, Send and its checks, the
// request the gateway receives, drafts, cancel, autosave.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ComposeScreenTestSupport.h"
#include "SystemVersionScope.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/mail/ui/app/F2MessageApp.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/mail/ui/compose/F2MessageComposeBodyTextViewAdapter.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/uihelpers/TextViews/F2TextView.h"
#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"
#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/ui/compose/F2MessageCCField.h"
#include "src/mail/ui/compose/F2MessageComposeBody.h"
#include "src/mail/ui/compose/F2MessageComposeController.h"
#include "src/mail/ui/compose/F2MessageHeaderView.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/mail/ui/reader/F2MessageDisplayAttachmentView.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/mail/ui/compose/F2MessageRteComposeController.h"
#include "src/mail/ui/compose/F2SubjectTextField.h"
#include "src/shell/popover/F2PopoverController.h"
#include "platform/ui/PopoverController.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"

namespace {

using compose_test::ComposeScreenTest;

// Runs the compose screen against the test gateway, from typing and tapping to the request or
// draft that arrives there. The base fixture builds screens, types into fields, reads the alerts
// and sheets on show and parses the compose requests; the fixtures further down derive from it to
// add address book contacts, device contacts or the pad's size. Answers and animations need the
// run loop, so tests wait for a condition or advance the clock before they check. Settings are put
// in place before the screen that should start with them is built. Shared state such as hooks, the
// device's address book and the animation mode is put back after use.
class ComposeControllerTest : public ComposeScreenTest {
protected:
    // Only builds the screen, with no original and no header, which makes it a new message.
    // present() puts it up; tests that check just the starting state leave that out.
    std::shared_ptr<F2MessageComposeController> newMessage(std::optional<std::string> subject = std::nullopt) {
        return F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, subject, false);
    }
    static void type(F2MessageInputField& field, const std::string& text) {
        // A failed ASSERT leaves this helper alone, not the test that called it, so the test goes
        // on and its own checks must notice the missing text.
        ASSERT_TRUE(field.textField()->becomeFirstResponder());
        // Goes byte by byte so that each letter arrives as a keystroke of its own. The text must
        // be ASCII, as a longer UTF-8 letter would be split.
        for (char c : text) field.textField()->insertText(std::string(1, c));
    }
    std::string alert() const {
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        // Gives the newest alert as "title | message", or an empty string when none is up, so one
        // comparison covers both parts or the absence.
        return alerts.empty() ? "" : alerts.back()->title() + " | " + alerts.back()->message();
    }
    // The buttons of the visible sheet as the person sees them, top first.
    std::vector<std::string> sheetButtons() const {
        const auto sheet = F2ActionSheet::visibleActionSheet();
        // A sheet that exists but is not in a window is not on screen, so it counts as having no
        // buttons.
        if (!sheet || !sheet->window()) return {};
        std::vector<std::pair<double, std::string>> shown;
        // Searches the sheet's whole window, not only the sheet's own subviews. A hidden view ends
        // its branch, so buttons inside it are left out even if they are not hidden themselves.
        const std::function<void(const platform::ui::View&)> walk = [&](const platform::ui::View& view) {
            if (view.isHidden()) return;
            // Buttons without a title are passed over, since the result is a list of titles.
            if (const auto* button = dynamic_cast<const platform::ui::Button*>(&view); button && !button->currentTitle().empty())
                shown.emplace_back(view.convertRect(view.bounds(), sheet->window().get()).origin.y, button->currentTitle());
            for (const auto& sub : view.subviews()) walk(*sub);
        };
        walk(*sheet->window());
        // Orders by the top edge in window coordinates, because the order of subviews need not be
        // the order on screen. Buttons at the same height keep the order in which they were found.
        std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> out;
        for (const auto& [y, title] : shown) out.push_back(title);
        return out;
    }
    void tapSheet(const std::string& title) {
        harness_->advance(1);  // the sheet slides in
        harness_->tap(title);
    }
    // Before 7 the screen keeps the older system's look: the options button's own image, a plain
    // body inset in its view with the header at its edge, and a caret the system keeps in sight.
    void olderSystemLook(const std::string& device) {
        const auto r2ezo = R2Ezo::bundle()->imageNamed("global_toolbar_btn_options_normal.png");
        const struct {
            const char* version;
            std::shared_ptr<platform::ui::Image> options;
            double bodyX, headerX;
            platform::ui::EdgeInsets indicators, container;
            bool clips, followsCaret;
        } cases[] = {
            {"12.0", r2ezo, 0, 0, {}, {10, 10, 10, 10}, true, true},
            {"6.1", platform::ui::Image::named(device == "pad" ? "global_ic_chrome_down_arrow" : "msg_btn_compose_settings"), 7, -7, {-7, -7, 0, -7}, {8, 0, 8, 0}, false, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.version);
            // Set before the screen is made, so that building, showing and typing all run under
            // this version. The scope object ends with the round, after the screen is dismissed.
            compose_test::SystemVersionScope version(c.version);
            const auto screen = present(newMessage(std::string("Notes")));
            // A missing image would be null and could equal a button that has no image either, so
            // the comparison counts only once the expected one exists.
            ASSERT_TRUE(c.options);
            EXPECT_EQ(screen->settingsButtonItem()->image(), c.options);
            const auto body = std::dynamic_pointer_cast<F2MessageComposeBodyTextViewAdapter>(screen->bodyView());
            // The text view under test sits inside the adapter, so a body of another kind ends the
            // test here rather than at a null pointer.
            ASSERT_TRUE(body);
            const auto& text = *body->textView();
            EXPECT_EQ(text.frame().origin.x, c.bodyX);
            EXPECT_EQ(screen->messageHeaderView()->frame().origin.x, c.headerX);
            EXPECT_EQ(text.scrollIndicatorInsets(), c.indicators);
            EXPECT_EQ(text.textContainerInset(), c.container);
            EXPECT_EQ(text.clipsToBounds(), c.clips);
            harness_->savePng(std::string("mail-compose-plain-body-") + c.version + "-" + device);
            harness_->tap(body->textView());
            for (int line = 0; line < 70; ++line) harness_->type("\n");  // past the bottom on either device
            harness_->advance(1);
            // Compares two yes-or-no answers: after the 70 line breaks the body must have scrolled
            // on 12.0 and must still be at the top, or above it, on 6.1.
            EXPECT_EQ(text.contentOffset().y > 0, c.followsCaret) << text.contentOffset().y;
            root_->dismissViewController(false);
            harness_->pump();
        }
    }
    // Waits for the nth compose request and returns its compose part. n counts from 1 over the
    // whole test, so a test that sends more than once passes the number seen before plus one.
    Json::Value composeRequest(std::size_t n = 1) {
        EXPECT_TRUE(waitFor([&] { return mail_->bodies("compose").size() >= n; }));
        const auto bodies = mail_->bodies("compose");
        // After a timeout the failure is already recorded; a null value is returned instead of
        // reading past the end, and the caller's own checks then fail too.
        return bodies.size() >= n ? mail_test::parse(bodies[n - 1])["compose"] : Json::Value();
    }
};

TEST_F(ComposeControllerTest, ANewMessageStartsWithTheSignatureAndTheCaretFirst) {
    for (const bool signature : {true, false}) {
        setting("includeOnCompose", platform::Value(signature));
        const auto screen = newMessage();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->title(), "Compose");
        // With the signature on, the body is two line breaks and then Sig. The selection at 0 lies
        // before both, so the person types above the signature.
        EXPECT_EQ(screen->bodyView()->text(), signature ? "\n\nSig" : "");
        EXPECT_EQ(screen->bodyView()->selectedRange().location, 0u);
        EXPECT_FALSE(screen->sendBarButtonItem()->isEnabled());
        EXPECT_EQ(screen->messageHeaderView()->toOrBccInputField()->label(), "To:");
        // The signature the screen put in itself does not count as a change, or Cancel would ask
        // about a message nobody touched.
        EXPECT_FALSE(screen->dirty());
    }
}

TEST_F(ComposeControllerTest, TheOriginalsAttachmentsShowInTheHeaderAndARemovedOneLeavesTheMessage) {
    const auto screen = newMessage();
    MSG::cAttachment hidden(MSG::cAttachment::kNewsType, "STORY_HIDDEN", "Inline image");
    // Hidden attachments belong to the message but get no view, so the header's list and the
    // message's list differ in length from here on.
    hidden.hidden = true;
    MSG::cAttachment document("application/pdf", "report.pdf", "Report");
    document.documentId = "DOC_1";
    // 20480 bytes are 20 times 1024, which the view shows as 20KB.
    document.size = 20480;
    const std::vector<MSG::cAttachment> originals{MSG::cAttachment(std::string("STORY_1")), hidden,
                                                  MSG::cAttachment(MSG::cAttachment::kFunctionType, "GP", "Price graph"),
                                                  document};
    // Given before the screen is presented, as the original's attachments would be, so they are
    // part of the state it starts from.
    screen->setAttachmentRecords(originals);
    present(screen);
    const auto header = screen->messageHeaderView();
    std::vector<std::shared_ptr<F2MessageDisplayAttachmentView>> shown;
    for (const auto& view : header->attachmentViews())
        if (auto display = std::dynamic_pointer_cast<F2MessageDisplayAttachmentView>(view)) shown.push_back(display);
    // The hidden one stays out of sight; the others can be removed but not opened. The document
    // shows its size, and a function this device cannot run is named as such, as in the reader.
    ASSERT_EQ(shown.size(), 3u);
    // The views skip the hidden attachment, so their positions shift: shown[0] is originals[0],
    // shown[1] is originals[2] and shown[2] is originals[3].
    EXPECT_EQ(shown[0]->attachment()->cAttachment().documentId, originals[0].documentId);
    EXPECT_EQ(shown[1]->attachment()->cAttachment().descriptor, "GP");
    const struct {
        std::size_t view;
        std::string name;
        std::optional<std::string> size;  // none: no size shown
    } looks[] = {{1, "Unsupported Function (GP)", std::nullopt}, {2, "Report", "20KB"}};
    for (const auto& look : looks) {
        const auto& view = *shown[look.view];
        EXPECT_EQ(view.attachment()->displayableName(), look.name) << look.view;
        // Checks both directions at once: the label is visible when a size is expected and hidden
        // when none is, as for the function.
        EXPECT_EQ(!view.sizeLabel()->isHidden(), look.size.has_value()) << look.view;
        if (look.size) {
            EXPECT_EQ(view.sizeLabel()->text(), *look.size);
        }
    }
    for (const auto& view : shown) {
        EXPECT_TRUE(view->isRemovable());
        EXPECT_FALSE(view->isInteractive());
    }
    // Attachments brought over from the original are the starting state, not an edit. Only the
    // removal further down makes the screen dirty.
    EXPECT_FALSE(screen->dirty());
    harness_->savePng("mail-compose-original-attachments-phone");

    shown[1]->removeButton()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    const auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_FALSE(alerts.empty());
    // The question uses the name the view shows, here "Unsupported Function (GP)", not the title
    // the attachment was created with.
    EXPECT_EQ(alerts.back()->title(), "Remove \"" + shown[1]->attachment()->displayableName() + "\"?");
    harness_->tapAlertButton("Remove");
    EXPECT_EQ(header->attachmentViews().size(), 2u);
    EXPECT_TRUE(screen->dirty());
    // The list is copied into left while the message is locked, so it can be read after Unlock.
    screen->unsentMessage()->Lock();
    const auto left = screen->unsentMessage()->GetAttachments();
    screen->unsentMessage()->Unlock();
    // Four attachments less the removed one. The hidden one is still among them although the
    // header now shows two views, so removal must not rebuild the message's list from the views.
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].documentId, originals[0].documentId);
    EXPECT_TRUE(left[1].hidden);
}

TEST_F(ComposeControllerTest, AReplyQuotesTheOriginalAndMarksTheMessage) {
    auto original = std::make_shared<MSG::cUnsentMessage>("The original");
    // The content and the header carry the same id, M77, which the reply must later name as its
    // original.
    const auto content = KXAMessageContent::initWithID(KXAMessageID::initWithID("M77", 1), original);
    MSG::cPersonage ann;
    ann.uuid = 1001;
    ann.name = "Ann Anders";
    ann.firm = "North Bank";
    const auto header = std::make_shared<KXAInboxMessageHeader>(KXAMessageID::initWithID("M77", 1), 1700000000, "Rates", std::vector<std::string>{},
                                                                KXAMessagePerson::initWithPersonage(ann));
    // The type sends Ann to the To field when she is passed in the list of recipients.
    ann.type = MSG::cPersonage::TO;
    const auto screen = F2MessageComposeController::initWithManager(facade_, context_, content, header, std::string("Re: Rates"),
                                                                    false, std::vector<MSG::cPersonage>{ann});
    const auto body = screen->bodyView()->text().value_or("");
    // rfind with position 0 can match only at the very start, so this is a test of the beginning.
    // It fixes the order: space for the answer, the signature, then the quoted header with the
    // firm in brackets.
    EXPECT_EQ(body.rfind("\n\nSig\n----- Original Message -----\nFrom: Ann Anders (North Bank)\n", 0), 0u) << body;
    // The quoted text follows the header lines after an empty line. Only its presence is checked,
    // so the header lines in between may vary.
    EXPECT_NE(body.find("\n\nThe original"), std::string::npos);
    EXPECT_EQ(screen->messageHeaderView()->subjectTextField()->text(), "Re: Rates");
    ASSERT_EQ(screen->messageHeaderView()->toTokens().size(), 1u);
    EXPECT_EQ(screen->messageHeaderView()->toTokens()[0]->currentTitle(), "Ann Anders");
    present(screen);
    EXPECT_TRUE(screen->sendBarButtonItem()->isEnabled()) << "a reply can go at once";
    screen->unsentMessage()->Lock();
    // The reply carries the original's id along, which ties the two together beyond the quoted
    // text. The id is read under the message's lock.
    EXPECT_EQ(screen->unsentMessage()->GetOriginalMsgID(), MSG::MsgID("M77"));
    screen->unsentMessage()->Unlock();
}

TEST_F(ComposeControllerTest, SendDeliversOneCleanRequestAndClosesTheScreen) {
    const auto screen = present(newMessage());
    EXPECT_FALSE(screen->sendBarButtonItem()->isEnabled());
    auto& header = *screen->messageHeaderView();
    type(*header.toOrBccInputField(), "bob@example.test");
    // Typed text is only a transient until it is resolved into a token. Send was disabled before
    // this step and is enabled after it.
    EXPECT_TRUE(header.toOrBccInputField()->resolveOutstandingTransients());
    EXPECT_TRUE(screen->sendBarButtonItem()->isEnabled());
    // A pasted subject and a name with line breaks go out on one line.
    header.subjectTextField()->setText("Lunch\r\nBcc: eve@evil.example");
    MSG::cPersonage cy;
    cy.uuid = kColleague;
    cy.name = "Bob\nStone";
    header.ccbccInputField()->addBCCRecipient(KXAMessagePerson::initWithPersonage(cy));
    screen->bodyView()->setText("See you at one.");
    screen->sendTapped();

    const auto compose = composeRequest();
    // The carriage return and the line feed each become one space, hence the two spaces. The rest
    // stays plain subject text and cannot start a header line of its own.
    EXPECT_EQ(compose["subject"], "Lunch  Bcc: eve@evil.example");
    EXPECT_EQ(compose["text"], "See you at one.");
    // One entry for To and one for Bcc. A third would mean that the address inside the subject had
    // been taken for a recipient.
    ASSERT_EQ(compose["recipients"].size(), 2u);
    EXPECT_EQ(compose["recipients"][0]["flags"][0], "TO");
    EXPECT_EQ(compose["recipients"][0]["email"][0], "bob@example.test");
    EXPECT_EQ(compose["recipients"][1]["flags"][0], "BCC");
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
    // Counted after the screen has closed, so a second request sent on the way out would be seen
    // as well.
    EXPECT_EQ(mail_->bodies("compose").size(), 1u);
}

// A person types an address into To and taps Send without Return: the address is a recipient
// of what goes out. Text that is no address disables Send; a tap then sends and saves nothing.
TEST_F(ComposeControllerTest, SendTakesTheAddressStillBeingTyped) {
    // The address is taken with and without a recipient before it. In the last case Bob alone
    // would be enough to send, so it is the unfinished text that holds Send back.
    const struct {
        bool withToken;  // Bob is already a recipient
        const char* typed;
        bool sent;
    } cases[] = {{false, "ann@example.test", true}, {true, "ann@example.test", true}, {true, "not an address", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.withToken ? " after a token" : ""));
        // The gateway keeps the requests of earlier rounds, so each round counts from here.
        const auto requests = mail_->bodies("compose").size();
        const auto screen = present(newMessage(std::string("Hello")));
        auto& to = *screen->messageHeaderView()->toOrBccInputField();
        if (c.withToken) to.addRecipient(KXAMessagePerson::personWithEmail("bob@example.test", "Bob"));
        harness_->pump();
        harness_->tap(to.textField());
        harness_->type(c.typed);
        // The text must still be a transient when Send is tapped; had it become a token already,
        // the case would prove nothing.
        EXPECT_EQ(to.transient(), c.typed);
        EXPECT_EQ(screen->sendBarButtonItem()->isEnabled(), c.sent);
        harness_->tap("Send");
        EXPECT_EQ(alert(), "");
        if (c.sent) {
            const auto compose = composeRequest(requests + 1);
            // Recipients of one kind share a single entry whose email list grows. With Bob's token
            // it holds two addresses and the typed one comes last.
            ASSERT_EQ(compose["recipients"].size(), 1u);
            const auto& emails = compose["recipients"][0]["email"];
            ASSERT_EQ(emails.size(), c.withToken ? 2u : 1u) << compose.toStyledString();
            EXPECT_EQ(emails[emails.size() - 1], c.typed);
            EXPECT_TRUE(waitFor([&] { return !presented(); }));
        } else {
            // The condition can never hold, so this simply lets 0.3 seconds pass. A request or
            // draft set off by the tap has time to arrive before the checks that there is none.
            harness_->runUntil([] { return false; }, 0.3);
            EXPECT_TRUE(presented());
            EXPECT_EQ(mail_->bodies("compose").size(), requests);
            EXPECT_EQ(storedDrafts(), 0u);
            // The text is still there to be corrected: the refused tap neither clears it nor turns
            // it into a token.
            EXPECT_EQ(to.transient(), c.typed);
            root_->dismissViewController(false);
            harness_->pump();
        }
    }
}

TEST_F(ComposeControllerTest, AScheduleInThePastAsksFirst) {
    const auto screen = present(newMessage(std::string("Later")));
    screen->messageHeaderView()->toOrBccInputField()->addRecipient(KXAMessagePerson::personWithEmail("bob@example.test", "Bob"));
    screen->unsentMessage()->Lock();
    // 3600 seconds before now, an hour ago. The time stamp and the frequency are changed together
    // under one lock.
    screen->unsentMessage()->SetReleaseTimeStamp(static_cast<std::int64_t>(platform::Date::now().secondsSince1970) - 3600);
    screen->unsentMessage()->SetFrequency(MSG::cUnsentMessage::ONCE);
    screen->unsentMessage()->Unlock();
    screen->sendTapped();
    EXPECT_EQ(alert(), "Warning | Message has been scheduled for a time in the past.");
    harness_->tapAlertButton("Cancel");
    harness_->advance(1);
    // runUntil tells whether the condition came true, so false here means that a full second went
    // by without a request.
    EXPECT_FALSE(harness_->runUntil([&] { return !mail_->bodies("compose").empty(); }, 1)) << "Cancel sent it";
    EXPECT_TRUE(presented());
    EXPECT_EQ(storedDrafts(), 0u);
    // The first answer is not remembered: the same message asks again, and this time the person
    // agrees.
    screen->sendTapped();
    harness_->tapAlertButton("Send Now");
    const auto compose = composeRequest();
    // Send Now skips the question, not the schedule: the request still carries the delay with its
    // frequency.
    EXPECT_EQ(compose["composeOptions"]["delay"]["frequency"], "ONCE");
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
}

TEST_F(ComposeControllerTest, CancelOffersWhatFitsTheScreen) {
    // Unchanged: closes at once, nothing stored.
    auto screen = present(newMessage());
    // No sheet and no question for an untouched screen: the absence of a sheet is checked at once,
    // before waiting for the screen to go.
    screen->cancelTapped();
    EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
    EXPECT_TRUE(waitFor([&] { return !presented(); }));

    // A changed new message: delete or save.
    screen = present(newMessage());
    type(*screen->messageHeaderView()->toOrBccInputField(), "bob@example.test");
    // Makes the first address a token. The second, typed below, stays loose text, so the saved
    // draft can show which of the two is kept.
    screen->messageHeaderView()->toOrBccInputField()->resolveOutstandingTransients();
    type(*screen->messageHeaderView()->toOrBccInputField(), "typed@example.test");
    screen->cancelTapped();
    EXPECT_EQ(sheetButtons(), (std::vector<std::string>{"Delete Draft", "Save Draft", "Cancel"}));
    tapSheet("Save Draft");
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
    ASSERT_TRUE(waitFor([&] { return storedDrafts() == 1; }));
    // Shares ownership of the message, so that it outlives the screen and can be opened again as a
    // draft below.
    std::shared_ptr<MSG::cUnsentMessage> saved = screen->unsentMessage();
    saved->Lock();
    ASSERT_EQ(saved->GetRecipients().size(), 1u);  // the typed text was dropped
    saved->Unlock();

    // The draft reopened: its contents, and save or leave it.
    screen = present(F2MessageComposeController::initWithManager(facade_, context_, saved, {}));
    // The same message now counts as a draft, which changes what Cancel offers: Don't Save in
    // place of Delete Draft, because a stored copy exists to go back to.
    EXPECT_TRUE(screen->isDraft());
    ASSERT_EQ(screen->messageHeaderView()->toTokens().size(), 1u);
    EXPECT_EQ(screen->messageHeaderView()->toTokens()[0]->currentTitle(), "bob@example.test");
    // A copy of the stored draft from before the edit. Comparing against it at the end catches a
    // changed draft, which the count of drafts would not.
    const auto stored = drafts_[saved->GetTokenString()];
    ASSERT_FALSE(stored.isNull());
    screen->messageHeaderView()->subjectTextField()->setText("Changed");
    screen->messageBodyDidChange();
    screen->cancelTapped();
    EXPECT_EQ(sheetButtons(), (std::vector<std::string>{"Don't Save", "Save Draft", "Cancel"}));
    tapSheet("Don't Save");
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
    // Lets time pass so that a save started by mistake would reach the store before it is
    // compared.
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_EQ(storedDrafts(), 1u);
    EXPECT_EQ(drafts_[saved->GetTokenString()], stored) << "the draft stays as it was";
}

// The sheet still slides in when a person taps Cancel or Send: the screen closes all the same,
// once it is in, and Send's message goes out.
TEST_F(ComposeControllerTest, CancelOrSendTappedWhileTheScreenSlidesInStillCloses) {
    for (const std::string button : {"Cancel", "Send"}) {
        SCOPED_TRACE(button);
        // Taken before this round's tap, so the request awaited below is the new one.
        const auto requests = mail_->bodies("compose").size();
        const auto screen = newMessage(std::string("Hi"));
        screen->messageHeaderView()->toOrBccInputField()->addRecipient(KXAMessagePerson::personWithEmail("bob@example.test", "Bob"));
        // Timed animations take up time on the clock, which leaves a moment to tap in the middle
        // of the slide-in. With Immediate the screen would be in place before the tap.
        platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
        const auto navigation = platform::ui::NavigationController::create(screen);
        root_->presentViewController(navigation, true);
        harness_->tap(button);
        // Guards the test itself: if the slide-in were already over, the tap would be an ordinary
        // one and the case would pass without testing anything.
        ASSERT_TRUE(navigation->isBeingPresented()) << "the tap came after the slide-in";
        // Gives the slide-in time to end and the close that waited for it time to run.
        harness_->advance(1);
        platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate);
        EXPECT_FALSE(presented());
        if (button == "Send") {
            EXPECT_EQ(composeRequest(requests + 1)["subject"], "Hi");
        }
        // The screen is up here only when the check above failed. Taking it down keeps that
        // failure from spreading into the next round.
        if (presented()) root_->dismissViewController(false);
        harness_->pump();
    }
}

TEST_F(ComposeControllerTest, BeforeSevenTheOptionsImageAndThePlainBodyFollowTheOlderSystem) { olderSystemLook("phone"); }

TEST_F(ComposeControllerTest, TheAutosaveCopyFollowsTheScreenAndGoesWithIt) {
    const auto screen = present(newMessage());
    harness_->advance(31);  // unchanged: nothing saved
    EXPECT_FALSE(screen->autosaveMessage());
    screen->bodyView()->setText("Draft text");
    // Tells the screen that its body changed, which is what marks it for the next autosave.
    screen->messageBodyDidChange();
    harness_->advance(31);
    ASSERT_TRUE(screen->autosaveMessage());
    const auto id = screen->autosaveMessage()->GetTokenString();
    // count comes first, because reading drafts_[id] for an id not stored yet would add a null
    // entry. Null means no draft, as the wait after Delete Draft shows.
    ASSERT_TRUE(waitFor([&] { return drafts_.count(id) && !drafts_[id].isNull(); }));
    EXPECT_EQ(drafts_[id]["content"], "Draft text");
    harness_->advance(31);
    // The second autosave writes over the first. A new id each time would leave one stored draft
    // per interval.
    EXPECT_EQ(screen->autosaveMessage()->GetTokenString(), id);  // the same id again
    screen->cancelTapped();
    tapSheet("Delete Draft");
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
    // Deleting removes the stored autosave copy too, not only the screen's own message, so nothing
    // is left to turn up among the drafts.
    ASSERT_TRUE(waitFor([&] { return drafts_[id].isNull(); }));
    EXPECT_EQ(storedDrafts(), 0u);
}

TEST_F(ComposeControllerTest, ARestrictedLoginWaitsThirtySecondsForTheSettingsAtMost) {
    // The restriction is in force before the screen is made, so it opens waiting for the settings
    // instead of being ready to type.
    setting("ExpnTortureEnabled", platform::Value(true));
    present(newMessage());
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Updating Settings...")));
    harness_->renderToPng(testing_support::ScreenHarness::outputFolder() / "mail-compose-updating-settings-phone.png");
    // One second past the thirty the screen waits. With no settings by then, the wait ends in the
    // alert.
    harness_->advance(31);
    EXPECT_EQ(alert().rfind("MSG Restricted | Sending of messages on your login has been disabled.", 0), 0u);
    harness_->tapAlertButton("Close");
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
    // Being turned away leaves no trace: closing from this alert neither asks about a draft nor
    // stores one.
    EXPECT_EQ(storedDrafts(), 0u);

    // Settings that lift the restriction in time: composing goes on.
    const auto screen = present(newMessage());
    setting("ExpnTortureEnabled", platform::Value(false));
    // The changed value alone is not enough; this call is what tells the open screen to look at
    // the settings again.
    screen->messageSettingsDidUpdate();
    // Passes the same limit as before. No alert now shows that the earlier wait was called off,
    // not merely covered up.
    harness_->advance(31);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_TRUE(presented());
}

TEST_F(ComposeControllerTest, TheDisclosureWarningAndTheDeviceContactsPromptEachShowOnlyWhenDue) {
    // The mail app's own settings, kept in the user's key-value store.
    store_ = F2SettingsStore::create(F2MessageApp::kSettingsDescriptionFileName, platform::Bundle::main(),
                                     F2KeyValueStore::create(owner_->keyStore()));
    ASSERT_TRUE(store_);
    // The app and the test share one store, so the test can change the modes between composes and
    // read back what a prompt wrote.
    app_->setSettingsStore(store_);
    // Both are on to begin with: Bcc as the default gives no reason for a warning, and device
    // contacts give the reason for the question.
    store_->setBoolForSettingKey(true, "DefaultsToBcc");
    store_->setBoolForSettingKey(true, "IncludeDeviceContacts");
    // Closes without going through Cancel and its sheet, and waits until the screen is gone, so
    // that the next present() starts from an empty root.
    const auto closeAll = [&](const std::shared_ptr<F2MessageComposeController>& screen) {
        screen->dismissComposeAnimated(false, false);
        ASSERT_TRUE(waitFor([&] { return !presented(); }));
    };

    // The first compose after installation: no warning, but the contacts question, asked once.
    auto screen = present(newMessage());
    // Exactly one alert: the question about contacts must not bring the disclosure warning with
    // it.
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    // Looks for the text anywhere, because the words before "Would Like" are left open here.
    EXPECT_NE(alert().find(" Would Like to Access Your Contacts | Device contacts will appear in the MSG compose screen"), std::string::npos)
        << alert();
    EXPECT_TRUE(store_->boolForSettingKey("IncludeDeviceContactsPromptShown"));
    harness_->tapAlertButton("Don't Allow");
    // Don't Allow turns the setting itself off. The mark that the question was shown stays on
    // separately, so it is not asked again.
    EXPECT_FALSE(store_->boolForSettingKey("IncludeDeviceContacts"));
    EXPECT_NO_THROW(harness_->type("ann"));  // the recipient field still has the keyboard
    closeAll(screen);

    // Unchanged modes: nothing.
    screen = present(newMessage());
    // The modes equal those of the last compose, and the question has been answered, so neither
    // alert has a reason to appear.
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << alert();
    closeAll(screen);

    // Bcc by default switched off since the last compose: the warning, on this compose only.
    store_->setBoolForSettingKey(false, "DefaultsToBcc");
    screen = present(newMessage());
    EXPECT_EQ(alert(), "Warning! | Recipients in the To and Cc fields are DISCLOSED TO ALL RECIPIENTS");
    harness_->renderToPng(testing_support::ScreenHarness::outputFolder() / "mail-compose-warning-phone.png");
    harness_->tapAlertButton("Continue");
    closeAll(screen);
    screen = present(newMessage());
    // The compose before this one noted the new mode. The warning goes by a change between two
    // composes, not by the mode itself, so the same setting now stays quiet.
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << alert();
    closeAll(screen);
}

}  // namespace

#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"
#include "src/mail/ui/compose/F2MessageComposeControllerFactory.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"

namespace {

TEST_F(ComposeControllerTest, TheListsOpenNewMessagesAndDraftsHere) {
    auto& hooks = F2MessageListHooks::shared();
    // hooks is a reference to the shared slots while saved is a copy of them. The copy is assigned
    // back at the end, so later tests do not meet the slots installed here.
    const auto saved = hooks;
    F2MessageComposeControllerFactory::installListHooks();
    auto host = std::make_shared<F2ViewController>(context_);
    root_->presentViewController(host, false);
    // Gives the compose screen at the top of whatever the host presents, or null when nothing is
    // up or it is something else. It looks afresh on each call, so it serves both screens opened
    // below.
    const auto composeOn = [&]() -> std::shared_ptr<F2MessageComposeController> {
        const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(host->presentedViewController());
        return navigation ? std::dynamic_pointer_cast<F2MessageComposeController>(navigation->topViewController()) : nullptr;
    };

    hooks.newMailSegue(host, F2TarvoMsgPersonage(mail_test::parse(R"({"uuid":5001,"firstName":"Bob","lastName":"Stone"})")));
    harness_->advance(1);  // the sheet comes up
    ASSERT_TRUE(composeOn());
    ASSERT_EQ(composeOn()->messageHeaderView()->toTokens().size(), 1u);
    // The person passed to the hook arrives as a To recipient with the same id.
    EXPECT_EQ(composeOn()->messageHeaderView()->toTokens()[0]->person()->uuid(), MSG::UUID(5001));
    composeOn()->dismissComposeAnimated(false, false);
    // The host must be free again before the next hook, which presents its screen on that same
    // host.
    ASSERT_TRUE(waitFor([&] { return !host->presentedViewController(); }));

    // The draft is given as the service would store it. The recipient's flags of 2 put Ann in Cc,
    // which is why the Cc/Bcc line is expected open below.
    const auto draft = std::make_shared<const F2DraftMessage>(
        mail_test::parse(R"({"timestamp":1552555800,"pendingType":6,"subject":"Kept","content":"Kept body",)"
                         R"("recipients":[{"email":"ann@a.example","displayName":"Ann","flags":2}]})"),
        F2MessageIndexPath("321", "LOCAL_DRAFT", kOwner));
    hooks.draftSegue(host, draft, {});
    harness_->advance(1);
    const auto compose = composeOn();
    ASSERT_TRUE(compose);
    EXPECT_TRUE(compose->isDraft());
    EXPECT_EQ(compose->messageHeaderView()->subjectTextField()->text(), "Kept");
    // Exactly the draft's body: unlike for a new message, no signature is added to it.
    EXPECT_EQ(compose->bodyView()->text(), "Kept body");
    EXPECT_EQ(compose->bodyView()->selectedRange().location, 0u);
    ASSERT_TRUE(compose->messageHeaderView()->ccTokens());
    ASSERT_EQ(compose->messageHeaderView()->ccTokens()->size(), 1u);
    EXPECT_TRUE(compose->messageHeaderView()->ccbccInputField()->isExpanded());
    compose->dismissComposeAnimated(false, false);
    hooks = saved;
}

}  // namespace

#include "platform/ui/Image.h"
#include "src/contacts/ui/F2SearchableContactSelector.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "testing/harness/Finger.h"

namespace {

// Persons sharing a prefix in the address book, and one outside address.
class SuggestionsTest : public ComposeControllerTest {
protected:
    // All three first names begin with Ann, so that text finds three rows, while Anna fits only
    // C2. The tests count on these numbers. C3 has an address but no uuid, which makes it the
    // outside contact.
    void addGatewayData() override {
        // A row on screen asks for its contact's details, which replace the record: they hold it
        // whole, as the service's do, so that a later search still finds the person by name.
        for (const auto& [id, record] : std::vector<std::pair<const char*, const char*>>{
                 {"C1", R"({"uuid":1001,"alias":"AANDERS","firstName":"Ann","lastName":"Anders"})"},
                 {"C2", R"({"uuid":1002,"alias":"ABRANDT","firstName":"Anna","lastName":"Brandt"})"},
                 {"C3", R"({"alias":"OUTSIDE","firstName":"Annika","lastName":"Out","email":"annika@outside.example"})"}})
            mail_->addContact(kOwner, id, record, record);
    }
    void SetUp() override {
        ComposeControllerTest::SetUp();
        // The contacts arrive from the gateway after the start. Waiting for the last one added
        // keeps a test from typing into a half-filled address book.
        ASSERT_TRUE(waitFor([&] { return facade_->contactHandler() && facade_->contactHandler()->GetContact("C3"); }));
    }
};

TEST_F(SuggestionsTest, TypingListsTheAddressBookAndReturnTakesTheTopRow) {
    const auto screen = present(newMessage());
    auto& to = *screen->messageHeaderView()->toOrBccInputField();
    type(to, "Ann");
    ASSERT_TRUE(to.contactSelectionSearchController());
    ASSERT_TRUE(waitFor([&] { return to.showingAutocomplete(); }));
    // Selector 0 is the address book. Its own count is checked, because the controller gathers
    // other sources too.
    const auto& book = to.contactSelectionSearchController()->contactSelectorAtIndex(0);
    // Every source has answered the whole text (Return waits for that; an earlier letter's
    // answer may show the same rows first).
    auto& search = *to.contactSelectionSearchController();
    ASSERT_TRUE(waitFor([&] { return book->resultCount() == 3 && !search.isSearching(); }))
        << "address book rows " << book->resultCount() << ", still searching " << search.isSearching() << ", typed \""
        << to.transient() << "\"";
    EXPECT_EQ(to.autocompleteTableView()->alpha(), 1);
    harness_->advance(1);
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-suggestions-phone.png");
    // Return takes the top row of the first section with rows: the address book's first alias.
    harness_->pressReturn();
    ASSERT_EQ(to.tokens().size(), 1u);
    // Rows are ordered by alias, so AANDERS stands before ABRANDT and OUTSIDE, and the top row is
    // person 1001.
    EXPECT_EQ(to.tokens()[0]->person()->uuid(), MSG::UUID(1001));
    EXPECT_EQ(to.transient(), "");
    harness_->runUntil([] { return false; }, 0.2);  // late result updates change nothing now
    // The list is hidden by its alpha once the token is taken, and the late updates must not have
    // faded it in again.
    EXPECT_EQ(to.autocompleteTableView()->alpha(), 0);
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-phone.png");
}

// Under the rich editor the list reaches down behind the keyboard (the editor keeps its height and
// insets its page instead): the list's own inset keeps its last rows reachable.
TEST_F(SuggestionsTest, TheListsLastRowsStayAboveTheKeyboard) {
    const auto screen = present(F2MessageRteComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::nullopt, false));
    auto& to = *screen->messageHeaderView()->toOrBccInputField();
    type(to, "Ann");
    ASSERT_TRUE(waitFor([&] { return to.showingAutocomplete(); }));
    harness_->advance(1);
    const auto& table = to.autocompleteTableView();
    const auto window = table->window();
    ASSERT_TRUE(window);
    // The table's bounds are taken into window coordinates, because its frame alone is relative to
    // its superview and cannot be compared with the window's height.
    const auto frame = table->convertRect(table->bounds(), window.get());
    // The lower edge must lie within 300 points of the window's bottom, which puts it behind the
    // keyboard. Without this the inset below would have nothing to make up for.
    EXPECT_GT(frame.origin.y + frame.size.height, window->bounds().size.height - 300) << "the list ends above the keyboard";
    EXPECT_GT(table->contentInset().bottom, 0);
}

// Return pressed at once after typing on: the rows of an earlier keystroke's answer still show
// while this text's suggestions are searched. Return acts on what was typed, with this text's
// answer: the typed address, or the top row for the whole text, never a row for its first letter.
class ReturnAtOnceTest : public SuggestionsTest {
protected:
    // Types A, waits for its rows, then types the rest and presses Return with no turn of the run
    // loop in between. picture names the image saved for the typed address.
    void returnAtOnce(const std::string& picture) {
        const struct {
            const char* more;  // typed after "A", without a pause
            std::uint32_t uuid;  // the token's person; 0: the typed address
            const char* title;
        } cases[] = {
            {"nna", 1002, "Anna Brandt"},
            {"lex@north.example", 0, nullptr},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.more);
            const auto screen = present(newMessage());
            auto& to = *screen->messageHeaderView()->toOrBccInputField();
            type(to, "A");
            ASSERT_TRUE(to.contactSelectionSearchController());
            auto& search = *to.contactSelectionSearchController();
            const auto& book = search.contactSelectorAtIndex(0);
            // The first letter's answer has to be complete, so that there are old rows for Return
            // to take wrongly.
            ASSERT_TRUE(waitFor([&] { return book->resultCount() == 3 && !search.isSearching(); }));
            ASSERT_TRUE(waitFor([&] { return to.showingAutocomplete(); }));
            // The rest and Return before any answer comes: the rows shown are still those of "A".
            for (const char* k = c.more; *k; ++k) to.textField()->insertText(std::string(1, *k));
            // Still three rows although "Anna" fits only one: the new answer has not come, so
            // Return is pressed on outdated rows, as intended.
            EXPECT_EQ(book->resultCount(), 3u);
            to.textField()->pressReturn();
            ASSERT_TRUE(waitFor([&] { return !to.tokens().empty(); })) << "alert: " << alert();
            ASSERT_EQ(to.tokens().size(), 1u);
            const auto& person = to.tokens()[0]->person();
            // The top row for A is person 1001. A Return that took the row on show would give that
            // id instead of 1002, or instead of the 0 of a plain address.
            EXPECT_EQ(person->uuid(), MSG::UUID(c.uuid)) << "not a row for \"A\"";
            if (c.title) EXPECT_EQ(to.tokens()[0]->currentTitle(), c.title);
            else EXPECT_EQ(person->email(), std::string("A") + c.more);
            EXPECT_EQ(to.transient(), "");
            EXPECT_EQ(alert(), "");
            harness_->advance(1);
            if (!c.title) harness_->savePng(picture);
            root_->dismissViewController(false);
            harness_->pump();
        }
        // A keystroke while Return waits for the directory's answer ends the wait: nothing is
        // taken, the text stays as typed.
        const auto screen = present(newMessage());
        auto& to = *screen->messageHeaderView()->toOrBccInputField();
        type(to, "Ann");
        ASSERT_TRUE(waitFor([&] { return to.showingAutocomplete() && !to.contactSelectionSearchController()->isSearching(); }));
        // Replies are held back so that Return has to wait for the directory and the next letter
        // surely falls into that wait.
        gateway_->setHoldReplies(true);
        to.textField()->insertText("a");
        to.textField()->pressReturn();
        // This letter changes the text Return was pressed for, so the waiting Return is dropped.
        to.textField()->insertText("x");
        gateway_->setHoldReplies(false);
        ASSERT_TRUE(waitFor([&] { return !to.contactSelectionSearchController()->isSearching(); }));
        harness_->pump();
        // Checked after the replies were let go and the search ended, when a Return still waiting
        // would have acted.
        EXPECT_TRUE(to.tokens().empty());
        EXPECT_EQ(to.transient(), "Annax");
    }
};

class ReturnAtOncePadTest : public ReturnAtOnceTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(ReturnAtOnceTest, ReturnTakesTheTypedTextsAnswerNotAnEarlierOne) { returnAtOnce("mail-compose-return-at-once-phone"); }

TEST_F(ReturnAtOncePadTest, ReturnTakesTheTypedTextsAnswerNotAnEarlierOne) { returnAtOnce("mail-compose-return-at-once-pad"); }

// An address token is as wide as its address, up to a whole row of the field (from its left gap
// to the add button); a longer one is cut there with "…". Two addresses that share their start
// stay apart, and the field's width, not a fixed one, is the limit.
class TokenWidthTest : public ComposeControllerTest {
protected:
    // Adds a short address, two that differ only near the end and one too long for a row, then
    // compares the tokens' frames with the width their text asks for.
    void tokensFollowTheirText(const std::string& picture) {
        const auto screen = present(newMessage());
        auto& to = *screen->messageHeaderView()->toOrBccInputField();
        // Doubled on the next line and given a domain, so the address is wider than a row even on
        // the pad.
        std::string endless = "a.mailbox.with.a.name.far.longer.than.any.row.of.the.field";
        endless += "." + endless + "@a.distant.harbour.example";
        const std::vector<std::string> addresses{"ann@a.example", "first.second.person@north.example",
                                                 "first.second.person@north-harbour.example", endless};
        for (const auto& a : addresses) to.addRecipient(KXAMessagePerson::personWithEmail(a, a));
        to.layoutIfNeeded();
        // The field's width less the gap of 7 on the left and the 38 kept for the add button; a
        // field 320 wide leaves 275.
        const double row = to.bounds().size.width - 7 - 38;
        ASSERT_EQ(to.tokens().size(), addresses.size());
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            SCOPED_TRACE(addresses[i]);
            const auto& token = *to.tokens()[i];
            EXPECT_EQ(token.currentTitle(), addresses[i]);
            const double natural = token.sizeThatFits({}).width;
            // The width follows the text until the row is full: a natural width of 180 in a row of
            // 275 stays 180, and one of 600 becomes 275.
            EXPECT_DOUBLE_EQ(token.frame().size.width, std::min(natural, row));
            // Holds wherever a token lands in its row: wrapping must keep it clear of the add
            // button as well as of the left gap.
            EXPECT_LE(token.frame().maxX(), to.bounds().size.width - 38);
            EXPECT_GE(token.frame().minX(), 7);
        }
        // Wider than the old fixed cut, yet whole.
        EXPECT_GT(to.tokens()[1]->frame().size.width, F2MessagePresenceButton::kMaxTitleWidth + 30);
        // The endless one takes a row and its title ends in "…" within it.
        const auto& last = *to.tokens().back();
        EXPECT_DOUBLE_EQ(last.frame().size.width, row);
        EXPECT_DOUBLE_EQ(last.frame().minX(), 7);
        harness_->advance(1);
        EXPECT_EQ(last.titleLabel()->lineBreakMode(), platform::ui::LineBreakMode::TruncateTail);
        EXPECT_LT(last.titleLabel()->frame().maxX(), last.bounds().size.width);
        // A label narrower than its text needs is what makes the tail be cut. The full address is
        // still the token's title, as checked in the loop above.
        EXPECT_LT(last.titleLabel()->frame().size.width, last.titleLabel()->sizeThatFits({}).width);
        harness_->savePng(picture);
    }
};

// Repeats the measurements on the pad, whose wider field shows that the limit follows the field.
class TokenWidthPadTest : public TokenWidthTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(TokenWidthTest, ATokenIsAsWideAsItsAddressUpToTheFieldsRow) { tokensFollowTheirText("mail-compose-token-widths-phone"); }

TEST_F(TokenWidthPadTest, ATokenIsAsWideAsItsAddressUpToTheFieldsRow) { tokensFollowTheirText("mail-compose-token-widths-pad"); }

// Looking further down the suggestions keeps the keyboard up, so the person can type on.
TEST_F(SuggestionsTest, DraggingTheSuggestionsLeavesTheKeyboardUp) {
    const auto screen = present(newMessage());
    auto& to = *screen->messageHeaderView()->toOrBccInputField();
    type(to, "a");
    ASSERT_TRUE(waitFor([&] { return to.showingAutocomplete(); }));
    auto& search = *to.contactSelectionSearchController();
    // There must be rows to drag and no answer on its way, or the checks could meet a list that is
    // just changing.
    ASSERT_TRUE(waitFor([&] { return search.resultCount() > 0 && !search.isSearching(); }));
    harness_->pump();
    ASSERT_TRUE(to.textField()->isFirstResponder());
    // Drags 80 points upwards, which looks further down the list. The drag must count neither as a
    // tap on a row nor as leaving the field.
    harness_->drag(to.autocompleteTableView(), {0, -80});
    harness_->pump();
    EXPECT_TRUE(to.textField()->isFirstResponder()) << "the keyboard stays up";
    EXPECT_TRUE(to.showingAutocomplete());
}

// A person taps a suggestion as soon as it shows. Another letter's answer that shows the same
// rows may come while the finger is down: the rows stay as they are and the tap takes the person.
class SuggestionTapTest : public SuggestionsTest {
protected:
    // Holds a finger on the only row for Anna while the same result is announced again, then lifts
    // it and expects the person as the recipient.
    void tapWhileTheSameRowsArrive(const std::string& picture) {
        const auto screen = present(newMessage());
        auto& to = *screen->messageHeaderView()->toOrBccInputField();
        type(to, "Anna");
        ASSERT_TRUE(waitFor([&] { return to.showingAutocomplete(); }));
        auto& search = *to.contactSelectionSearchController();
        const auto& book = search.contactSelectorAtIndex(0);
        ASSERT_TRUE(waitFor([&] { return book->resultCount() == 1 && !search.isSearching(); }));
        harness_->advance(1);
        harness_->savePng(picture);
        const auto table = to.autocompleteTableView();
        // Keeps the cell object itself, so that the later comparison can tell a cell left alone
        // from a new one with the same text.
        const auto row = table->cellForRow(platform::ui::IndexPath::forRow(0, 0));
        ASSERT_TRUE(row);
        // Puts the finger down in the middle of the row, given in window coordinates, and keeps it
        // down until lift(). A plain tap would leave no time for the answer to come in between.
        testing_support::Finger finger(table->window(), row->convertPoint(row->bounds().center(), nullptr), 1);
        harness_->advance(testing_support::ScreenHarness::kTouchStep);
        // Calls the controller as a source would when its results come in, without waiting for a
        // real answer, which puts it exactly between touch and lift.
        search.contactSelectorDidUpdateResults(*book);  // the late answer, the same rows
        harness_->pump();
        EXPECT_EQ(table->cellForRow(platform::ui::IndexPath::forRow(0, 0)), row) << "the row under the finger stays";
        finger.lift();
        harness_->pump();
        ASSERT_EQ(to.tokens().size(), 1u) << "the tap took the suggestion";
        EXPECT_EQ(to.tokens()[0]->person()->uuid(), MSG::UUID(1002));
    }
};

class SuggestionTapPadTest : public SuggestionTapTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

// On the pad the suggestions float in a popover at the text, unless the field's owner asks for
// the phone's list under the text; either way a tapped row becomes the recipient and the list goes.
TEST_F(SuggestionTapPadTest, OnThePadSuggestionsFloatUnlessTheOwnerForcesTheList) {
    for (const bool inline_ : {false, true}) {
        SCOPED_TRACE(inline_ ? "forced inline" : "popover");
        const auto screen = present(newMessage());
        auto& to = *screen->messageHeaderView()->toOrBccInputField();
        // Set before any letter is typed, since it decides where the suggestions will be put.
        to.setForceInlineTableMode(inline_);
        harness_->tap(to.textField());
        harness_->type("Anna");
        ASSERT_TRUE(waitFor([&] { return to.showingAutocomplete() && !to.contactSelectionSearchController()->isSearching(); }));
        harness_->pump();
        const auto table = to.autocompleteTableView();
        const auto popover = F2PopoverController::visiblePopover();
        EXPECT_EQ(popover != nullptr, !inline_);
        if (popover) {
            // The same table is used in both forms; only its place differs, inside the popover's
            // content or in the scroll view around the field.
            EXPECT_TRUE(table->isDescendantOf(popover->contentViewController()->view().get()));
            EXPECT_EQ(popover->padPopover()->popoverArrowDirection(), platform::ui::PopoverArrowDirection::Up);
        } else {
            EXPECT_EQ(table->superview(), to.parentScrollView());
            EXPECT_EQ(table->alpha(), 1);
        }
        harness_->advance(1);
        harness_->savePng(inline_ ? "mail-compose-suggestions-inline-pad" : "mail-compose-suggestions-popover-pad");
        harness_->tap(table->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
        ASSERT_EQ(to.tokens().size(), 1u);
        EXPECT_EQ(to.tokens()[0]->person()->uuid(), MSG::UUID(1002));
        harness_->advance(1);
        // Checked after a second, so the popover has had time to close. In the inline round there
        // was none to begin with.
        EXPECT_FALSE(F2PopoverController::visiblePopover());
        if (inline_) {
            // Only the inline list is judged by its alpha; the table in the popover goes away
            // together with it.
            EXPECT_EQ(table->alpha(), 0);
        }
        root_->dismissViewController(false);
        harness_->pump();
    }
}

TEST_F(SuggestionTapTest, AnAnswerThatShowsTheSameRowsLeavesTheTouchedRowBe) {
    tapWhileTheSameRowsArrive("mail-compose-suggestion-phone");
}

TEST_F(SuggestionTapPadTest, AnAnswerThatShowsTheSameRowsLeavesTheTouchedRowBe) {
    tapWhileTheSameRowsArrive("mail-compose-suggestion-pad");
}

}  // namespace

#include "src/mail/MSGManager/cLockable.h"
#include "src/mail/ui/app/F2MessageComposeHooks.h"

namespace {

TEST_F(ComposeControllerTest, TheMailAppsSlotsMakeTheseScreens) {
    // As with the lists' hooks, this refers to the shared slots and saved keeps a copy to put
    // back, so the slots installed here do not outlast the test.
    auto& hooks = F2MessageComposeHooks::shared();
    const auto saved = hooks;
    F2MessageComposeControllerFactory::installComposeHooks();
    MSG::cPersonage bob;
    bob.uuid = kColleague;
    bob.name = "Bob Stone";
    bob.type = MSG::cPersonage::CC;
    F2MessageComposeHooks::NewMessage message;
    message.subject = "Hello";
    message.recipients = {bob};
    message.body = "Prepared";
    message.fileAttachments = {mail_test::parse(R"({"displayName":"a.pdf","documentId":"D1","totalSize":5})")};
    // Goes through the slot as the mail app does, and the slot's general result is cast to reach
    // the compose screen's own parts.
    const auto screen = std::dynamic_pointer_cast<F2MessageComposeController>(hooks.composeController(context_, message));
    ASSERT_TRUE(screen);
    // A new message is written in the rich editor: the body shows once its page is ready.
    EXPECT_TRUE(waitFor([&] { return screen->bodyView()->text() == std::optional<std::string>("Prepared"); }));
    ASSERT_TRUE(screen->messageHeaderView()->ccTokens());
    EXPECT_EQ(screen->messageHeaderView()->ccTokens()->size(), 1u);
    {
        // The guard locks the message until the block ends, so the lock is gone before the slot is
        // called again.
        cLockableGuard lock(*screen->unsentMessage());
        EXPECT_EQ(screen->unsentMessage()->GetFileAttachments().size(), 1u);
    }
    // A file to upload cannot be attached in this build: no screen, never a message without it.
    message.upload = F2MessageComposeHooks::NewMessage::Upload{"file:///tmp/x.pdf", true, std::nullopt};
    EXPECT_FALSE(hooks.composeController(context_, message));
    hooks = saved;
}

}  // namespace

#include "platform/contacts/AddressBook.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/mail/ui/compose/F2SearchableDeviceContactSelector.h"
#include "src/contacts/ui/F2SearchableContactSelectorDelegate.h"
#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"

#include <atomic>
#include <future>

namespace {

using platform::contacts::AddressBook;
using platform::contacts::AddressBookPerson;

// Builds a person for the device's book. The addresses may be empty, and an organisation can stand
// in for a person without a name.
AddressBookPerson devicePerson(std::string first, std::string last, std::vector<std::string> emails, std::string organization = {}) {
    AddressBookPerson person;
    person.firstName = std::move(first);
    person.lastName = std::move(last);
    person.emails = std::move(emails);
    person.organization = std::move(organization);
    return person;
}

// Fills the device's address book with four persons and five addresses: three for Ann, one for
// Bea, none for Annette and one for the organisation. The book is shared by the process, so it is
// emptied before and after each test.
class DeviceContactsTest : public ComposeControllerTest {
protected:
    void SetUp() override {
        ComposeControllerTest::SetUp();
        AddressBook::resetForTesting();
        auto& book = AddressBook::shared();
        book.addPerson(devicePerson("Ann", "Anders", {"ann@home.example", "ann@work.example", "a@x.example"}));
        book.addPerson(devicePerson("Bea", "Brandt", {"bea@home.example"}));
        book.addPerson(devicePerson("Annette", "None", {}));
        book.addPerson(devicePerson("", "", {"desk@anvil.example"}, "Anvil Ltd"));
    }
    void TearDown() override {
        AddressBook::resetForTesting();
        ComposeControllerTest::TearDown();
    }
    // Makes a selector that notes each choice in chosen. The callback keeps the bare pointer, so
    // the vector must live as long as the selector; with null, choices are ignored.
    std::shared_ptr<F2SearchableDeviceContactSelector> selector(std::vector<std::string>* chosen = nullptr) {
        return F2SearchableDeviceContactSelector::initWithCallback(
            [chosen](const F2SearchableDeviceContactSelector::Choice& c) {
                if (chosen) chosen->push_back(c.displayName + " <" + c.email + ">");
            },
            store_, context_);
    }
    // Starts a search and waits for that one to finish. The count is read after search() has
    // raised it, so if it is still the same once searching stops, the results belong to this text.
    bool searched(F2SearchableDeviceContactSelector& s, const std::string& text) {
        s.search(text);
        const auto generation = s.searchCount();
        return waitFor([&] { return !s.isSearching() && s.searchCount() == generation; });
    }
};

TEST_F(DeviceContactsTest, OneRowPerAddressOfEveryPersonMatchedByAPrefix) {
    std::vector<std::string> chosen;
    const auto s = selector(&chosen);
    // The text must begin a name, an address or an organisation, in either case. "an" gives four
    // rows, Ann's three and Anvil's one; "nders" lies inside a word and gives none.
    const struct {
        const char* text;
        std::size_t rows;
    } cases[] = {{"an", 4}, {"AND", 3}, {"brandt", 1}, {"nders", 0}, {"desk@", 1}, {"anvil", 1}, {"", 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(searched(*s, c.text)) << c.text;
        EXPECT_EQ(s->resultCount(), c.rows) << c.text;
    }
    // Changes what an empty text means: with this on it lists all addresses, where the last case
    // above gave no rows.
    s->setShowAllContactsWhenNotSearching(true);
    ASSERT_TRUE(searched(*s, ""));
    EXPECT_EQ(s->resultCount(), 5u);  // Annette has no address
    // Rows 0 to 2 are Ann's, 3 is Bea's and 4 is Anvil's, so index 2 is Ann's third address and
    // index 5 lies just past the end.
    s->didSelectIndex(2);
    s->didSelectIndex(4);
    s->didSelectIndex(5);  // past the rows: ignored
    EXPECT_EQ(chosen, (std::vector<std::string>{"Ann Anders <a@x.example>", "Anvil Ltd <desk@anvil.example>"}));
    // A row past the total draws an empty cell.
    auto table = platform::ui::TableView::create();
    // Ten rows asked of a list of five: the table may still ask for a row that a newer, shorter
    // result no longer has, so a cell must come back.
    EXPECT_EQ(std::static_pointer_cast<F2ContactCellView>(s->cellForRow(*table, platform::ui::IndexPath::forRow(9, 0)))->titleLabel()->text(), "");
}

TEST_F(DeviceContactsTest, TurnedOffStaysOffAfterTheBookChanges) {
    setting("IncludeDeviceContacts", platform::Value(false));
    const auto s = selector();
    EXPECT_FALSE(s->ableToUseDeviceContacts());
    ASSERT_TRUE(searched(*s, "an"));
    EXPECT_EQ(s->resultCount(), 0u);
    // Anton would match "an", so the new person gives the changed book every chance to show up if
    // the setting were forgotten.
    AddressBook::shared().addPerson(devicePerson("Anton", "", {"anton@x.example"}));
    ASSERT_TRUE(searched(*s, "an"));
    EXPECT_FALSE(s->ableToUseDeviceContacts());
    EXPECT_EQ(s->resultCount(), 0u);
    // Access refused: nothing either, even with the setting on.
    AddressBook::resetForTesting();
    AddressBook::shared().setAccessAnswer(false);
    setting("IncludeDeviceContacts", platform::Value(true));
    const auto refused = selector();
    ASSERT_TRUE(searched(*refused, "an"));
    EXPECT_EQ(refused->resultCount(), 0u);
}

// Letters typed faster than the book is read: the searches overtaken before they ran are dropped
// (and say so), and the owner hears only the latest.
TEST_F(DeviceContactsTest, OnlyTheLatestSearchDelivers) {
    // Notes the number of rows at each finished search, so that both how often the owner was told
    // and for which text can be read from the list.
    struct Owner : F2SearchableContactSelectorDelegate {
        std::vector<std::size_t> deliveries;
        void contactSelectorDidFinishSearching(F2SearchableContactSelector& selector) override {
            deliveries.push_back(selector.resultCount());
        }
    };
    const auto owner = std::make_shared<Owner>();
    const auto s = selector();
    s->setDelegate(owner);
    kxConsole_resetForTesting();
    kxConsole_overrideConfig(platform::Value::dictionary(
        {{"MESSAGE", platform::Value::dictionary({{"stdoutLevel", "INFO"}, {"logfileLevel", "NONE"}})}}));
    // Shared with the tap and atomic, because the line may be logged on the selector's worker
    // while the test reads the number.
    const auto dropped = std::make_shared<std::atomic<int>>(0);
    kxConsole_installTap([dropped](LogLevelType, const std::string& text) {
        if (text.find("Search count not equal dropping no redundant search") != std::string::npos) ++*dropped;
    });
    // The worker is busy until every letter is typed.
    std::promise<void> typed;
    // Holds the worker until the promise is kept, so the searches queue up behind it and all four
    // are asked for before the first can run.
    s->workerQueue()->async([done = typed.get_future().share()] { done.wait(); });
    // Each search raises the count, so when the worker comes to the first three, their number is
    // no longer the latest.
    for (const char* text : {"a", "an", "ann", "bea"}) s->search(text);
    typed.set_value();
    const auto generation = s->searchCount();
    ASSERT_TRUE(waitFor([&] { return !s->isSearching() && s->searchCount() == generation; }));
    EXPECT_TRUE(waitFor([&] { return *dropped == 3; })) << *dropped << " dropped";
    // Runs on a little after the last search has finished, so that a delivery by an overtaken one
    // would still be noted.
    harness_->runUntil([] { return false; }, 0.2);
    // The value tells which search it was: "bea" has one row, while "ann" would have given three
    // and "a" or "an" four.
    EXPECT_EQ(owner->deliveries, (std::vector<std::size_t>{1})) << "only \"bea\", once";
    // An empty tap takes the counting one away, and the reset puts back the console's settings for
    // the tests that follow.
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
}

}  // namespace

#include "src/mail/ui/compose/F2SPDLDeviceContactPickerController.h"
#include "src/mail/ui/compose/UIViewFirstResponder.h"

namespace {

TEST_F(DeviceContactsTest, TheAddButtonPicksADeviceContact) {
    const auto screen = present(newMessage());
    auto& to = *screen->messageHeaderView()->toOrBccInputField();
    harness_->tap(to.textField());  // the add button shows while the field has the focus
    harness_->advance(1);
    harness_->tap(to.addButton());
    // The picker is presented on the navigation controller around the compose screen, so that is
    // where it must be looked for.
    ASSERT_TRUE(waitFor([&] { return screen->navigationController()->presentedViewController() != nullptr; }));
    harness_->advance(1);
    const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(screen->navigationController()->presentedViewController());
    ASSERT_TRUE(navigation);
    const auto picker = std::dynamic_pointer_cast<F2SPDLDeviceContactPickerController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "Select Contact");
    // The search follows the typing; Return only puts the keyboard away.
    EXPECT_EQ(picker->searchBar()->textField()->returnKeyType(), platform::ui::ReturnKeyType::Done);
    ASSERT_EQ(picker->contactSelectors().size(), 4u);  // address book, recent, device, directory
    // The sections have a fixed order and the device's contacts are the third. The cast checks
    // that order as well as giving access to the selector.
    const auto device = std::dynamic_pointer_cast<F2SearchableDeviceContactSelector>(picker->contactSelectors()[2]);
    ASSERT_TRUE(device);
    // Nothing typed: every device contact's addresses.
    ASSERT_TRUE(waitFor([&] { return device->resultCount() == 5; }));
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-picker-phone.png");
    harness_->tap("ANVIL LTD");  // the organisation without a name, in the device section
    ASSERT_EQ(to.tokens().size(), 1u);
    // The person has no first or last name, so the organisation becomes the recipient's name.
    EXPECT_EQ(to.tokens()[0]->person()->name(), "Anvil Ltd");
    EXPECT_EQ(to.tokens()[0]->person()->email(), "desk@anvil.example");
    EXPECT_TRUE(waitFor([&] { return screen->navigationController()->presentedViewController() == nullptr; }));
    EXPECT_TRUE(screen->sendBarButtonItem()->isEnabled());
    // The focus is back where it was when the picker came up: in the To field.
    harness_->advance(1);
    // The focus sits in a view inside the field, not in the field itself, so the search climbs
    // from the focused view until it meets the field or runs out of views.
    auto focused = UIViewFirstResponder::findFirstResponder(screen->view());
    while (focused && focused.get() != &to) focused = focused->superview();
    EXPECT_TRUE(focused);
}

}  // namespace

namespace {

class ComposePadTest : public ComposeControllerTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(ComposePadTest, BeforeSevenTheOptionsImageAndThePlainBodyFollowTheOlderSystem) { olderSystemLook("pad"); }

// The pad's add button opens the contact picker in a popover pointing right at it. While it is
// up the add button stays; a person closing it gets the focus back in the field, and once it is
// gone (closed, or closed by a choice) leaving the field fades the add button again.
TEST_F(ComposePadTest, TheAddButtonsPickerPopoverGivesTheFieldBackItsFocus) {
    // This fixture does not look after the shared device book, so the test empties it here and
    // again at the end.
    platform::contacts::AddressBook::resetForTesting();
    platform::contacts::AddressBookPerson bea;
    bea.firstName = "Bea";
    bea.lastName = "Brandt";
    bea.emails = {"bea@home.example"};
    platform::contacts::AddressBook::shared().addPerson(bea);
    const auto screen = present(newMessage(std::string("Quarterly figures")));
    auto& to = *screen->messageHeaderView()->toOrBccInputField();
    const auto subject = screen->messageHeaderView()->subjectTextField();
    // Gives the field the focus, which brings up the add button, then taps that button and returns
    // the popover. It uses EXPECT because ASSERT cannot be used in a function that returns a
    // value; callers check the result before using it.
    const auto openPicker = [&] {
        harness_->tap(to.textField());
        harness_->advance(1);
        EXPECT_EQ(to.addButton()->alpha(), 1);
        harness_->tap(to.addButton());
        harness_->advance(1);
        const auto popover = F2PopoverController::visiblePopover();
        EXPECT_TRUE(popover && std::dynamic_pointer_cast<F2SPDLDeviceContactPickerController>(popover->contentViewController()));
        EXPECT_TRUE(to.showingAddButtonPopup());
        return popover;
    };
    auto popover = openPicker();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->padPopover()->popoverArrowDirection(), platform::ui::PopoverArrowDirection::Right);
    // Takes the focus away while the picker is open. Normally that fades the button, but the
    // popover needs it as the thing to point at.
    to.resignFirstResponder();
    harness_->advance(1);
    EXPECT_EQ(to.addButton()->alpha(), 1) << "the picker still points at it";
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-picker-popover-pad.png");

    // Closed by the person: the focus is back in the field.
    popover->padPopover()->tapOutside();
    harness_->advance(1);
    EXPECT_FALSE(F2PopoverController::visiblePopover());
    EXPECT_FALSE(to.showingAddButtonPopup());
    // The focus was given up above, so it is the closing of the popover that brings it back.
    EXPECT_TRUE(to.textField()->isFirstResponder());
    harness_->tap(subject);
    harness_->advance(1);
    // The fade shows that the field no longer believes its picker is open; a mark left behind
    // would keep the button at 1.
    EXPECT_EQ(to.addButton()->alpha(), 0);

    // Closed by a choice: the mark goes with the popover.
    popover = openPicker();
    ASSERT_TRUE(popover);
    const auto picker = std::dynamic_pointer_cast<F2SPDLDeviceContactPickerController>(popover->contentViewController());
    ASSERT_TRUE(picker);
    // Waits for the device section to list Bea's only address, because the row must exist before
    // it can be tapped.
    ASSERT_TRUE(waitFor([&] { return picker->contactSelectors().size() > 2 && picker->contactSelectors()[2]->resultCount() == 1; }));
    harness_->pump();
    harness_->tap("BEA BRANDT");
    harness_->advance(1);
    EXPECT_FALSE(F2PopoverController::visiblePopover());
    ASSERT_EQ(to.tokens().size(), 1u);
    // A choice returns the focus as closing does, so the person can type the next recipient
    // straight away.
    EXPECT_TRUE(to.textField()->isFirstResponder());
    harness_->tap(subject);
    harness_->advance(1);
    EXPECT_FALSE(to.showingAddButtonPopup());
    EXPECT_EQ(to.addButton()->alpha(), 0);

    // Closed by another popover (the send options; their button lies under the picker here):
    // the mark goes with it too.
    ASSERT_TRUE(openPicker());
    // Opening this popover closes the picker without a tap outside and without a choice, which is
    // the third way for it to go.
    screen->settingsTapped();
    harness_->advance(1);
    ASSERT_TRUE(F2PopoverController::visiblePopover());
    // Closes the send options so that the taps below reach the field and the subject instead of
    // the popover.
    F2PopoverController::visiblePopover()->padPopover()->tapOutside();
    harness_->advance(1);
    // Enters the field once more and leaves it for the subject. Only leaving shows whether the
    // mark is gone, as the button is meant to be visible while the field has the focus.
    harness_->tap(to.textField());
    harness_->tap(subject);
    harness_->advance(1);
    EXPECT_FALSE(to.showingAddButtonPopup());
    EXPECT_EQ(to.addButton()->alpha(), 0) << "leaving the field puts its add button away";
    platform::contacts::AddressBook::resetForTesting();
}

// Puts a recipient in To and one in Cc, so that the saved picture shows the header with the second
// line in use.
TEST_F(ComposePadTest, ThePadTurnsEveryWayAndShowsTheSameScreen) {
    const auto screen = present(newMessage(std::string("Quarterly figures")));
    screen->messageHeaderView()->toOrBccInputField()->addRecipient(KXAMessagePerson::personWithEmail("ann.anders@example.test", "Ann"));
    screen->messageHeaderView()->ccbccInputField()->addCCRecipient(KXAMessagePerson::personWithEmail("bea@home.example", "Bea"));
    screen->messageHeaderView()->considerExpandingCcBccField();
    // The pad's compose screen accepts all orientations, so turning the device never forces it
    // back to one.
    EXPECT_EQ(screen->supportedInterfaceOrientations(), platform::InterfaceOrientationMask::All);
    EXPECT_TRUE(screen->sendBarButtonItem()->isEnabled());
    harness_->advance(1);
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-pad.png");
}

}  // namespace
