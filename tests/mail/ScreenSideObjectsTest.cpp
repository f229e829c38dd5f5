/*
 * Builds the objects that the mail screens read out of the backend's own objects and checks what
 * they answer. KXAMessageContent is tried over both of its sources, a server message parsed from
 * JSON and an unsent draft, because the same questions get different answers from each. Headers,
 * folders, ids and persons are then checked with the small helpers that convert between the two
 * sides. Each test makes its own objects, and none needs a server.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageFolder.h"
#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"
#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSG/UIBackend/KXAMessageUtils.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/MSGManager/cFolder.h"
#include "src/mail/MSGManager/cMessageContent.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "MailJsonTestSupport.h"

namespace {

using mail_test::parseJson;

// The backend id is "m1" for every caller, even where the screen object gets the id "m2", so these
// checks do not rest on the two ids matching.
std::shared_ptr<const MSG::cMessageContent> backendContent(const std::string& json) {
    return std::make_shared<const MSG::cMessageContent>(MSG::MsgID("m1"), parseJson(json), MSG::UUID(1000));
}

TEST(ScreenSideObjectsTest, CombinedRecipientState) {
    using P = MSG::cPersonage;
    // Equal states combine to that state. A mix of READ and REPLIED gives READ, since whoever
    // replied has also read. Any other mix, such as READ with RETRACTED, gives 0, and so does an
    // empty list.
    const struct {
        std::vector<int> states;
        int combined;
    } cases[] = {
        {{}, 0},
        {{P::READ, P::REPLIED, P::READ}, P::READ},
        {{P::REPLIED, P::REPLIED}, P::REPLIED},
        {{P::REPLIED, P::READ, P::REPLIED}, P::READ},
        {{P::READ, P::RETRACTED}, 0},
        {{P::RETRACTED, P::RETRACTED}, P::RETRACTED},
        {{P::READ, 0, P::READ}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(KXACombinedRecipientState(c.states), c.combined);

    auto message = KXAMessageContent::initWithID(
        KXAMessageID::initWithID("m1", 1),
        backendContent(R"({"recipients":[{"uuid":1000,"flags":["TO","READ"]},{"uuid":7,"flags":["TO","REPLIED"]}]})"));
    EXPECT_EQ(message->recipientCount(), 2u);
    // The same rule reached through a message: one recipient has READ and the other REPLIED, so
    // the message as a whole answers READ.
    EXPECT_EQ(message->allRecipientsState(), P::READ);
}

TEST(ScreenSideObjectsTest, ContentOfAServerMessage) {
    auto message = KXAMessageContent::initWithID(
        KXAMessageID::initWithID("m1", 1),
        backendContent(R"({"recipients":[{"uuid":7,"flags":["TO"]}],"textPages":["Hello"],"html":"<b>Hi</b>",
                   "flags":["NO_FORWARD","SHORT_STYLE","REPLY_VIA_ADSK","HTML_STYLE"],
                   "attachments":[{"mimeType":"application/pdf","descriptor":"d1","displayName":"a.pdf"}],
                   "originalForwardedFrom":{"email":"o@x.example"}})"));
    EXPECT_FALSE(message->isUnsent());
    EXPECT_EQ(message->forwardingMode(), 1);
    EXPECT_FALSE(message->forwardingAllowed());
    // SHORT_STYLE and HTML_STYLE are both set: style answers 1, and the HTML side shows in isHtml
    // and bodyHtml, next to the plain body.
    EXPECT_EQ(message->style(), 1);
    EXPECT_TRUE(message->replyAllowed());
    EXPECT_TRUE(message->replyViaADSK());
    EXPECT_TRUE(message->isHtml());
    EXPECT_EQ(message->body(), "Hello");
    EXPECT_EQ(message->bodyHtml(), "<b>Hi</b>");
    ASSERT_TRUE(message->attachments());
    EXPECT_EQ(message->attachments()->size(), 1u);
    EXPECT_EQ(message->attachmentCount(), 1u);
    // Only an email address is known here, so the parentheses after it stay empty.
    EXPECT_EQ(message->originatorText(), "Originally forwarded from: o@x.example ()");
    EXPECT_EQ(message->recipients().front()->uuid(), MSG::UUID(7));

    // Nothing attached, nothing forwarded.
    auto plain = KXAMessageContent::initWithID(KXAMessageID::initWithID("m2", 1), backendContent(R"({"textPages":["x"]})"));
    // No attachments means no list at all, not an empty one, so test it before use.
    // attachmentCount can be asked either way.
    EXPECT_FALSE(plain->attachments());
    EXPECT_EQ(plain->attachmentCount(), 0u);
    EXPECT_FALSE(plain->originatorText());
    EXPECT_EQ(plain->allRecipientsState(), 0);
}

TEST(ScreenSideObjectsTest, ContentOfADraftReadsTheDraft) {
    auto draft = std::make_shared<MSG::cUnsentMessage>(42, "Draft body");
    {
        // The draft is changed under its lock, and the inner block releases the lock before the
        // message below reads the draft.
        cLockableGuard guard(*draft);
        MSG::cPersonage to;
        to.uuid = MSG::UUID(7);
        to.name = "Bob Stone";
        to.type = MSG::cPersonage::TO;
        draft->AddRecipient(to);
        draft->SetForwardingMode(MSG::NO_FORWARD);
    }
    // The token 42 is the number the draft itself was made with.
    auto message = KXAMessageContent::initWithID(KXAMessageID::initWithToken(42, 6), draft);
    EXPECT_TRUE(message->isUnsent());
    // Forwarding counts as allowed although the draft's own mode is NO_FORWARD, whereas the same
    // flag on a server message forbids it.
    EXPECT_TRUE(message->forwardingAllowed());
    EXPECT_EQ(message->style(), 2);
    EXPECT_FALSE(message->replyAllowed() || message->replyAllAllowed() || message->replyViaADSK());
    EXPECT_EQ(message->body(), "Draft body");
    EXPECT_FALSE(message->isInternet());
    ASSERT_EQ(message->recipients().size(), 1u);
    EXPECT_EQ(message->recipients()[0]->name(), "Bob Stone");
    EXPECT_EQ(message->recipientCount(), 1u);
    EXPECT_FALSE(message->attachments());
    EXPECT_FALSE(message->originator());
    EXPECT_EQ(message->getRecipients().size(), 1u);
}

TEST(ScreenSideObjectsTest, HeaderFlagsFromTheStoresNames) {
    const KXAMessageID id = KXAMessageID::initWithID("m1", 1);
    const KXAInboxMessageHeader replied(id, 100, "Subject", {"REPLIED", "ZQ"}, nullptr);
    // REPLIED alone also marks the message as read. STARRED does not, as the next header shows.
    EXPECT_TRUE(replied.hasBeenRead());
    EXPECT_TRUE(replied.hasBeenReplied());
    EXPECT_FALSE(replied.hasBeenStarred());
    EXPECT_TRUE(replied.hasZQIcon());
    EXPECT_FALSE(replied.hasAttachments());
    EXPECT_FALSE(replied.hasContentOnDevice());
    EXPECT_TRUE(replied.isAnyInbox());

    KXAInboxMessageHeader starred(id, 100, "S", {"STARRED", "ATTACHMENT"}, nullptr);
    EXPECT_TRUE(starred.hasBeenStarred() && starred.hasAttachments());
    EXPECT_FALSE(starred.hasBeenRead());
    starred.setFlag(KXAMessageHeader::kHasContentOnDevice, true);
    starred.setFlag(KXAMessageHeader::kHasAttachments, false);
    // setFlag touches one bit at a time: from starred and attachment, one bit is added and one
    // cleared, and the star remains.
    EXPECT_EQ(starred.flags(), KXAMessageHeader::kHasContentOnDevice | KXAMessageHeader::kHasBeenStarred);

    const KXAUnsentMessageHeader draft(KXAMessageID::initWithToken(3, 6), 6, 100, "D", {}, nullptr, "Bob Stone");
    EXPECT_TRUE(draft.isDraft());
    // A draft is not reported as unsent, although its header class is the one for unsent messages.
    EXPECT_FALSE(draft.isUnsent());
    EXPECT_EQ(draft.displayableTo(), "Bob Stone");
    const KXAOutboxMessageHeader sent(id, 100, "S", {}, nullptr, nullptr, 4);
    EXPECT_TRUE(sent.isAnyOutbox());
    EXPECT_EQ(sent.recipientCount(), 4);
}

TEST(ScreenSideObjectsTest, FolderIdsUtilsAndStringSets) {
    const KXAMessageFolder folder("<INBOX>", std::make_shared<MSG::cInboxFolder>("Inbox", MSG::FolderType::INBOX));
    // The name comes from the backend folder, while the folder id is the string given to the
    // constructor.
    EXPECT_EQ(folder.name(), "Inbox");
    EXPECT_TRUE(folder.isAnyInbox());
    EXPECT_FALSE(folder.isAnyDeleted());
    EXPECT_EQ(std::string(kKXAMessageInboxID), folder.folderID());

    MSG::MsgID msgId("kept");
    // A null id leaves the target as it was, so a caller keeps its earlier value.
    KXAMessageUtils::setupMsgIDFromMessageID(msgId, nullptr);
    EXPECT_EQ(msgId.str(), "kept");
    const KXAMessageID token = KXAMessageID::initWithToken(7, 6);
    KXAMessageUtils::setupMsgIDFromMessageID(msgId, &token);
    // Only the token, 7, goes into the text; the second number, 6, does not appear.
    EXPECT_EQ(msgId.str(), "token_7");

    MSG::cPersonage from;
    from.uuid = MSG::UUID(9);
    from.name = "Ann Adams";
    from.firm = "North Bank";
    from.jobTitle = "Trader";
    MSG::cPersonage into;
    // Set beforehand to show that the copy fills uuid, name and firm but leaves the job title of
    // its target untouched.
    into.jobTitle = "Left alone";
    KXAMessageUtils::setupPersonageFromMessagePerson(into, KXAMessagePerson(from));
    EXPECT_EQ(into.uuid, MSG::UUID(9));
    EXPECT_EQ(into.name, "Ann Adams");
    EXPECT_EQ(into.firm, "North Bank");
    EXPECT_EQ(into.jobTitle, "Left alone");

    const std::vector<std::string> items{"a", "b", "a", "c"};
    // Both helpers filter the first list, keeping its order and its duplicates: "a" comes back
    // twice. "z" is not among the items and adds nothing to either result.
    EXPECT_EQ(KXAStringSetIntersection(items, {"a", "z"}), (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(KXAStringSetComplement(items, {"a", "z"}), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
