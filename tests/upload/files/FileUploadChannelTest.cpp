#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/PhotoLibrary.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"
#include "src/upload/F2FileHashGenerator.h"
#include "src/upload/F2FileNotifications.h"
#include "src/upload/F2FileUploadAssetRepresentation.h"
#include "src/upload/F2FileUploadDestination.h"
#include "src/upload/F2FileUploadDocument.h"
#include "src/upload/F2FileUploadDocumentBuilder.h"
#include "src/upload/F2FileUploadResponse.h"
#include "src/upload/F2FileUploadService.h"
#include "src/upload/F2FileUploadServiceStore.h"
#include "tests/upload/WidebandScenario.h"

namespace {

// Uploads of the user's files over the real channel, to the local upload server.
class FileUploadChannel : public upload_test::WidebandScenario {
protected:
    void SetUp() override {
        WidebandScenario::SetUp();
        if (HasFatalFailure()) return;  // no service over a channel that did not sign in
        platform::UserDefaults::standard().remove(F2FileUploadServiceStore::kDefaultsKey);
        service_ = F2FileUploadService::fileUploadServiceWithWidebandTransport(wideband_, nullptr);
        ASSERT_TRUE(service_);
    }
    void TearDown() override {
        if (service_) service_->stop();
        service_.reset();
        WidebandScenario::TearDown();
    }
    std::string writeFile(const std::string& name, const std::string& bytes) {
        const auto path = platform::DeviceHome::current().documents() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return platform::Url::fileUrl(path).string();
    }
    bool waitState(const std::shared_ptr<F2FileUploadDocument>& document, int state, double seconds = 30) {
        return transport_test::waitFor([&] { return document->state() == state; }, seconds);
    }
    std::shared_ptr<F2FileUploadService> service_;
    std::shared_ptr<const F2FileUploadDocumentLink> folder_ = F2FileUploadDestination::destinationWithFolderId("");
};

TEST_F(FileUploadChannel, AFileGoesThroughItsStatesToTheServiceWithItsHash) {
    const std::string bytes(3000, 'q');
    const auto url = writeFile("report.pdf", bytes);
    const auto document = service_->findOrCreateUploadDocumentFromURL(url, folder_);
    EXPECT_EQ(service_->findOrCreateUploadDocumentFromURL(url, nullptr), document) << "one document per URL";
    std::vector<int> states;
    document->addStateObserver([&states](int state) { states.push_back(state); });
    document->start();
    ASSERT_TRUE(waitState(document, F2FileUploadDocument::Succeeded)) << document->description();
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), F2FileUploadDocument::Starting);
    EXPECT_NE(std::find(states.begin(), states.end(), F2FileUploadDocument::Waiting), states.end());
    EXPECT_EQ(document->hashValue(),
              F2FileHashGenerator::hashWithData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()).hashValue());
    EXPECT_EQ(document->mimeType(), "application/pdf");
    EXPECT_EQ(document->responseNode(), "7");
    ASSERT_TRUE(document->responseFileName());
    EXPECT_EQ(document->responseFileName()->rfind("4242/", 0), 0u);
    ASSERT_EQ(server_->completed().size(), 1u);
    EXPECT_EQ(server_->completed()[0].content, bytes);
    EXPECT_EQ(server_->completed()[0].applicationId, 201);
    const auto states0 = states.size();
    document->start();
    EXPECT_EQ(states.size(), states0) << "a succeeded upload does not start again";
}

TEST_F(FileUploadChannel, TheServiceKeepsOneNotificationPosterOnTheDefaultCenter) {
    const auto notifications = service_->notifications();
    ASSERT_TRUE(notifications);
    EXPECT_EQ(service_->notifications(), notifications) << "made once, with the service";
    EXPECT_EQ(&notifications->notificationCenter(), &platform::NotificationCenter::defaultCenter());

    // It posts its one name, with neither object nor user information, to the center it holds.
    platform::NotificationCenter own;
    std::vector<platform::Notification> heard;
    const auto token = own.addObserver(F2FileNotifications::kFileUploadNotification,
                                       [&heard](const platform::Notification& note) { heard.push_back(note); });
    notifications->setNotificationCenter(own);
    const auto observer = std::make_shared<int>(0);
    int selected = 0;
    notifications->addFileUploadObserver(observer, [&selected] { ++selected; });
    notifications->postFileUploadNotification();
    EXPECT_TRUE(heard.empty()) << "posted later, on the main queue";
    ASSERT_TRUE(transport_test::waitFor([&] { return heard.size() == 1; }, 10));
    EXPECT_EQ(heard[0].name, "F2FileUploadNotification");
    EXPECT_EQ(heard[0].object, nullptr);
    EXPECT_TRUE(heard[0].userInfo.isNull());
    EXPECT_EQ(selected, 1);
    notifications->removeFileUploadObserver(observer.get());
    notifications->postFileUploadNotification();
    ASSERT_TRUE(transport_test::waitFor([&] { return heard.size() == 2; }, 10));
    EXPECT_EQ(selected, 1) << "a removed observer hears no more";
    notifications->setNotificationCenter(platform::NotificationCenter::defaultCenter());
}

