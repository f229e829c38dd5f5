/*
 * Checks the small value types of the upload code with literal input and no files: content hashes,
 * link equality, the link factory, the outcome of a channel code, the reading of replies, and
 * names for states and content types. JSON input goes through one parsing helper, while raw reply
 * bodies are handed to the response type as bytes. Registering a link class changes what the
 * factory answers afterwards, so the case that does it has to check the unregistered answer first.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include "platform/foundation/UniformTypeIdentifiers.h"
#include "src/upload/F2FileHashGenerator.h"
#include "src/upload/F2FileUploadDestination.h"
#include "src/upload/F2FileUploadDocument.h"
#include "src/upload/F2FileUploadResponse.h"
#include "src/upload/F2FileUploadSession.h"
#include "src/upload/F2FileUploadState.h"

namespace {

// Malformed text makes the stream operator throw, so broken reply bodies are tested through
// F2FileUploadResponse::fromData and not through this helper.
Json::Value parseValues(const std::string& text) {
    Json::Value json;
    std::istringstream in(text);
    in >> json;
    return json;
}

// A link of a feature above, as mail registers its own.
class ValuesNoteLink : public F2FileUploadDocumentLink {
public:
    explicit ValuesNoteLink(std::string id) : id_(std::move(id)) {}
    std::string app() const override { return "NOTE"; }
    Json::Value jsonObject() const override {
        Json::Value json;
        json["app"] = "NOTE";
        json["id"] = id_;
        return json;
    }
    bool isEqual(const F2FileUploadDocumentLink& other) const override {
        // A link of another class casts to null and counts as unequal, even when both carry the
        // same id text.
        const auto* link = dynamic_cast<const ValuesNoteLink*>(&other);
        return link && link->id_ == id_;
    }

private:
    std::string id_;
};

TEST(FileUploadValues, HashIsOnePassSha256InLowerCaseHex) {
    // Null data with a length of 0 is a valid call: it gives the digest of the empty message, not
    // an empty result.
    const auto empty = F2FileHashGenerator::hashWithData(nullptr, 0);
    EXPECT_EQ(empty.hashValue(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(empty.hashFunction(), "sha256");
    const std::string abc = "abc";
    EXPECT_EQ(F2FileHashGenerator::hashWithData(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()).hashValue(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(FileUploadValues, DestinationsAreEqualByFolderAndLeaveAnEmptyIdOut) {
    const auto top = F2FileUploadDestination::destinationWithFolderId("");
    const auto reports = F2FileUploadDestination::destinationWithFolderId("F17");
    // FastWriter ends its text with a newline, hence the one expected here. Comparing the whole
    // text shows that the folderId key is absent; reading it with asString would give an empty
    // string either way.
    EXPECT_EQ(Json::FastWriter().write(top->jsonObject()), "{\"app\":\"FILE\"}\n");
    EXPECT_EQ(reports->jsonObject()["folderId"].asString(), "F17");
    EXPECT_FALSE(top->isEqual(*reports));
    EXPECT_TRUE(reports->isEqual(*F2FileUploadDestination::destinationWithFolderId("F17")));
    // The note has the same text, "F17", as its id, so the kind of link is what keeps the two
    // apart.
    EXPECT_FALSE(reports->isEqual(ValuesNoteLink("F17")));
    // Equal destinations hash alike, however they were made (a top level read back has no id).
    EXPECT_EQ(reports->hash(), F2FileUploadDestination::destinationWithFolderId("F17")->hash());
    EXPECT_EQ(top->hash(), F2FileUploadDestination::fromJSONObject(parseValues(R"({"app":"FILE"})"))->hash());
    // A folderId that is a number is treated like a missing one, so this link also reads as the
    // top level and must hash like it.
    EXPECT_EQ(top->hash(), F2FileUploadDestination::fromJSONObject(parseValues(R"({"app":"FILE","folderId":3})"))->hash());
    EXPECT_NE(top->hash(), reports->hash());
}

TEST(FileUploadValues, TheLinkFactoryKnowsFilesAndRegisteredFeaturesOnly) {
    EXPECT_TRUE(F2FileUploadDocumentLinkFactory::documentLinkFromJSONObject(parseValues(R"({"app":"FILE","folderId":"F1"})")));
    EXPECT_FALSE(F2FileUploadDocumentLinkFactory::documentLinkFromJSONObject(parseValues(R"({"app":"NOTE","id":"n"})")));
    F2FileUploadDocumentLinkFactory::registerLinkClass("NOTE", [](const Json::Value& json) {
        return std::make_shared<const ValuesNoteLink>(json["id"].asString());
    });
    const auto note = F2FileUploadDocumentLinkFactory::documentLinkFromJSONObject(parseValues(R"({"app":"NOTE","id":"n"})"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isEqual(ValuesNoteLink("n")));
    // Refused are an app that is no text, an object without an app, an array in place of an
    // object, and a name that this file does not register.
    for (const char* text : {R"({"app":7})", R"({"folderId":"F1"})", R"(["FILE"])", R"({"app":"MAIL"})"})
        EXPECT_FALSE(F2FileUploadDocumentLinkFactory::documentLinkFromJSONObject(parseValues(text))) << text;
}

TEST(FileUploadValues, ChannelCodesMapToFourOutcomes) {
    const auto accepted = F2FileUploadResponse::fromJSONObject(parseValues(R"({"rcode":0,"node":7,"fileName":"a/b"})"));
    const auto noCode = F2FileUploadResponse::fromJSONObject(parseValues(R"({"node":7})"));
    const auto refused = F2FileUploadResponse::fromJSONObject(parseValues(R"({"rcode":7,"error":"Rejected by policy"})"));
    // With code 0 the reply decides: an rcode of 0 or none is Delivered, while 7 or no reply at
    // all is Failed. Codes 1, 2, 5 and 9 mean ConnectionLost and 6 means Rejected. The other codes
    // in the table, up to 1000, end as Failed, so a number without a meaning of its own is not
    // taken for success.
    struct Case {
        unsigned code;
        std::shared_ptr<const F2FileUploadResponse> response;
        int outcome;
    } cases[] = {
        {0, accepted, F2FileUploadSession::Delivered}, {0, noCode, F2FileUploadSession::Delivered},
        {0, refused, F2FileUploadSession::Failed},
        // A reply that is no JSON names no stored file: mail could not send it.
        {0, nullptr, F2FileUploadSession::Failed},
        {1, nullptr, F2FileUploadSession::ConnectionLost}, {2, nullptr, F2FileUploadSession::ConnectionLost},
        {5, nullptr, F2FileUploadSession::ConnectionLost}, {9, nullptr, F2FileUploadSession::ConnectionLost},
        {6, nullptr, F2FileUploadSession::Rejected},       {3, nullptr, F2FileUploadSession::Failed},
        {4, nullptr, F2FileUploadSession::Failed},         {7, nullptr, F2FileUploadSession::Failed},
        {8, nullptr, F2FileUploadSession::Failed},         {10, nullptr, F2FileUploadSession::Failed},
        {1000, nullptr, F2FileUploadSession::Failed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(F2FileUploadSession::outcomeForChannelCode(c.code, c.response), c.outcome) << c.code;
}

TEST(FileUploadValues, RepliesReadTypedAndBodiesThatAreNoObjectGiveNone) {
    // The rcode is the text "0" and is not converted; the 0 comes from the default for a missing
    // code. A negative node and a numeric file name give no value, and the error text beside them
    // is still read.
    const auto reply = F2FileUploadResponse::fromJSONObject(parseValues(R"({"rcode":"0","node":-3,"fileName":5,"error":"x"})"));
    EXPECT_EQ(reply->rcode(), 0) << "a code of the wrong type counts as missing";
    EXPECT_FALSE(reply->node());
    EXPECT_FALSE(reply->fileName());
    EXPECT_EQ(reply->error(), "x");
    // Valid JSON that is no object, such as a list or a bare string, is refused just like an empty
    // body, HTML or an object that breaks off.
    for (const char* text : {"", "<html>busy</html>", "[1,2]", "\"text\"", "{\"rcode\":"}) {
        const std::string body = text;
        EXPECT_FALSE(F2FileUploadResponse::fromData(reinterpret_cast<const std::uint8_t*>(body.data()), body.size())) << body;
    }
}

TEST(FileUploadValues, StateNamesAndTypeIdentifiers) {
    EXPECT_EQ(stringFromF2FileUploadState(0), "NotStarted");
    EXPECT_EQ(stringFromF2FileUploadState(5), "Disconnected");
    EXPECT_EQ(stringFromF2FileUploadState(9), "Rejected");
    // State numbers run from 0 to 9. The neighbours on both sides give no name, so a caller has to
    // handle an empty result.
    EXPECT_FALSE(stringFromF2FileUploadState(10));
    EXPECT_FALSE(stringFromF2FileUploadState(-1));
    using platform::UniformTypeIdentifiers;
    // Conformance follows the type hierarchy and not equality of names: JPEG is a kind of image
    // and MPEG-4 a kind of audiovisual content, while PDF is a document and no image.
    EXPECT_TRUE(UniformTypeIdentifiers::conformsTo("public.jpeg", UniformTypeIdentifiers::kImage));
    EXPECT_TRUE(UniformTypeIdentifiers::conformsTo("public.mpeg-4", UniformTypeIdentifiers::kAudiovisualContent));
    EXPECT_FALSE(UniformTypeIdentifiers::conformsTo("com.adobe.pdf", UniformTypeIdentifiers::kImage));
    EXPECT_EQ(UniformTypeIdentifiers::preferredMIMEType("public.jpeg"), "image/jpeg");
    EXPECT_EQ(UniformTypeIdentifiers::preferredFilenameExtension("com.adobe.pdf"), "pdf");
    // This type stands for data in general, so there is no extension to prefer and the result is
    // empty.
    EXPECT_FALSE(UniformTypeIdentifiers::preferredFilenameExtension("public.data"));
}

}  // namespace
