// The File app's face of the downloader: a file of the store downloaded from its "docId" lands in
// the file group only, and the lists follow the downloader; uploads answer by their state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/news/KXAResearchArticleHeaderInfo.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/files/F2FileDocumentAdapter.h"
#include "src/files/F2FileManager.h"
#include "src/files/F2FileUploadAdapter.h"
#include "src/upload/F2FileUploadDocument.h"
#include "testing/gateway/DocumentServer.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/files/FileServices.h"
#include "testing/gateway/mail/MailServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;

// Runs a real download path against a local document server, with the queue, mail and file
// services installed on the scenario's gateway. The research manager does the downloading and
// F2FileManager is the face under test.
class FileManagerTest : public dataservices_test::TransactionLayerScenario {
protected:
    void SetUp() override {
        // Runs first because the base supplies gateway_, dir_ and transport_, which the steps
        // below use.
        TransactionLayerScenario::SetUp();
        server_ = testgateway::DocumentServer::create();
        server_->start();
        server_->installSessionService(*gateway_);
        const std::string caFile = (dir_.path() / "documents-ca.pem").string();
        // The research manager is given this path further down, so that it can accept the
        // certificate of the local document server.
        server_->writeCaFile(caFile);
        // The order follows the dependencies: mail takes the queues, and files takes the mail
        // service by reference.
        queues_ = testgateway::QueueServices::install(*gateway_);
        mail_ = testgateway::MailServices::install(*gateway_, queues_);
        files_ = testgateway::FileServices::install(*gateway_, *mail_, {});
        files_->setDocumentServer(server_);
        ASSERT_TRUE(login());
        keyStore_ = Tarvo::Key::Store::create(4242);
        // The store is unlocked before the research manager receives it.
        ASSERT_TRUE(keyStore_->unlock());
        research_ = KXAResearchManager::create(4242, transport_, keyStore_, {.documentBaseUrl = {}, .caFile = caFile});
    }
    void TearDown() override {
        // The downloader goes before the server it downloads from, and both before the base tears
        // down the gateway.
        research_.reset();
        if (server_) server_->stop();
        TransactionLayerScenario::TearDown();
    }
    // The manager gets a function that locks a weak pointer on each call, not the downloader
    // itself. It therefore does not keep research_ alive, and sees null once the fixture resets
    // it.
    F2FileManager manager() {
        return F2FileManager([weak = std::weak_ptr<KXAResearchManager>(research_)] { return weak.lock(); });
    }
    // Keeps list order and duplicates, so comparing with a one-element vector also proves that
    // nothing else is in the list.
    static std::vector<std::string> ids(const F2FileManager::Documents& documents) {
        std::vector<std::string> out;
        for (const auto& d : documents) out.push_back(d->documentId);
        return out;
    }

    std::shared_ptr<testgateway::DocumentServer> server_;
    std::shared_ptr<testgateway::QueueServices> queues_;
    std::shared_ptr<testgateway::MailServices> mail_;
    std::shared_ptr<testgateway::FileServices> files_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<KXAResearchManager> research_;
};

TEST_F(FileManagerTest, AStoreFileDownloadsIntoTheFileGroupOnly) {
    const auto files = manager();
    // The third argument is the name shown to the user, as the adapter's displayName confirms
    // below; the second carries a prefix that must not appear there.
    const auto file = files.createDocumentForFileDocumentId("FILE_DEMO_1", "F000000000000001_Quarterly Review 1.pdf",
                                                            "Quarterly Review 1.pdf");
    ASSERT_TRUE(file);
    KXAResearchArticleHeaderInfo header;
    header.docid = "R/1";
    header.headline = "Example Corp outlook";
    server_->setDocument("R/1", {.body = "research"});
    // Created by the research manager directly but queued through the same F2FileManager, so both
    // kinds pass through one downloader and any mixing of groups would show in the lists.
    const auto research = research_->createDocumentForResearchArticleHeader(header);
    files.queueDocument(file);
    files.queueDocument(research);
    // Both downloads must finish first, since the checks below expect an empty queue and no
    // current download.
    ASSERT_TRUE(waitFor([&] { return file->complete && research->complete; }));

    EXPECT_EQ(ids(files.downloadedFileItems()), std::vector<std::string>{"FILE_DEMO_1"});
    // The combined list equals the file list here because no message attachment was downloaded;
    // the research document must stay out of it.
    EXPECT_EQ(ids(files.downloadedMsgAndFileItems()), std::vector<std::string>{"FILE_DEMO_1"});
    EXPECT_TRUE(files.downloadedMsgItems().empty());
    EXPECT_EQ(ids(files.downloadedResearchItems()), std::vector<std::string>{"R/1"});
    EXPECT_EQ(files.findDocumentForID("FILE_DEMO_1"), file);
    EXPECT_TRUE(files.downloadQueueItems().empty());
    EXPECT_FALSE(files.currentDownload());
    EXPECT_TRUE(files.sessionActive());
    EXPECT_EQ(F2FileManager::totalSizeOfItemsInList({file, research}),
              file->localFileSize() + research->localFileSize());
    const F2FileDocumentAdapter adapter(file);
    EXPECT_EQ(adapter.displayName(), "Quarterly Review 1.pdf");
    EXPECT_TRUE(adapter.complete());
    EXPECT_GT(adapter.localFileSize(), 0u);
    EXPECT_TRUE(adapter.answersSubTitle());

    files.deleteDocument(file);
    EXPECT_TRUE(files.downloadedFileItems().empty());
}