TEST_F(FileUploadChannel, TheLimitIsInclusiveAndRefusalsEndFailed) {
    const auto exact = service_->findOrCreateUploadDocumentFromURL(writeFile("exact.bin", std::string(100, 'x')), folder_);
    const auto over = service_->findOrCreateUploadDocumentFromURL(writeFile("over.bin", std::string(101, 'x')), folder_);
    exact->setMaxSize(100);
    over->setMaxSize(100);
    over->start();
    ASSERT_TRUE(waitState(over, F2FileUploadDocument::TooLarge));
    EXPECT_EQ(over->totalSize(), 101);
    EXPECT_TRUE(over->hashValue().empty());
    exact->start();
    ASSERT_TRUE(waitState(exact, F2FileUploadDocument::Succeeded));

    // The service refuses the file, or answers with no JSON: nothing names a stored file.
    for (int kind : {1, 2}) {
        server_->setFaults({.fileReplyKind = kind, .fileReplyTimes = 1});
        const auto refused = service_->findOrCreateUploadDocumentFromURL(writeFile("r" + std::to_string(kind) + ".txt", "r"), folder_);
        refused->start();
        ASSERT_TRUE(waitState(refused, F2FileUploadDocument::Failed)) << kind;
        EXPECT_FALSE(refused->responseNode()) << kind;
    }

    // A URL outside the device home, or a file that is gone, is never read.
    const testing_support::TempDir elsewhere;
    std::ofstream(elsewhere.path() / "secret.txt") << "secret";
    for (const std::string& url : {platform::Url::fileUrl(elsewhere.path() / "secret.txt").string(),
                                   writeFile("gone.txt", "g") + "-missing", std::string("https://example.test/x.pdf")}) {
        const auto document = service_->findOrCreateUploadDocumentFromURL(url, folder_);
        document->start();
        ASSERT_TRUE(waitState(document, F2FileUploadDocument::Failed)) << url;
    }
    EXPECT_EQ(server_->completed().size(), 3u);
}

TEST_F(FileUploadChannel, AGatewayNotReadyLeavesItDisconnectedUntilTheGatewayIsBack) {
    const auto document = service_->findOrCreateUploadDocumentFromURL(writeFile("later.txt", "later"), folder_);
    wideband_->generateKeys();
    ASSERT_TRUE(transport_test::waitFor([&] { return wideband_->hasKeys(); }, 30));
    transport_->setIsReadyForRequests(false);
    document->start();
    ASSERT_TRUE(waitState(document, F2FileUploadDocument::Disconnected));
    // The request's creation arrives after the outcome and keeps the state.
    ASSERT_TRUE(transport_test::waitFor([&] { return !document->sessionPersistanceId().empty(); }));
    EXPECT_EQ(document->state(), F2FileUploadDocument::Disconnected);
    transport_->setIsReadyForRequests(true);
    for (auto& observer : transport_->stateObservers())
        if (auto* running = dynamic_cast<TarvoTransportStateRunningObserver*>(observer.get())) running->runningStateDidStart();
    ASSERT_TRUE(waitState(document, F2FileUploadDocument::Succeeded)) << document->description();
}

