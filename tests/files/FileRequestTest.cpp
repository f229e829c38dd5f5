// The file service's requests over the gateway against the demo file store: the bodies each
// factory sends, how each reply ends, and the store's changes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "src/dataservices/Request/F2TransactionArgs.h"
#include "src/dataservices/Request/F2TransactionRequest.h"
#include "src/files/F2FileFileAdapter.h"
#include "src/files/F2FileFolderAdapter.h"
#include "src/files/F2FilePrivilegeRequest.h"
#include "src/files/F2FileRequest.h"
#include "src/files/F2FileRequestDelegates.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/files/FileServices.h"
#include "testing/gateway/mail/MailServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using testgateway::FileServices;

// Hears every delegate call, as one line each, on the main thread.
class Ear : public F2FileListRequestDelegate,
            public F2FileUpdateRequestDelegate,
            public F2FileUploadRequestDelegate,
            public F2FilePrivilegeRequestDelegate {
public:
    // A cached answer gets the suffix " cached", by which outcome() tells it from the live one.
    // The newest listing replaces the earlier one in the field, so a test can look into it once
    // the wait is over.
    void fileListRequestResponse(const std::shared_ptr<F2FileFolderAdapter>& folder, bool cached) override {
        // The parameter hides the field of the same name, hence the explicit this.
        this->folder = folder;
        lines.push_back(std::string("list:") + folder->folderId().value_or("-") + (cached ? " cached" : ""));
    }
    void fileListRequestError(const platform::Error& error) override { lines.push_back("listError:" + text(error)); }
    void fileUpdateRequestSuccess(const std::shared_ptr<F2TransactionRequest>& request) override {
        // A success without its request gets a line of its own, so a test that expects "updated"
        // also proves that the request was handed over.
        lines.push_back(request ? "updated" : "updated without request");
    }
    void fileUpdateRequestError(const std::shared_ptr<F2TransactionRequest>&, const platform::Error& error) override {
        lines.push_back("updateError:" + text(error));
    }
    void fileUploadRequestSuccess() override { lines.push_back("registered"); }
    void fileUploadRequestError(const platform::Error& error) override { lines.push_back("uploadError:" + text(error)); }
    void filePrivilegeResponse(bool enabled) override { lines.push_back(enabled ? "enabled" : "disabled"); }
    void filePrivilegeError(const platform::Error& error) override { lines.push_back("privilegeError:" + text(error)); }

    // Puts the domain and the user info, written as JSON, into one string with a bar between them,
    // so a whole error can be compared with a literal.
    static std::string text(const platform::Error& error) {
        return error.domain + "|" + platform::JsonSerialization::write(error.userInfo);
    }

    // Lines stand in order of arrival. outcome() waits on the last one.
    std::vector<std::string> lines;
    std::shared_ptr<F2FileFolderAdapter> folder;
};

class FileRequestTest : public dataservices_test::TransactionLayerScenario {
protected:
    // The order follows what each service needs: the mail services take the queues, and the file
    // services take the mail services. The store's clock stands still at 1800000000, and the
    // signed-in user maps to the number 4242, with which the upload paths in these tests begin.
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        queues_ = testgateway::QueueServices::install(*gateway_);
        mail_ = testgateway::MailServices::install(*gateway_, queues_);
        files_ = FileServices::install(*gateway_, *mail_, {.uuids = {{kUser, 4242}}, .now = [] { return 1800000000; }});
        ASSERT_TRUE(login());
    }

    // Sends through `send` and waits for the line it ends in (a listing's stale cached result
    // comes first; the live one follows).
    template <typename Send>
    std::string outcome(Send send) {
        // A second passes first, so that a listing cached by an earlier case is stale and sent again.
        EXPECT_TRUE(liveTick());
        // The request does not keep its delegate alive, as the last test shows, so this pointer
        // has to live until the answer has come.
        auto ear = std::make_shared<Ear>();
        send(ear);
        // " cached" has seven characters. The length test comes first because size() is unsigned:
        // for a shorter line size() - 7 would wrap round and compare() would throw. "updated",
        // with exactly seven, is compared from position 0 and counts as live.
        const auto live = [](const std::string& line) {
            return line.size() < 7 || line.compare(line.size() - 7, 7, " cached") != 0;
        };
        EXPECT_TRUE(waitFor([&] { return !ear->lines.empty() && live(ear->lines.back()); }))
            << ::testing::PrintToString(ear->lines);
        // Keeps the listener beyond this call, so that a test can read the folder it received.
        last_ = ear;
        // After a wait that ran out there may be no line at all, and back() on an empty vector is
        // undefined. The empty string then fails the caller's comparison.
        return ear->lines.empty() ? std::string() : ear->lines.back();
    }
    // The newest body the store received under that request name, or an empty string when there
    // was none.
    std::string lastBody(const std::string& name) const {
        const auto bodies = files_->bodies(name);
        return bodies.empty() ? std::string() : bodies.back();
    }

    std::shared_ptr<testgateway::QueueServices> queues_;
    std::shared_ptr<testgateway::MailServices> mail_;
    std::shared_ptr<FileServices> files_;
    std::shared_ptr<Ear> last_;
};