TEST_F(FileManagerTest, WithoutADownloaderEverythingIsEmpty) {
    // Reset before manager() is called, so the weak pointer it captures is empty and each call
    // finds no downloader. Lists must come back empty and single items null, without a crash.
    research_.reset();
    const auto files = manager();
    EXPECT_TRUE(files.downloadedMsgAndFileItems().empty());
    EXPECT_TRUE(files.failedItems().empty());
    EXPECT_FALSE(files.currentDownload());
    EXPECT_FALSE(files.sessionActive());
    EXPECT_FALSE(files.createDocumentForFileDocumentId("FILE_1", "d", "n"));
}

// An upload whose state and sizes the test sets.
class ScriptedUpload : public F2FileUploadDocument {
public:
    int state_ = NotStarted;
    std::int64_t total_ = 0, sent_ = 0;
    int state() const override { return state_; }
    std::int64_t totalSize() const override { return total_; }
    std::int64_t uploadedSize() const override { return sent_; }
};

TEST(FileUploadAdapterTest, StatesMapToCompleteAndFailed) {
    struct Case {
        int state;
        bool complete, failed;
    };
    // Complete and failed are never both true. Disconnected counts as failed, while Paused and
    // Waiting are neither, so an upload in those states still reads as unfinished.
    const std::vector<Case> cases = {
        {F2FileUploadDocument::NotStarted, false, false}, {F2FileUploadDocument::Starting, false, false},
        {F2FileUploadDocument::Waiting, false, false},    {F2FileUploadDocument::Uploading, false, false},
        {F2FileUploadDocument::Paused, false, false},     {F2FileUploadDocument::Disconnected, false, true},
        {F2FileUploadDocument::Succeeded, true, false},   {F2FileUploadDocument::Failed, false, true},
        {F2FileUploadDocument::TooLarge, false, true},    {F2FileUploadDocument::Rejected, false, true},
    };
    // One adapter serves all the cases while the upload changes beneath it, so the adapter has to
    // read the state and sizes on each call and not keep a copy.
    auto upload = std::make_shared<ScriptedUpload>();
    const auto adapter = F2FileUploadAdapter::uploadAdapterWithDocument(upload);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        upload->state_ = c.state;
        EXPECT_EQ(adapter->complete(), c.complete);
        EXPECT_EQ(adapter->failed(), c.failed);
    }
    // Progress is sent over total, 50 / 200 = 0.25, and stops at 1. With a total of 0 it is 0,
    // which avoids a division by zero, and the local size is then the sent count, 10. With a known
    // total the local size is capped by it: 150 sent of 100 gives 100.
    struct Sizes {
        std::int64_t total, sent;
        double progress;
        std::uint64_t local;
    };
    // The channel's count includes its envelope: more than the file shows as the file's size.
    for (const auto& s : std::vector<Sizes>{{0, 0, 0, 0}, {0, 10, 0, 10}, {200, 50, 0.25, 50}, {100, 150, 1, 100}}) {
        upload->total_ = s.total;
        upload->sent_ = s.sent;
        EXPECT_DOUBLE_EQ(adapter->progress(), s.progress);
        EXPECT_EQ(adapter->localFileSize(), s.local);
    }
    // An upload adapter has no arrival time, descriptor or document id to offer, so callers must
    // accept empty answers for these.
    EXPECT_FALSE(adapter->timeOfArrival());
    EXPECT_FALSE(adapter->descriptor());
    EXPECT_TRUE(adapter->documentId().empty());
}

}  // namespace
