// The plain compose screen on the test gateway: creation and quoting, Send and its checks, the
// request the gateway receives, drafts, cancel, autosave.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "ComposeScreenTestSupport.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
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
#include "src/mail/ui/compose/F2MessageRecipientToken.h"
#include "src/mail/ui/compose/F2SubjectTextField.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"

namespace {

using compose_test::ComposeScreenTest;

class ComposeControllerTest : public ComposeScreenTest {
protected:
    std::shared_ptr<F2MessageComposeController> newMessage(std::optional<std::string> subject = std::nullopt) {
        return F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, subject, false);
    }
    static void type(F2MessageInputField& field, const std::string& text) {
        ASSERT_TRUE(field.textField()->becomeFirstResponder());
        for (char c : text) field.textField()->insertText(std::string(1, c));
    }
    std::string alert() const {
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        return alerts.empty() ? "" : alerts.back()->title() + " | " + alerts.back()->message();
    }
    // Which of the cancel choices the visible sheet offers.
    std::vector<std::string> sheetButtons() const {
        std::vector<std::string> out;
        if (!F2ActionSheet::visibleActionSheet()) return out;
        for (const char* title : {"Delete Draft", "Save Draft", "Don't Save", "Cancel"})
            if (harness_->find(testing_support::ViewQuery::text(title))) out.push_back(title);
        return out;
    }
    void tapSheet(const std::string& title) {
        harness_->advance(1);  // the sheet slides in
        harness_->tap(title);
    }
    Json::Value composeRequest(std::size_t n = 1) {
        EXPECT_TRUE(waitFor([&] { return mail_->bodies("compose").size() >= n; }));
        const auto bodies = mail_->bodies("compose");
        return bodies.size() >= n ? mail_test::parse(bodies[n - 1])["compose"] : Json::Value();
    }
};

TEST_F(ComposeControllerTest, ANewMessageStartsWithTheSignatureAndTheCaretFirst) {
    for (const bool signature : {true, false}) {
        setting("includeOnCompose", platform::Value(signature));
        const auto screen = newMessage();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->title(), "Compose");
        EXPECT_EQ(screen->bodyView()->text(), signature ? "\n\nSig" : "");
        EXPECT_EQ(screen->bodyView()->selectedRange().location, 0u);
        EXPECT_FALSE(screen->sendBarButtonItem()->isEnabled());
        EXPECT_EQ(screen->messageHeaderView()->toOrBccInputField()->label(), "To:");
        EXPECT_FALSE(screen->dirty());
    }
}

TEST_F(ComposeControllerTest, AReplyQuotesTheOriginalAndMarksTheMessage) {
    auto original = std::make_shared<MSG::cUnsentMessage>("The original");
    const auto content = KXAMessageContent::initWithID(KXAMessageID::initWithID("M77", 1), original);
    MSG::cPersonage ann;
    ann.uuid = 1001;
    ann.name = "Ann Anders";
    ann.firm = "North Bank";
    const auto header = std::make_shared<KXAInboxMessageHeader>(KXAMessageID::initWithID("M77", 1), 1700000000, "Rates", std::vector<std::string>{},
                                                                KXAMessagePerson::initWithPersonage(ann));
    ann.type = MSG::cPersonage::TO;
    const auto screen = F2MessageComposeController::initWithManager(facade_, context_, content, header, std::string("Re: Rates"),
                                                                    false, std::vector<MSG::cPersonage>{ann});
    const auto body = screen->bodyView()->text().value_or("");
    EXPECT_EQ(body.rfind("\n\nSig\n----- Original Message -----\nFrom: Ann Anders (North Bank)\n", 0), 0u) << body;
    EXPECT_NE(body.find("\n\nThe original"), std::string::npos);
    EXPECT_EQ(screen->messageHeaderView()->subjectTextField()->text(), "Re: Rates");
    ASSERT_EQ(screen->messageHeaderView()->toTokens().size(), 1u);
    EXPECT_EQ(screen->messageHeaderView()->toTokens()[0]->currentTitle(), "Ann Anders");
    EXPECT_TRUE(screen->sendBarButtonItem()->isEnabled() || screen->canSend());
    screen->unsentMessage()->Lock();
    EXPECT_EQ(screen->unsentMessage()->GetOriginalMsgID(), MSG::MsgID("M77"));
    screen->unsentMessage()->Unlock();
}

TEST_F(ComposeControllerTest, SendDeliversOneCleanRequestAndClosesTheScreen) {
    const auto screen = present(newMessage());
    EXPECT_FALSE(screen->sendBarButtonItem()->isEnabled());
    auto& header = *screen->messageHeaderView();
    type(*header.toOrBccInputField(), "bob@example.test");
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
    EXPECT_EQ(compose["subject"], "Lunch  Bcc: eve@evil.example");
    EXPECT_EQ(compose["text"], "See you at one.");
    ASSERT_EQ(compose["recipients"].size(), 2u);
    EXPECT_EQ(compose["recipients"][0]["flags"][0], "TO");
    EXPECT_EQ(compose["recipients"][0]["email"][0], "bob@example.test");
    EXPECT_EQ(compose["recipients"][1]["flags"][0], "BCC");
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
    EXPECT_EQ(mail_->bodies("compose").size(), 1u);
}