// For a reply that cannot be read as a listing, the domain's own name also serves as the key in
// the user info.
const std::string kBadListing = R"(listError:kF2FileRequestDomain|{"kF2FileRequestDomain":"Bad response"})";

// Builds the line that the listener writes for a refused change. The keys must stand in the order
// in which the serializer writes them, and neither text may hold a quote, as nothing is escaped
// here.
std::string changeError(const std::string& context, const std::string& message) {
    return R"(updateError:kF2FileRequestDomain|{"kF2FileRequestErrorContext":")" + context +
           R"(","kF2FileRequestErrorMessage":")" + message + "\"}";
}

TEST_F(FileRequestTest, EachFactorySendsItsRequestAndParameters) {
    struct Case {
        const char* name;
        // Each row carries its own factory call. The request it returns is kept so that its
        // arguments can be checked after the reply.
        std::function<std::shared_ptr<F2TransactionRequest>(const std::shared_ptr<Ear>&)> send;
        std::string body;
        // app id, cachable, cached reply allowed, persistent, cache time
        std::string options;
    };
    // A listing names a folder only when both the id and the type are given. With one of them
    // missing the body is that of the root. An upload without a parent folder leaves
    // fileParentFolderId out instead of sending null, and uploads are the only requests here
    // marked persistent. Listings have a cache time of 0, the others 86400.
    const std::vector<Case> cases = {
        {"fileIsEnabled", [](auto ear) { return F2FilePrivilegeRequest::filePrivilegeRequestWithDelegate(ear); },
         R"({"fileIsEnabled":{}})", "201 86400"},
        {"fileList", [](auto ear) { return F2FileRequest::fileListRequestWithDelegate(ear); },
         R"({"fileList":{"includeOptional":true}})", "201 cachable cached-ok 0"},
        {"fileList", [](auto ear) { return F2FileRequest::fileListRequestWithDelegate(ear, "A", std::nullopt, false); },
         R"({"fileList":{"includeOptional":true}})", "201 cachable cached-ok 0"},
        {"fileList", [](auto ear) { return F2FileRequest::fileListRequestWithDelegate(ear, std::nullopt, "U", false); },
         R"({"fileList":{"includeOptional":true}})", "201 cachable cached-ok 0"},
        {"fileList",
         [](auto ear) { return F2FileRequest::fileListRequestWithDelegate(ear, FileServices::kReportsFolderId, "U", false); },
         R"({"fileList":{"folderType":"U","id":"1000000000000002","includeOptional":true}})", "201 cachable cached-ok 0"},
        {"fileUpload",
         [](auto ear) { return F2FileRequest::fileUploadRequestWithDelegate(ear, "a.jpg", std::nullopt, "4242/s1", 7, "ab", "sha256"); },
         R"({"fileUpload":{"fileDisplayName":"a.jpg","fileHash":"ab","fileHashFunction":"sha256",)"
         R"("fileLocationNodeId":7,"fileLocationPath":"4242/s1"}})", "353 persistent 86400"},
        {"fileUpload",
         [](auto ear) { return F2FileRequest::fileUploadRequestWithDelegate(ear, "a.jpg", "D", "p", 7, "ab", "sha256"); },
         R"({"fileUpload":{"fileDisplayName":"a.jpg","fileHash":"ab","fileHashFunction":"sha256",)"
         R"("fileLocationNodeId":7,"fileLocationPath":"p","fileParentFolderId":"D"}})", "353 persistent 86400"},
        {"fileRename", [](auto ear) { return F2FileRequest::fileRenameRequestWithDelegate(ear, "F1", "U", "new.pdf"); },
         R"({"fileRename":{"fileId":"F1","newName":"new.pdf","parentFolderType":"U"}})", "353 86400"},
        {"fileDelete", [](auto ear) { return F2FileRequest::fileDeleteRequestWithDelegate(ear, "F1", "U"); },
         R"({"fileDelete":{"fileIds":["F1"],"parentFolderType":"U"}})", "353 86400"},
        {"folderCreate", [](auto ear) { return F2FileRequest::folderCreateRequestWithDelegate(ear, "P", "U", "New"); },
         R"({"folderCreate":{"newName":"New","parentFolderId":"P","parentFolderType":"U"}})", "353 86400"},
        {"folderRename", [](auto ear) { return F2FileRequest::folderRenameRequestWithDelegate(ear, "D", "U", "New"); },
         R"({"folderRename":{"folderId":"D","folderType":"U","newName":"New"}})", "353 86400"},
        {"folderDelete", [](auto ear) { return F2FileRequest::folderDeleteRequestWithDelegate(ear, "D", "U"); },
         R"({"folderDelete":{"folderId":"D","folderType":"U"}})", "353 86400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // outcome() returns just the line that was heard, so the request itself is carried out
        // through this captured variable.
        std::shared_ptr<F2TransactionRequest> request;
        outcome([&](auto ear) { request = c.send(ear); });
        ASSERT_TRUE(request && request->args());
        const auto& args = *request->args();
        // A flag adds its word only when it is set: a listing reads "201 cachable cached-ok 0" and
        // a rename "353 86400".
        EXPECT_EQ(std::to_string(args.appId()) + (args.isCachable() ? " cachable" : "") +
                      (args.allowCachedResponse() ? " cached-ok" : "") + (args.isPersistent() ? " persistent" : "") +
                      " " + std::to_string(args.cacheTime()),
                  c.options);
        // The body is parsed and written again before the comparison, so spacing in the sent text
        // does not matter.
        const auto sent = platform::JsonSerialization::tryParse(lastBody(c.name));
        ASSERT_TRUE(sent);
        EXPECT_EQ(platform::JsonSerialization::write(*sent), c.body);
    }
}

// Only a proper yes or no counts as an answer. A value sent as text, or no value at all, is an
// error and is not taken for "disabled".
TEST_F(FileRequestTest, PrivilegeRepliesAreReadStrictly) {
    struct Case {
        FileServices::Privilege privilege;
        std::string heard;
    };
    const std::string bad = R"(privilegeError:kF2FilePrivilegeRequestDomain|{"kF2FilePrivilegeRequestDomain":"Bad response"})";
    const std::vector<Case> cases = {
        {FileServices::Privilege::Enabled, "enabled"},
        {FileServices::Privilege::Disabled, "disabled"},
        {FileServices::Privilege::Text, bad},
        {FileServices::Privilege::Absent, bad},
    };
    for (const auto& c : cases) {
        files_->setPrivilege(kUser, c.privilege);
        EXPECT_EQ(outcome([](auto ear) { F2FilePrivilegeRequest::filePrivilegeRequestWithDelegate(ear); }), c.heard);
    }
    // An error reply from the server ends in the same "Bad response" as a malformed one. The
    // server's own words are not passed on here.
    files_->script("fileIsEnabled", FileServices::Script::Error);
    EXPECT_EQ(outcome([](auto ear) { F2FilePrivilegeRequest::filePrivilegeRequestWithDelegate(ear); }), bad);
}

TEST_F(FileRequestTest, TheRootAndMyFilesAreListedWithTheirRules) {
    // Without arguments the request names no folder, and the store answers with its root.
    EXPECT_EQ(outcome([](auto ear) { F2FileRequest::fileListRequestWithDelegate(ear); }), "list:0000000000000001");
    const auto root = last_->folder;
    EXPECT_TRUE(root->special());
    EXPECT_FALSE(root->parentFolderId());
    // The root is special and has no parent, so each of the four rights is refused.
    EXPECT_FALSE(root->supportsUpload() || root->supportsFolderAdd() || root->supportsRename() || root->supportsDelete());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < root->folderCount(); ++i) names.push_back(root->folderAtIndex(i)->name().value_or(""));
    EXPECT_EQ(names, (std::vector<std::string>{"Shared", "Example Bank", "Recent", "My Files", "Library"}));
    // One of the five folders is missing from the read-only view.
    EXPECT_EQ(root->folderAdapterByReadOnly()->folderCount(), 4u);

    // Index 3 is "My Files" in the order just checked. The id, type and special flag of that row
    // make up the next request.
    const auto mine = root->folderAtIndex(3);
    EXPECT_EQ(outcome([&](auto ear) {
                  F2FileRequest::fileListRequestWithDelegate(ear, mine->folderId(), mine->type(), mine->special());
              }),
              std::string("list:") + FileServices::kMyFilesFolderId);
    const auto listed = last_->folder;
    EXPECT_EQ(listed->fileCount(), static_cast<std::size_t>(FileServices::kDemoFileCount));
    EXPECT_EQ(listed->folderCount(), 2u);
    EXPECT_TRUE(listed->supportsUpload());
    EXPECT_TRUE(listed->supportsFolderAdd());
    const auto file = listed->fileAtIndex(0);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(file->documentId().rfind("FILE_", 0), 0u);
    EXPECT_TRUE(file->supportsDelete());
}

