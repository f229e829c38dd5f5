// Stored drafts as the store reads them, their changeable copy, the attachment records and the
// store's compose body.
#include <gtest/gtest.h>

#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

#include "src/mail/MSGManager/JsonRead.h"
#include "src/mail/Message/API/F2MessageComposeObserver.h"
#include "src/mail/Message/API/F2MessageComposeRequest.h"
#include "src/mail/Message/Model/F2DraftMessageRecords.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2TarvoMsgByCompose.h"
#include "src/upload/F2FileUploadDocumentLink.h"
#include "src/upload/F2FileUploadService.h"

namespace {

Json::Value draftJson(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(MSG::JsonRead::parse(text, value)) << text;
    return value;
}

std::shared_ptr<const F2DraftMessage> draft(const std::string& text, const std::string& mailbox = "LOCAL_UNSENT",
                                            const std::string& id = "-42") {
    return std::make_shared<const F2DraftMessage>(draftJson(text), F2MessageIndexPath(id, mailbox, 4242));
}

TEST(DraftMessageTest, StateDefaultsByMailboxAndTheMutableCopyMakesItExplicit) {
    struct Case {
        const char* json;
        const char* mailbox;
        std::int64_t state;
    };
    const std::vector<Case> cases = {
        {R"({"pendingType":5})", "LOCAL_UNSENT", 4},
        {R"({"pendingType":6})", "LOCAL_DRAFT", 0},
        {R"({"pendingType":5,"state":"1"})", "LOCAL_UNSENT", 4},  // no number: absent
        {R"({"pendingType":5,"state":1})", "LOCAL_UNSENT", 1},
        {R"({"pendingType":6,"state":2})", "LOCAL_DRAFT", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto message = draft(c.json, c.mailbox);
        EXPECT_EQ(message->state(), c.state);
        EXPECT_EQ(message->failed(), c.state == 2);
        auto copy = F2MutableDraftMessage::fromDraftMessage(*message);
        EXPECT_EQ(copy.json()["state"].asInt64(), c.state);
        EXPECT_EQ(copy.indexPath(), message->indexPath());
    }
    // The copy changes only what it is told; the rest of the stored form rides along.
    auto copy = F2MutableDraftMessage::fromDraftMessage(*draft(R"({"pendingType":5,"engineOnly":{"x":1}})"));
    copy.setState(1);
    copy.setFileUploadAttachments(draftJson(R"([{"fileNode":"n"}])"));
    const auto back = copy.draftMessage();
    EXPECT_EQ(back->state(), 1);
    EXPECT_EQ(back->fileUploadAttachments().size(), 1u);
    EXPECT_EQ(back->json()["engineOnly"]["x"].asInt(), 1);
    copy.setFileUploadAttachments(Json::Value());
    EXPECT_FALSE(copy.json().isMember("fileUploadAttachments"));
}

TEST(DraftMessageTest, TheFirstRecipientIsThePersonShown) {
    struct Case {
        const char* recipients;
        const char* shown;
        std::int64_t uuid;
    };
    const std::vector<Case> cases = {
        {R"([])", "", 0},
        {R"([{"uuid":5001,"displayName":"Anna Berg","flags":1}])", "Anna Berg", 5001},
        {R"([{"uuid":5001,"firstName":"Anna","lastName":"Berg","flags":1},{"email":"b@x.test","flags":2},7])",
         "Anna Berg+", 5001},
        {R"([{"email":"desk@example.test","displayName":"Desk","flags":1},{"uuid":3,"flags":1}])", "Desk+", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipients);
        const auto message = draft(std::string(R"({"pendingType":6,"recipients":)") + c.recipients + "}", "LOCAL_DRAFT");
        EXPECT_EQ(message->personageDisplayName(), c.shown);
        EXPECT_EQ(message->personage().uuid(), c.uuid);
    }
}

// The compose body of a draft, member by member.
TEST(DraftMessageTest, ComposeBodyFromADraft) {
    struct Case {
        const char* name;
        const char* draft;
        const char* compose;  // the expected "compose" object
    };
    const std::vector<Case> cases = {
        {"plain, no attachments: options empty, no attachments member",
         R"({"pendingType":5,"subject":"Hi","content":"Body","recipients":[{"uuid":5,"flags":1}]})",
         R"({"duplicateToken":-42,"sender":4242,"recipients":[{"flags":["TO"],"uuid":[5]}],"subject":"Hi",
             "text":"Body","isRecipSettingFromMsg9":true,"composeOptions":{}})"},
        {"grouping and the per-person rule",
         R"({"pendingType":5,"subject":"S","content":"","recipients":[
             {"alias":"BST","uuid":5,"flags":1},{"uuid":0,"email":"","flags":1},{"email":"a@x.test","flags":2},
             {"uuid":9,"flags":3},{"uuid":10,"flags":4},{"uuid":11,"flags":7},{"uuid":12,"flags":1}]})",
         R"({"duplicateToken":-42,"sender":4242,"recipients":[{"flags":["TO"],"spdlId":["BST"],"uuid":[12]},
             {"flags":["CC"],"email":["a@x.test"]},{"flags":["BCC"],"uuid":[9]},{"flags":[],"uuid":[10]}],
             "subject":"S","text":"","isRecipSettingFromMsg9":true,"composeOptions":{}})"},
        {"rich text, attachments, file and upload attachments reduced to their declared members",
         R"({"pendingType":5,"subject":"R","isHtml":true,"contentHtml":"<p>x</p>","content":"x",
             "attachments":[{"type":"application/pdf","descriptor":"d1","displayName":"a.pdf","imageContentId":"c"}],
             "fileAttachments":[{"displayableName":"F","documentId":"D","totalSize":10}],
             "fileUploadAttachments":[{"fileNode":7,"fileName":"f","serialisedFileUpload":{"url":"file:///u"}}]})",
         R"({"duplicateToken":-42,"sender":4242,"subject":"R","html":"<p>x</p>","isRecipSettingFromMsg9":true,
             "attachments":[{"mimeType":"application/pdf","descriptor":"d1","displayableName":"a.pdf","imageContentId":"c"}],
             "fileAttachments":[{"displayableName":"F","documentId":"D"}],
             "fileUploadAttachments":[{"fileNode":7,"fileName":"f"}],"composeOptions":{}})"},
        {"send options",
         R"({"pendingType":5,"subject":"O","content":"c","forwardingFlags":1,"delayUntil":2182573200,"frequency":2,
             "originalMessageId":"m9"})",
         R"({"duplicateToken":-42,"sender":4242,"subject":"O","text":"c","isRecipSettingFromMsg9":true,
             "composeOptions":{"allowForwarding":"NO_FORWARD","delay":{"frequency":"WEEKLY","releaseTimeStamp":2182573200},
             "originalId":"m9"}})"},
        {"no delay at time 0; an unknown frequency sends the release time only; firm forwarding",
         R"({"pendingType":5,"subject":"D","content":"c","forwardingFlags":2,"delayUntil":0,"frequency":3})",
         R"({"duplicateToken":-42,"sender":4242,"subject":"D","text":"c","isRecipSettingFromMsg9":true,
             "composeOptions":{"allowForwarding":"FIRM_FORWARD"}})"},
        {"frequency 9",
         R"({"pendingType":5,"subject":"D","content":"c","delayUntil":5,"frequency":9,"forwardingFlags":3})",
         R"({"duplicateToken":-42,"sender":4242,"subject":"D","text":"c","isRecipSettingFromMsg9":true,
             "composeOptions":{"delay":{"releaseTimeStamp":5}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto body = F2MessageComposeRequest::fromDraftMessage(*draft(c.draft));
        EXPECT_EQ(body.getMemberNames(), std::vector<std::string>{"compose"});
        EXPECT_EQ(body["compose"], draftJson(c.compose)) << body.toStyledString();
    }
    // The text form is the same body.
    const auto message = draft(cases[0].draft);
    EXPECT_EQ(draftJson(F2MessageComposeRequest::textFromDraftMessage(*message)),
              F2MessageComposeRequest::fromDraftMessage(*message));
}