TEST_F(ComposeControllerTest, RefusedTypedTextStopsTheSend) {
    const auto screen = present(newMessage(std::string("Hello")));
    auto& header = *screen->messageHeaderView();
    header.toOrBccInputField()->addRecipient(KXAMessagePerson::personWithEmail("bob@example.test", "Bob"));
    type(*header.toOrBccInputField(), "not an address");
    screen->sendTapped();
    EXPECT_EQ(alert(), "Invalid Address | 'not an address' does not appear to be a valid address.");
    EXPECT_TRUE(presented());
    EXPECT_EQ(header.toOrBccInputField()->transient(), "not an address");
    harness_->runUntil([] { return false; }, 0.3);
    EXPECT_TRUE(mail_->bodies("compose").empty());
    EXPECT_EQ(storedDrafts(), 0u);
}

TEST_F(ComposeControllerTest, AScheduleInThePastAsksFirst) {
    const auto screen = present(newMessage(std::string("Later")));
    screen->messageHeaderView()->toOrBccInputField()->addRecipient(KXAMessagePerson::personWithEmail("bob@example.test", "Bob"));
    screen->unsentMessage()->Lock();
    screen->unsentMessage()->SetReleaseTimeStamp(static_cast<std::int32_t>(std::time(nullptr)) - 3600);
    screen->unsentMessage()->SetFrequency(MSG::cUnsentMessage::ONCE);
    screen->unsentMessage()->Unlock();
    screen->sendTapped();
    EXPECT_EQ(alert(), "Warning | Message has been scheduled for a time in the past.");
    harness_->tapAlertButton("Cancel");
    EXPECT_TRUE(presented());
    EXPECT_TRUE(mail_->bodies("compose").empty());
    screen->sendTapped();
    harness_->tapAlertButton("Send Now");
    const auto compose = composeRequest();
    EXPECT_EQ(compose["composeOptions"]["delay"]["frequency"], "ONCE");
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
}

TEST_F(ComposeControllerTest, CancelOffersWhatFitsTheScreen) {
    // Unchanged: closes at once, nothing stored.
    auto screen = present(newMessage());
    screen->cancelTapped();
    EXPECT_FALSE(F2ActionSheet::visibleActionSheet());
    EXPECT_TRUE(waitFor([&] { return !presented(); }));

    // A changed new message: delete or save.
    screen = present(newMessage());
    type(*screen->messageHeaderView()->toOrBccInputField(), "bob@example.test");
    screen->messageHeaderView()->toOrBccInputField()->resolveOutstandingTransients();
    type(*screen->messageHeaderView()->toOrBccInputField(), "typed@example.test");
    screen->cancelTapped();
    EXPECT_EQ(sheetButtons(), (std::vector<std::string>{"Delete Draft", "Save Draft", "Cancel"}));
    tapSheet("Save Draft");
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
    ASSERT_TRUE(waitFor([&] { return storedDrafts() == 1; }));
    std::shared_ptr<MSG::cUnsentMessage> saved = screen->unsentMessage();
    saved->Lock();
    ASSERT_EQ(saved->GetRecipients().size(), 1u);  // the typed text was dropped
    saved->Unlock();

    // The draft reopened: its contents, and save or leave it.
    screen = present(F2MessageComposeController::initWithManager(facade_, context_, saved, {}));
    EXPECT_TRUE(screen->isDraft());
    ASSERT_EQ(screen->messageHeaderView()->toTokens().size(), 1u);
    EXPECT_EQ(screen->messageHeaderView()->toTokens()[0]->currentTitle(), "bob@example.test");
    screen->messageHeaderView()->subjectTextField()->setText("Changed");
    screen->messageBodyDidChange();
    screen->cancelTapped();
    EXPECT_EQ(sheetButtons(), (std::vector<std::string>{"Save Draft", "Don't Save", "Cancel"}));
    tapSheet("Don't Save");
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
    EXPECT_EQ(storedDrafts(), 1u);
}

TEST_F(ComposeControllerTest, TheAutosaveCopyFollowsTheScreenAndGoesWithIt) {
    const auto screen = present(newMessage());
    harness_->advance(31);  // unchanged: nothing saved
    EXPECT_FALSE(screen->autosaveMessage());
    screen->bodyView()->setText("Draft text");
    screen->messageBodyDidChange();
    harness_->advance(31);
    ASSERT_TRUE(screen->autosaveMessage());
    const auto id = screen->autosaveMessage()->GetTokenString();
    ASSERT_TRUE(waitFor([&] { return drafts_.count(id) && !drafts_[id].isNull(); }));
    EXPECT_EQ(drafts_[id]["content"], "Draft text");
    harness_->advance(31);
    EXPECT_EQ(screen->autosaveMessage()->GetTokenString(), id);  // the same id again
    screen->cancelTapped();
    tapSheet("Delete Draft");
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
    ASSERT_TRUE(waitFor([&] { return drafts_[id].isNull(); }));
    EXPECT_EQ(storedDrafts(), 0u);
}

TEST_F(ComposeControllerTest, ARestrictedLoginWaitsThirtySecondsForTheSettingsAtMost) {
    setting("ExpnTortureEnabled", platform::Value(true));
    present(newMessage());
    EXPECT_TRUE(harness_->find(testing_support::ViewQuery::text("Updating Settings...")));
    harness_->advance(31);
    EXPECT_EQ(alert().rfind("MSG Restricted | Sending of messages on your login has been disabled.", 0), 0u);
    harness_->tapAlertButton("Close");
    EXPECT_TRUE(waitFor([&] { return !presented(); }));
    EXPECT_EQ(storedDrafts(), 0u);

    // Settings that lift the restriction in time: composing goes on.
    const auto screen = present(newMessage());
    setting("ExpnTortureEnabled", platform::Value(false));
    screen->messageSettingsDidUpdate();
    harness_->advance(31);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_TRUE(presented());
}

}  // namespace