TEST_F(FileRequestTest, AListingWrappingOneFileIsUnwrappedAndBadListingsFail) {
    // The outer folder B holds one folder C, which holds one file. The %s marks the place where
    // with() puts a second file or nothing.
    const std::string wrapped =
        R"({"fileListResult":{"properties":{"folderId":"B","folderType":"U"},"folders":[{"properties":)"
        R"({"folderId":"C","folderType":"U"},"files":[{"name":"only.pdf"}%s]}]}})";
    // Works on a copy, so the template can be filled again. with("") gives a folder with a single
    // file, and a leading comma is needed to add another.
    const auto with = [&](const std::string& extraFile) {
        std::string text = wrapped;
        text.replace(text.find("%s"), 2, extraFile);
        return text;
    };
    // Each case lists another folder, so that no cached reply of an earlier case answers it.
    int folder = 0;
    // The counter goes up before the id is built, so the first case asks for A1 and the third for
    // A3, the id that its reply carries.
    const auto listA = [&folder](auto ear) {
        F2FileRequest::fileListRequestWithDelegate(ear, "A" + std::to_string(++folder), std::string("U"), false);
    };
    struct Case {
        std::string reply;
        std::string heard;
    };
    // Unwrapping needs exactly one file in the inner folder and properties on both levels. Two
    // files leave B as it is, an inner folder without properties leaves A3, and an outer one
    // without them is shown with no id, heard as "-". A result that is an array, or an error, is a
    // bad response.
    const std::vector<Case> cases = {
        {with(""), "list:C"},
        {with(R"(,{"name":"two.pdf"})"), "list:B"},
        {R"({"fileListResult":{"properties":{"folderId":"A3"},"folders":[{"files":[{}]}]}})", "list:A3"},
        {R"({"fileListResult":{"folders":[{"properties":{"folderId":"C"},"files":[{}]}]}})", "list:-"},
        {R"({"fileListResult":[]})", kBadListing},
        {R"({"error":"refused"})", kBadListing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        files_->scriptReply("fileList", c.reply);
        EXPECT_EQ(outcome(listA), c.heard);
    }
    // The unwrapped folder hangs below the outer one.
    files_->scriptReply("fileList", with(""));
    // The line was already checked by the first case. This call is made for the folder it leaves
    // in last_.
    outcome(listA);
    EXPECT_EQ(last_->folder->parentFolderId(), std::optional<std::string>("B"));
    EXPECT_EQ(last_->folder->fileCount(), 1u);
}

TEST_F(FileRequestTest, ChangeRepliesEndInSuccessOrAMessageWithTheirContext) {
    // The same request goes out for each row, so the reply alone decides the outcome.
    const auto rename = [](auto ear) { F2FileRequest::fileRenameRequestWithDelegate(ear, "F1", "U", "x"); };
    struct Case {
        std::string reply;
        std::string heard;
    };
    // Success does not depend on the reply naming the right request: folderDelete answers a
    // rename, and a null value is accepted too. An error gives its text, or its errorDescription.
    // With neither of them, or with an empty object, a fixed message stands in.
    const std::vector<Case> cases = {
        {R"({"folderDelete":{}})", "updated"},
        {R"({"fileRename":null})", "updated"},
        {R"({"error":"Not allowed here"})", changeError("Rename File", "Not allowed here")},
        {R"({"error":{"errorDescription":"Clash"}})", changeError("Rename File", "Clash")},
        {R"({"error":{"code":3}})", changeError("Rename File", "Bad response from server")},
        {R"({})", changeError("Rename File", "Bad response from server")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        files_->scriptReply("fileRename", c.reply);
        EXPECT_EQ(outcome(rename), c.heard);
    }
    files_->scriptReply("fileUpload", R"({"fileUpload":1})");
    // An upload ends through its own delegate call, "registered" and not "updated", and the number
    // 1 is enough as a reply.
    EXPECT_EQ(outcome([](auto ear) { F2FileRequest::fileUploadRequestWithDelegate(ear, "n", std::nullopt, "p", 7, "h", "sha256"); }),
              "registered");
}

TEST_F(FileRequestTest, TheDemoStoreChangesAndRefusesClashesAndUnknownUploads) {
    const std::string mine = FileServices::kMyFilesFolderId;
    EXPECT_EQ(outcome([&](auto ear) { F2FileRequest::folderCreateRequestWithDelegate(ear, mine, "U", "Deals"); }),
              "updated");
    // A new folder goes to the end of the list.
    EXPECT_EQ(files_->folderNames(kUser, mine), (std::vector<std::string>{"Reports", "Empty", "Deals"}));
    EXPECT_EQ(outcome([&](auto ear) { F2FileRequest::folderCreateRequestWithDelegate(ear, mine, "U", "Reports"); }),
              changeError("Create Folder", "An item with that name already exists"));
    EXPECT_EQ(outcome([&](auto ear) {
                  F2FileRequest::folderRenameRequestWithDelegate(ear, FileServices::kEmptyFolderId, "U", "Deals");
              }),
              changeError("Rename Folder", "An item with that name already exists"));
    // The rename to Deals was refused, so this folder is still called Empty when it is deleted,
    // and Reports and Deals remain.
    EXPECT_EQ(outcome([&](auto ear) {
                  F2FileRequest::folderDeleteRequestWithDelegate(ear, FileServices::kEmptyFolderId, "U");
              }),
              "updated");
    EXPECT_EQ(files_->folderNames(kUser, mine), (std::vector<std::string>{"Reports", "Deals"}));

    // The names before any file is changed: the second one serves as the clash for the first file,
    // and the count is the measure for the steps that follow.
    const auto before = files_->fileNames(kUser, mine);
    EXPECT_EQ(outcome([&](auto ear) { F2FileRequest::fileRenameRequestWithDelegate(ear, "F000000000000001", "U", before[1]); }),
              changeError("Rename File", "An item with that name already exists"));
    EXPECT_EQ(outcome([&](auto ear) { F2FileRequest::fileRenameRequestWithDelegate(ear, "F000000000000001", "U", "Renamed.pdf"); }),
              "updated");
    // The renamed file keeps its place at the front.
    EXPECT_EQ(files_->fileNames(kUser, mine).front(), "Renamed.pdf");
    EXPECT_EQ(outcome([&](auto ear) { F2FileRequest::fileDeleteRequestWithDelegate(ear, "F000000000000002", "U"); }),
              "updated");
    EXPECT_EQ(files_->fileNames(kUser, mine).size(), before.size() - 1);
    // The firm's files are not the user's to change.
    EXPECT_EQ(outcome([&](auto ear) { F2FileRequest::fileDeleteRequestWithDelegate(ear, "F200000000000001", "F"); }),
              changeError("Delete File", "Not permitted"));

    // Without a matching upload of the upload server nothing is registered.
    EXPECT_EQ(outcome([](auto ear) {
                  F2FileRequest::fileUploadRequestWithDelegate(ear, "a.jpg", std::nullopt, "4242/s1", 7, "ab", "sha256");
              }),
              R"(uploadError:kF2FileRequestDomain|{"kF2FileRequestErrorContext":"Upload File",)"
              R"("kF2FileRequestErrorMessage":"Unknown upload"})");
    // Still just one file fewer than at the start, from the delete above. The refused upload added
    // nothing.
    EXPECT_EQ(files_->fileNames(kUser, mine).size(), before.size() - 1);
}

TEST_F(FileRequestTest, AGoneDelegateHearsNothing) {
    // Watches the listener without owning it. Being expired right after the block, while the
    // request may still be under way, shows that the request holds no strong reference to it.
    std::weak_ptr<Ear> weak;
    {
        auto ear = std::make_shared<Ear>();
        weak = ear;
        F2FileRequest::fileListRequestWithDelegate(ear, std::string("A"), std::string("U"), false);
    }
    EXPECT_TRUE(weak.expired());
    // The replies come in order: once the next one is heard, the first has been handled.
    EXPECT_EQ(outcome([](auto ear) { F2FileRequest::fileListRequestWithDelegate(ear); }), "list:0000000000000001");
    // Both listings reached the store, so the first was really sent and answered, with nobody left
    // to hear it.
    EXPECT_EQ(files_->bodies("fileList").size(), 2u);
}

}  // namespace