class FakeFileDocument : public F2FileDocument {
public:
    std::string displayName() const override { return "Q3.pdf"; }
    std::string documentId() const override { return "doc-1"; }
    std::int64_t totalSize() const override { return 2048; }
};

class FakeUploadDocument : public F2FileUploadDocument {
public:
    explicit FakeUploadDocument(int state) : state_(state) {}
    int state() const override { return state_; }
    void start() override {}
    std::string url() const override { return "file:///uploads/a.pdf"; }
    std::string mimeType() const override { return "application/pdf"; }
    std::string displayableName() const override { return "a.pdf"; }
    std::string hashFunction() const override { return "SHA-256"; }
    std::string hashValue() const override { return "abc"; }
    std::optional<std::string> responseFileName() const override { return "srv-a.pdf"; }
    std::optional<std::string> responseNode() const override { return "17"; }
    void removeLink(const F2FileUploadDocumentLink&) override {}
    std::uint64_t addStateObserver(StateObserver) override { return 1; }
    void removeStateObserver(std::uint64_t) override {}

private:
    int state_;
};

TEST(DraftMessageTest, AttachmentRecordsOfServerFilesAndUploads) {
    EXPECT_EQ(F2MessageFileAttachment::fromFileDocument(FakeFileDocument()),
              draftJson(R"({"displayableName":"Q3.pdf","documentId":"doc-1","totalSize":2048})"));
    const auto uploading = F2MessageFileUploadAttachment::fromFileUploadDocument(FakeUploadDocument(F2FileUploadDocument::Uploading));
    EXPECT_EQ(uploading, draftJson(R"({"serialisedFileUpload":{"url":"file:///uploads/a.pdf"}})"));
    EXPECT_EQ(F2MessageFileUploadAttachment::url(uploading), "file:///uploads/a.pdf");
    EXPECT_EQ(F2MessageFileUploadAttachment::fromFileUploadDocument(FakeUploadDocument(F2FileUploadDocument::Succeeded)),
              draftJson(R"({"serialisedFileUpload":{"url":"file:///uploads/a.pdf"},"fileName":"srv-a.pdf","fileNode":"17",
                  "fileHashFunc":"SHA-256","fileHashValue":"abc","mimeType":"application/pdf","displayableName":"a.pdf"})"));
    EXPECT_EQ(F2MessageFileUploadAttachment::url(draftJson(R"({"serialisedFileUpload":"x"})")), "");
}

// An upload's link to a message is how a deleted message's uploads are let go: a link made apart,
// or read back from a saved upload, must match; one of another account or message must not.
TEST(DraftMessageTest, UploadLinksMatchByOwnerAndMessageId) {
    const auto link = F2MessageFileUploadLink::uploadLinkWithMessageIndexPath({"-42", "LOCAL_UNSENT", 4242});
    EXPECT_EQ(link->jsonObject(), draftJson(R"({"app":"MSG","owner":4242,"messageId":"-42"})"));
    F2MessageFileUploadLink::registerUploadLinkClass();
    const auto saved = F2FileUploadDocumentLinkFactory::documentLinkFromJSONObject(link->jsonObject());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(link->isEqual(*saved)) << "read back from a saved upload";
    const struct {
        F2MessageFileUploadLink other;
        bool equal;
    } cases[] = {
        {{4242, "-42"}, true},  // the same message, made apart; its mailbox is not part of the link
        {{4243, "-42"}, false},
        {{4242, "-43"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(link->isEqual(c.other), c.equal) << c.other.jsonObject().toStyledString();
        EXPECT_EQ(c.other.isEqual(*link), c.equal);
        if (c.equal) {
            EXPECT_EQ(c.other.hash(), link->hash());
        }
    }
}

// The compose body compares as a record over its declared members and hashes by its token; its
// typed readers take only their own type; the clean copy drops what the records do not declare.
TEST(DraftMessageTest, TheComposeBodyIsARecord) {
    const F2TarvoMsgByCompose body(draftJson(R"({"duplicateToken":42,"sender":7,"subject":"Hi","text":"Body",
        "recipients":[{"flags":["TO"],"uuid":[5001],"type":"person"}],"composeOptions":{"delay":{"frequency":"ONCE","x":1},"y":2},
        "displayName":"draft's own"})"));
    EXPECT_EQ(body.duplicateToken(), 42);
    EXPECT_EQ(body.sender(), 7);
    EXPECT_EQ(body.subject(), std::optional<std::string>("Hi"));
    EXPECT_EQ(body.html(), std::nullopt);

    const auto clean = body.cleanCopy();
    EXPECT_FALSE(clean.json().isMember("displayName"));
    EXPECT_FALSE(clean.json()["recipients"][0].isMember("type"));
    EXPECT_FALSE(clean.json()["composeOptions"].isMember("y"));
    EXPECT_FALSE(clean.json()["composeOptions"]["delay"].isMember("x"));
    EXPECT_EQ(clean.json()["composeOptions"]["delay"]["frequency"], "ONCE");
    // Undeclared members take no part in equality; declared ones do, null reading as absent.
    auto extra = clean;
    extra.mutableJSON()["displayName"] = "another";
    extra.mutableJSON()["html"] = Json::Value();
    EXPECT_EQ(extra, clean);
    EXPECT_EQ(clean, body) << "what the nested records do not declare takes no part either";
    // Declared members inside the nested records do count.
    const struct {
        const char* what;
        std::function<void(Json::Value&)> edit;
    } nestedEdits[] = {
        {"a recipient's uuid", [](Json::Value& j) { j["recipients"][0]["uuid"][0] = 5002; }},
        {"one more recipient", [](Json::Value& j) { j["recipients"].append(j["recipients"][0]); }},
        {"the delay's frequency", [](Json::Value& j) { j["composeOptions"]["delay"]["frequency"] = "DAILY"; }},
        {"the options' forwarding", [](Json::Value& j) { j["composeOptions"]["allowForwarding"] = "NO_FORWARD"; }},
    };
    for (const auto& e : nestedEdits) {
        auto edited = body;
        e.edit(edited.mutableJSON());
        EXPECT_FALSE(edited == body) << e.what;
    }
    EXPECT_EQ(clean.hash(), body.hash());
    auto other = clean;
    other.setSubject("Hello");
    EXPECT_FALSE(other == clean);
    EXPECT_EQ(other.hash(), clean.hash()) << "the token alone";

    // Members of another type read as absent; a non-object wraps as an empty body.
    const F2TarvoMsgByCompose odd(draftJson(R"({"duplicateToken":"42","sender":true,"subject":5})"));
    EXPECT_EQ(odd.duplicateToken(), 0);
    EXPECT_EQ(odd.sender(), 0);
    EXPECT_EQ(odd.subject(), std::nullopt);
    EXPECT_TRUE(F2TarvoMsgByCompose(Json::Value(3)).json().isObject());
}

}  // namespace