TEST_F(FileUploadChannel, PersistedDataIsWrittenOnFirstStartThenUploaded) {
    std::shared_ptr<F2FileUploadDocument> made;
    auto builder = F2FileUploadDocumentBuilder::fromData(platform::Data{'p', 'n', 'g'}, "public.png", service_, folder_);
    builder->createDocument([&made](std::shared_ptr<F2FileUploadDocument> document) { made = std::move(document); });
    ASSERT_TRUE(transport_test::waitFor([&] { return made != nullptr; }));
    EXPECT_EQ(made->mimeType(), "image/png");
    EXPECT_NE(made->url().find("/Documents/FileUpload/"), std::string::npos);
    EXPECT_EQ(service_->currentUploadDocuments().size(), 1u);
    const auto path = platform::Url::parse(made->url())->path();
    EXPECT_EQ(std::filesystem::file_size(path), 0u) << "only reserved until the upload starts";
    made->start();
    ASSERT_TRUE(waitState(made, F2FileUploadDocument::Succeeded));
    EXPECT_EQ(server_->completed().back().content, "png");
    // The folder link goes: the document and its file with it.
    made->removeLink(*folder_);
    EXPECT_TRUE(service_->currentUploadDocuments().empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FileUploadChannel, ALibraryPhotoUploadsItsBytesUnderItsOwnNameAndAGonePhotoFails) {
    auto library = platform::assets::PhotoLibrary::current();
    library.seedDemoPhotos(2);
    const auto photos = library.assets();
    ASSERT_EQ(photos.size(), 2u);
    const auto document = service_->findOrCreateUploadDocumentFromURL(photos[0].url, folder_);
    const auto asset = std::dynamic_pointer_cast<F2FileUploadAssetRepresentation>(document);
    ASSERT_TRUE(asset) << "an asset URL makes a photo document";
    EXPECT_EQ(document->displayableName(), "IMG_0001.JPG");
    document->start();
    ASSERT_TRUE(waitState(document, F2FileUploadDocument::Succeeded)) << document->description();
    const auto bytes = library.bytes(photos[0]);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(server_->completed().back().content, std::string(bytes->begin(), bytes->end()));
    EXPECT_EQ(document->mimeType(), "image/jpeg");
    EXPECT_EQ(document->hashValue(), F2FileHashGenerator::hashWithData(bytes->data(), bytes->size()).hashValue());
    // The photo outlives its upload: an asset is never cleaned up.
    document->removeLink(*folder_);
    EXPECT_TRUE(library.assetForURL(photos[0].url));

    // The saved form brings a photo document back as one.
    const auto saved = F2FileUploadDocument::fromJSONObject(document->jsonObject());
    EXPECT_TRUE(std::dynamic_pointer_cast<F2FileUploadAssetRepresentation>(saved));

    const auto gone = service_->findOrCreateUploadDocumentFromURL(photos[1].url, folder_);
    ASSERT_TRUE(library.removeAsset(photos[1]));
    gone->start();
    ASSERT_TRUE(waitState(gone, F2FileUploadDocument::Failed));
    const auto unknown = service_->findOrCreateUploadDocumentFromURL(platform::assets::PhotoLibrary::urlForId(99), folder_);
    unknown->start();
    ASSERT_TRUE(waitState(unknown, F2FileUploadDocument::Failed));
}

TEST_F(FileUploadChannel, NoContentEndsFailedAndNothingIsSent) {
    // A reserved file whose writer never ran: saved before its first start, it comes back as a
    // plain document over an empty file.
    std::shared_ptr<F2FileUploadDocument> reserved;
    auto builder = F2FileUploadDocumentBuilder::fromData(platform::Data{'p', 'n', 'g'}, "public.png", service_, folder_);
    builder->createDocument([&reserved](std::shared_ptr<F2FileUploadDocument> document) { reserved = std::move(document); });
    ASSERT_TRUE(transport_test::waitFor([&] { return reserved != nullptr; }));
    const auto restored = F2FileUploadDocument::fromJSONObject(reserved->jsonObject());
    ASSERT_TRUE(restored);
    service_->registerDocument(restored);
    const std::vector<std::shared_ptr<F2FileUploadDocument>> documents = {
        restored, service_->findOrCreateUploadDocumentFromURL(writeFile("empty.txt", ""), folder_)};
    for (const auto& document : documents) {
        document->start();
        ASSERT_TRUE(waitState(document, F2FileUploadDocument::Failed)) << document->description();
        EXPECT_TRUE(document->hashValue().empty()) << document->description();
    }
    EXPECT_TRUE(server_->completed().empty());
}

TEST_F(FileUploadChannel, ARequestTheChannelKeptIsResumedThroughWaitingAndSaved) {
    // The server holds its reply, so the channel keeps the request while the document comes back.
    server_->setFaults({.holdReplies = 1});
    const auto first = service_->findOrCreateUploadDocumentFromURL(writeFile("resumed.txt", "resumed"), folder_);
    first->start();
    ASSERT_TRUE(waitState(first, F2FileUploadDocument::Uploading)) << first->description();
    const std::string persistanceId = first->sessionPersistanceId();

    // As after a restart: the saved form comes back and finds its request in the channel.
    const auto restored = F2FileUploadDocument::fromJSONObject(first->jsonObject());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->sessionPersistanceId(), persistanceId);
    service_->registerDocument(restored);
    std::vector<int> states;
    restored->addStateObserver([&states](int state) { states.push_back(state); });
    restored->start();
    EXPECT_TRUE(transport_test::waitFor(
        [&] { return std::find(states.begin(), states.end(), F2FileUploadDocument::Waiting) != states.end(); }, 10))
        << "the recovered request's creation reached the document: " << restored->description();
    EXPECT_EQ(restored->sessionPersistanceId(), persistanceId) << "the kept request, not a new one";
    EXPECT_NE(restored->state(), F2FileUploadDocument::Starting);
    const auto saved = platform::UserDefaults::standard().dictionary(F2FileUploadServiceStore::kDefaultsKey);
    ASSERT_TRUE(saved);
    EXPECT_NE(platform::Value(*saved).description().find(persistanceId), std::string::npos);
    server_->release();
}

}  // namespace
