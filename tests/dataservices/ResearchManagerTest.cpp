/*
 * Runs the research document manager end to end against a local document server and test gateway,
 * then checks what its observers heard, what records it keeps and what lies on disk. The fixture
 * starts the server, puts its session service on the gateway, logs in and unlocks a key store
 * before it makes a manager. Most scenarios then give the server a body, make a watched record,
 * queue it and wait for a notice before checking the state. Several destroy the manager and build
 * another for the same user, so that what they check comes from the stored records. The helper
 * tests at the end call static functions and lone records with no gateway.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/news/F2DocumentDownloadController.h"
#include "src/dataservices/news/F2DocumentDownloadControllerDelegate.h"
#include "src/dataservices/news/F2ResearchDownloadCellButton.h"
#include "src/dataservices/news/F2ResearchDownloadCellButtonDelegate.h"
#include "src/dataservices/news/KXAResearchArticleHeaderInfo.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchDocumentObserver.h"
#include "src/dataservices/news/KXAResearchEventInfo.h"
#include "src/dataservices/news/KXAResearchFilingInfo.h"
#include "src/dataservices/news/KXAResearchNewsStoryInfo.h"
#include "src/dataservices/news/KXAResearchFileName.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "testing/gateway/DocumentServer.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

namespace fs = std::filesystem;
using dataservices_test::waitFor;
using testgateway::DocumentServer;

// Every notice about one document id, as short lines, in order.
class ResearchNoticeRecorder : public KXAResearchDocumentObserver {
public:
    void researchDownloadDidFinish(const std::shared_ptr<KXAResearchDocument>&) override { lines.push_back("finished"); }
    // The error code becomes part of the line, so a test waits for one exact failure: "failed:2"
    // after a reply with status 500, "failed:3" when the server's certificate is not accepted.
    void researchDownload(const std::shared_ptr<KXAResearchDocument>&, const platform::Error& error) override {
        lines.push_back("failed:" + std::to_string(error.code));
    }
    // Progress notices in a row collapse into one line, since their number depends on how the
    // bytes arrive. The value is still taken from each notice, so lastProgress is the latest one.
    void researchDownloadDidUpdateProgress(const std::shared_ptr<KXAResearchDocument>& document) override {
        if (lines.empty() || lines.back() != "progress") lines.push_back("progress");
        lastProgress = document->progress();
    }
    void researchDownloadQueued(const std::shared_ptr<KXAResearchDocument>&) override { lines.push_back("queued"); }
    void researchDownloadUnqueued(const std::string& id) override { lines.push_back("unqueued:" + id); }
    void researchDownloadDeleted(const std::string& id) override { lines.push_back("deleted:" + id); }
    bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    std::vector<std::string> lines;
    // Stays -1 until the first progress notice, so a check for more than 0 also fails when no
    // notice came.
    double lastProgress = -1;
};

// Keeps the controller's state at each change, in order. Tests compare the whole list, so a
// repeated or extra notice fails them as surely as a lacking one. In the sequences below 2 is
// queued, 1 failed, 4 downloaded and 0 no longer known.
class ResearchStateRecorder : public F2DocumentDownloadControllerDelegate {
public:
    void documentControllerDidChangeState(F2DocumentDownloadController& controller) override {
        states.push_back(controller.state());
    }
    std::vector<int> states;
};

// A file that can't be opened gives an empty string, so a match with non-empty text also proves
// that the file exists. Binary mode keeps the bytes as they are stored.
std::string researchTestRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ResearchManagerTest : public dataservices_test::TransactionLayerScenario {
protected:
    // The order matters: the server must exist before its session service and CA file can be taken
    // from it, and the manager needs the logged-in transport, the unlocked key store and the CA
    // file's path.
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        server_ = DocumentServer::create();
        server_->start();
        server_->installSessionService(*gateway_);
        caFile_ = (dir_.path() / "documents-ca.pem").string();
        server_->writeCaFile(caFile_);
        ASSERT_TRUE(login());
        keyStore_ = Tarvo::Key::Store::create(4242);
        ASSERT_TRUE(keyStore_->unlock());
        // With an empty base URL the downloads still reach server_, whose session service is on
        // the gateway. Passing an address points the manager at another server.
        manager_ = makeManager({});
    }
    // The manager goes first, while the server and the transport it was given still run. The null
    // check is for a set-up that ended before the server was made, because TearDown runs then too.
    void TearDown() override {
        manager_.reset();
        if (server_) server_->stop();
        TransactionLayerScenario::TearDown();
    }

    // User, transport, key store and CA file are the same for each manager made here. That is why
    // a second manager finds the records of the first.
    std::shared_ptr<KXAResearchManager> makeManager(const std::string& baseUrl) {
        return KXAResearchManager::create(4242, transport_, keyStore_, {.documentBaseUrl = baseUrl, .caFile = caFile_});
    }

    // A research record of that id, watched by a recorder and a controller.
    struct Watched {
        // Holds the record together with its listeners, so the recorders live for as long as the
        // test keeps this value.
        std::shared_ptr<KXAResearchDocument> document;
        std::shared_ptr<ResearchNoticeRecorder> notices = std::make_shared<ResearchNoticeRecorder>();
        std::shared_ptr<F2DocumentDownloadController> controller;
        std::shared_ptr<ResearchStateRecorder> states = std::make_shared<ResearchStateRecorder>();
    };
    // The listeners are attached before the caller queues anything, so the "queued" notice and the
    // first state change are not missed. The descriptor supplies the file name, as "memo.doc"
    // does; when it is empty the name comes from the id.
    Watched watch(const std::string& id, const std::string& descriptor = {}) {
        Watched w;
        KXAResearchArticleHeaderInfo header;
        header.docid = id;
        header.headline = "Example Corp outlook";
        // A negative count must not reach the record: the first test expects 0 for it.
        header.pageCount = -3;
        w.document = manager_->createDocumentForResearchArticleHeader(header);
        w.document->descriptor = descriptor;
        manager_->addDocumentObserver(w.notices, id);
        w.controller = F2DocumentDownloadController::create(manager_);
        w.controller->addObserver(w.states);
        // Set after the observer was added, yet the expected sequences start with 2: choosing an
        // id that is not queued reports no change of state.
        w.controller->setDocumentId(id);
        return w;
    }

    std::shared_ptr<DocumentServer> server_;
    // Path of the authority certificate of server_. A server with another authority does not pass
    // against it.
    std::string caFile_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<KXAResearchManager> manager_;
};

// The server stops after 100000 of 300000 bytes, which leaves time to look at an unfinished
// download. Without the hold the file could be complete before the first check.
TEST_F(ResearchManagerTest, DownloadsWithProgressAndTheRequiredHeaders) {
    const std::string body(300000, 'x');
    server_->setDocument("R/1", {.body = body, .holdAfter = 100000});
    auto w = watch("R/1");
    // watch() gave -3 pages.
    EXPECT_EQ(w.document->pageCount, 0);
    manager_->queueDocument(w.document);

    // Held halfway: progress has been told and the record shows it.
    ASSERT_TRUE(waitFor([&] { return server_->heldCount() == 1 && w.notices->has("progress"); }));
    EXPECT_EQ(manager_->sessionState(), KXAResearchManager::kSessionEstablished);
    EXPECT_EQ(w.controller->state(), F2DocumentDownloadController::kStateQueued);
    EXPECT_GT(w.notices->lastProgress, 0.0);
    EXPECT_LT(w.notices->lastProgress, 1.0);
    EXPECT_EQ(manager_->currentDownload(), w.document);
    server_->release();

    ASSERT_TRUE(waitFor([&] { return w.notices->has("finished"); }));
    // The recorder may hold a progress line between these two, so just the ends are compared.
    EXPECT_EQ(w.notices->lines.front(), "queued");
    EXPECT_EQ(w.notices->lines.back(), "finished");
    // Queued, then downloaded: the progress in between is told to the document observer but does
    // not change the controller's state.
    EXPECT_EQ(w.states->states, (std::vector<int>{2, 4}));
    EXPECT_TRUE(w.document->complete);
    EXPECT_EQ(w.document->filename, "R_1.pdf") << "a slash of the id becomes an underscore";
    EXPECT_EQ(researchTestRead(w.document->fullPath()), body);
    EXPECT_EQ(w.document->progress(), 1.0);
    EXPECT_EQ(manager_->downloadedResearchItems(), (std::vector{w.document}));
    EXPECT_EQ(KXAResearchManager::totalSizeOfItemsInList(manager_->downloadedResearchItems()), body.size());
    // Masking with 0777 drops the file type bits from the mode. What is left, 0600, lets the owner
    // read and write and gives group and others nothing. It must hold for the document and for the
    // store of records alike.
    struct stat info{};
    ASSERT_EQ(::stat(w.document->fullPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(manager_->storePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const auto requests = server_->requests();
    ASSERT_EQ(requests.size(), 1u);
    // The slash of the id is sent as %2F, so "R/1" stays one path segment on the server, while the
    // file name on disk uses an underscore.
    EXPECT_EQ(requests[0].target, "/documents/R%2F1");
    EXPECT_EQ(requests[0].headers.at(DocumentServer::kDeviceHeader), transport_->deviceId());
    EXPECT_EQ(requests[0].headers.at(DocumentServer::kSessionHeader), server_->sessions().back());
    EXPECT_EQ(requests[0].headers.at(DocumentServer::kUniqueIdHeader), "4242");

    // The record survives a new manager of the same user.
    manager_.reset();
    // The old manager is destroyed before this line. A plain assignment would build the new one
    // while the old was still alive, and the test would show less about what was saved.
    manager_ = makeManager({});
    auto again = manager_->findDocumentForID("R/1");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->complete);
    EXPECT_EQ(again->headline, "Example Corp outlook");
    EXPECT_EQ(researchTestRead(again->fullPath()), body);
}

// The first request gets status 500 and the next one the body, so one record goes through failure
// and success. A file name is given before any bytes arrive; having one must not be taken as proof
// of a download.
TEST_F(ResearchManagerTest, FailedDownloadIsRetriedEvenWithAFileName) {
    server_->setDocument("R2", {.body = "pdf bytes", .failTimes = 1, .failStatus = 500});
    auto w = watch("R2");
    manager_->queueDocument(w.document);
    ASSERT_TRUE(waitFor([&] { return w.notices->has("failed:2"); }));
    EXPECT_TRUE(w.document->failed);
    EXPECT_FALSE(w.document->filename.empty());
    EXPECT_EQ(manager_->failedItems(), (std::vector{w.document}));
    EXPECT_FALSE(fs::exists(w.document->fullPath()));

    // Queueing again does nothing for a record that has a queue time; retrying does.
    manager_->queueDocument(w.document);
    EXPECT_TRUE(manager_->downloadQueue().empty());
    manager_->retryFailedDocument(w.document);
    // The retry takes the record off the failed list at once, before the new download has a
    // result.
    EXPECT_TRUE(manager_->failedItems().empty());
    ASSERT_TRUE(waitFor([&] { return w.notices->has("finished"); }));
    EXPECT_EQ(researchTestRead(w.document->fullPath()), "pdf bytes");
    // Queued, failed, queued again by the retry, downloaded. The refused second queueDocument left
    // no entry.
    EXPECT_EQ(w.states->states, (std::vector<int>{2, 1, 2, 4}));

    // Retrying a document that is not on the failed list changes nothing.
    manager_->retryFailedDocument(w.document);
    EXPECT_TRUE(manager_->downloadQueue().empty());
    EXPECT_TRUE(w.document->complete);
}

// A is held after 1000 of its 50000 bytes and so blocks the queue with B and C behind it. B has no
// body on the server because it leaves the queue before its turn. C shows that the queue goes on
// once A is removed.
TEST_F(ResearchManagerTest, UnqueueAndDeleteTellTheDocumentIds) {
    server_->setDocument("A", {.body = std::string(50000, 'a'), .holdAfter = 1000});
    server_->setDocument("C", {.body = "c"});
    auto a = watch("A");
    auto b = watch("B");
    auto c = watch("C");
    manager_->queueDocument(a.document);
    manager_->queueDocument(b.document);
    manager_->queueDocument(c.document);
    // Waits until A is really in transfer; otherwise the test might unqueue a download that had
    // not started.
    ASSERT_TRUE(waitFor([&] { return server_->heldCount() == 1; }));

    manager_->unqueueDocument(b.document);  // waiting, not current
    manager_->unqueueDocument(a.document);  // the current one: the queue moves on
    // Unqueueing drops the record itself, not just its place in the queue.
    EXPECT_FALSE(manager_->findDocumentForID("A"));
    EXPECT_FALSE(manager_->findDocumentForID("B"));
    // The rest of A may still arrive after this. It must neither bring a "finished" notice for A
    // nor leave a file.
    server_->release();
    ASSERT_TRUE(waitFor([&] { return c.notices->has("finished"); }));
    EXPECT_TRUE(a.notices->has("unqueued:A"));
    EXPECT_TRUE(b.notices->has("unqueued:B"));
    EXPECT_EQ(a.controller->state(), 0);
    EXPECT_EQ(b.states->states, (std::vector<int>{2, 0}));
    EXPECT_FALSE(a.notices->has("finished"));
    // Polled, as the partial file may go later than the "unqueued" notice.
    ASSERT_TRUE(waitFor([&] { return !fs::exists(manager_->downloadRoot() + "/Research/A"); }));

    // The path is taken while the record still has it, so the file can be looked for after the
    // deletion.
    const std::string path = c.document->fullPath();
    ASSERT_TRUE(fs::exists(path));
    manager_->deleteDocument(c.document);
    ASSERT_TRUE(waitFor([&] { return c.notices->has("deleted:C"); }));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(manager_->findDocumentForID("C"));
    EXPECT_TRUE(manager_->downloadedResearchItems().empty());
    EXPECT_EQ(c.states->states, (std::vector<int>{2, 4, 0}));
}

TEST_F(ResearchManagerTest, HostileNamesStayInsideTheDownloadFolder) {
    // A file outside that a hostile name would reach.
    const fs::path outside = fs::path(manager_->downloadRoot()).parent_path() / "victim";
    // The file lies beside the download root: two steps up from the Message folder, or one from
    // the root itself. The temporary stream closes at the end of this statement, so the text is on
    // disk before any name is tried.
    std::ofstream(outside) << "keep";
    // The name with a zero byte needs its length, 3; built from the bare literal it would end
    // after "a".
    const std::string names[] = {"../x", "/etc/passwd", "..", ".", "a/../../b", std::string("a\0b", 3),
                                 "..\\..\\victim", "../victim", std::string(400, 'n') + ".pdf", "line\nbreak"};
    std::vector<std::string> files;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // One name is added to files in each round, so its size numbers the ids: MSG_0, MSG_1 and
        // so on. No body is set for them, because the checks concern the name and path that exist
        // right after queueDocument.
        auto document = manager_->createDocumentForMsgDocumentId("MSG_" + std::to_string(files.size()), name, "mail");
        manager_->queueDocument(document);
        const std::string& file = document->filename;
        EXPECT_EQ(file.find('/'), std::string::npos);
        EXPECT_EQ(file.find('\0'), std::string::npos);
        // A first character other than a dot rules out ".", ".." and hidden files in one check.
        EXPECT_NE(file.front(), '.');
        EXPECT_LE(file.size(), KXAResearchFileName::kMaxLength + 9);
        EXPECT_EQ(fs::path(document->fullPath()).parent_path(), fs::path(manager_->downloadRoot()) / "Message");
        // Copied before the deletion below, since file is a reference into the record.
        files.push_back(file);
        manager_->deleteDocument(document);
    }
    // adjacent_find compares neighbours alone, so equal names must be sorted next to each other
    // first.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end()) << "two names met in one file";
    EXPECT_EQ(researchTestRead(outside.string()), "keep");

    // An id with dots and slashes is escaped on the way out and lands inside.
    server_->setDocument("../../etc/x", {.body = "inside"});
    auto w = watch("../../etc/x");
    manager_->queueDocument(w.document);
    ASSERT_TRUE(waitFor([&] { return w.notices->has("finished"); }));
    // The dots are escaped as well as the slashes. Left plain, "../.." could be resolved as steps
    // up the path before the server looks for the document.
    EXPECT_EQ(server_->requests().back().target, "/documents/%2E%2E%2F%2E%2E%2Fetc%2Fx");
    EXPECT_EQ(fs::path(w.document->fullPath()).parent_path(), fs::path(manager_->downloadRoot()) / "Research");
    EXPECT_EQ(researchTestRead(w.document->fullPath()), "inside");
}

// confined() joins a folder and a name, and gives an empty string when it refuses.
TEST(ResearchFileNameTest, ConfinedRefusesEverythingButOneComponent) {
    testing_support::TempDir dir;
    // Symbolic links in the temporary folder's own path are resolved here, so the expected string
    // can equal the result.
    const std::string folder = fs::weakly_canonical(dir.path()).string();
    EXPECT_EQ(KXAResearchFileName::confined(folder, "ok.pdf"), folder + "/ok.pdf");
    for (const std::string bad : {"", ".", "..", "a/b", "../ok", "relative"}) {
        // "relative" is a marker, not a name under test: the name stays valid and the folder is
        // the part that is not absolute.
        if (bad == "relative") {
            EXPECT_EQ(KXAResearchFileName::confined("relative/folder", "ok.pdf"), "");
            continue;
        }
        EXPECT_EQ(KXAResearchFileName::confined(folder, bad), "") << bad;
    }
    // The name is a single plain component, but the link leads out of the folder. Looking at the
    // text of the name alone would let it through.
    fs::create_symlink("/etc/passwd", fs::path(folder) / "link.pdf");
    EXPECT_EQ(KXAResearchFileName::confined(folder, "link.pdf"), "");
    EXPECT_EQ(KXAResearchFileName::safeComponent("report.pdf"), "report.pdf");
    // However much of the 404 characters is cut, the extension must remain at the end, as the type
    // of a file is judged by it.
    const std::string cut = KXAResearchFileName::safeComponent(std::string(400, 'n') + ".pdf");
    EXPECT_TRUE(cut.ends_with(".pdf")) << cut;
    EXPECT_TRUE(KXAResearchFileName::isSafeComponent(cut));
}

// The second server has an authority of its own, while the manager still gets the CA file of
// server_. The empty request list shows that the connection ended before a request with its
// session headers was handled.
TEST_F(ResearchManagerTest, ServerOfAnotherAuthorityIsRefused) {
    auto stranger = DocumentServer::create();
    stranger->start();
    manager_ = makeManager(stranger->baseUrl());
    auto w = watch("R3");
    manager_->queueDocument(w.document);
    ASSERT_TRUE(waitFor([&] { return w.notices->has("failed:3"); }));
    EXPECT_TRUE(stranger->requests().empty());
    EXPECT_EQ(w.controller->state(), F2DocumentDownloadController::kStateFailed);
    stranger->stop();
}

TEST_F(ResearchManagerTest, WipeLeavesNoFile) {
    server_->setDocument("R4", {.body = "secret research"});
    auto w = watch("R4");
    manager_->queueDocument(w.document);
    ASSERT_TRUE(waitFor([&] { return w.notices->has("finished"); }));
    // Both paths are read now because the manager is gone by the time they are checked.
    const std::string root = manager_->downloadRoot();
    const std::string store = manager_->storePath();
    manager_.reset();
    // A static call, so it has to find the files without a manager to tell it where they are.
    KXAResearchManager::wipeAllFiles();
    EXPECT_FALSE(fs::exists(root));
    EXPECT_FALSE(fs::exists(store));
    // Looks through the whole test folder, which also catches leftovers beside the store whose
    // names merely contain that of the store.
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find("ResearchDocuments"), std::string::npos) << entry.path();
}

// The empty content type leaves the bytes and the name to decide. The descriptor says ".doc", the
// body is a word-processing package, and both the name and the type of the record follow the body.
TEST_F(ResearchManagerTest, DownloadedWordFileGetsTheExtensionOfItsBytes) {
    server_->setDocument("W1", {.body = std::string("PK\x03\x04", 4) + "....word/document.xml....", .contentType = ""});
    auto w = watch("W1", "memo.doc");
    manager_->queueDocument(w.document);
    ASSERT_TRUE(waitFor([&] { return w.notices->has("finished"); }));
    EXPECT_EQ(w.document->filename, "memo.docx");
    EXPECT_EQ(w.document->mimeType, "application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    EXPECT_TRUE(fs::exists(w.document->fullPath()));

    // A binary Word document named ".docx" becomes ".doc"; a password-protected package (a compound
    // file too) and a binary workbook keep ".docx"; a spreadsheet package named ".doc" is no
    // word-processing package and keeps its name.
    const std::string ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // The length is needed because a zero byte follows each letter: 4 dots, 16 letters of two
    // bytes and 4 dots make 40. Without it the string would end after "....E".
    const std::string encrypted = ole + std::string("....E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0....", 40);
    // In the two binary bodies the 8 signature bytes and 504 zeros make 512, so the bytes that
    // tell a document from a workbook start at offset 512.
    const struct {
        const char* id;
        const char* name;
        std::string body;
        const char* expected;
    } cases[] = {
        {"W2", "old.docx", ole + std::string(504, '\0') + std::string("\xEC\xA5\xC1\x00", 4) + "....WordDocument....", "old.doc"},
        {"W5", "book.docx", ole + std::string(504, '\0') + std::string("\x09\x08\x10\x00\x00\x06\x05\x00", 8), "book.docx"},
        {"W3", "locked.docx", encrypted, "locked.docx"},
        {"W4", "sheet.doc", std::string("PK\x03\x04", 4) + "....xl/workbook.xml....", "sheet.doc"},
    };
    for (const auto& c : cases) {
        server_->setDocument(c.id, {.body = c.body, .contentType = ""});
        auto d = watch(c.id, c.name);
        manager_->queueDocument(d.document);
        ASSERT_TRUE(waitFor([&] { return d.notices->has("finished"); })) << c.name;
        EXPECT_EQ(d.document->filename, c.expected);
    }
}

// A document stored by its id (a company filing: "CR_" and the filing's id) has no extension; the
// preview decides by the name, so the finished file takes the extension of the reply's type. A
// name that already carries a known extension, or a type nobody knows, stays as it is.
TEST_F(ResearchManagerTest, FileStoredByItsIdGetsTheExtensionOfItsType) {
    // Parameters after the type are ignored, so "text/html; charset=utf-8" gives ".html". In "Q3
    // results. final" the part after the dot is no known extension, so ".pdf" is added to the
    // whole name. "notes.txt" keeps its name although the reply says PDF.
    const struct {
        const char* id;
        const char* descriptor;
        const char* contentType;
        const char* expected;
    } cases[] = {
        {"CR_ABC0002", "", "application/pdf", "CR_ABC0002.pdf"},
        {"CF_ABC0003", "", "text/html; charset=utf-8", "CF_ABC0003.html"},
        {"D1", "Q3 results. final", "application/pdf", "Q3 results. final.pdf"},
        {"D2", "notes.txt", "application/pdf", "notes.txt"},
        {"D3", "", "application/octet-stream", "D3"},
        {"D4", "", "", "D4"},
    };
    for (const auto& c : cases) {
        // The id is part of the body, so reading a file back also shows that it holds the reply to
        // its own request.
        server_->setDocument(c.id, {.body = std::string("bytes of ") + c.id, .contentType = c.contentType});
        auto d = watch(c.id, c.descriptor);
        manager_->queueDocument(d.document);
        ASSERT_TRUE(waitFor([&] { return d.notices->has("finished"); })) << c.id;
        EXPECT_EQ(d.document->filename, c.expected) << c.id;
        // The file on disk must have been renamed together with the record, or the path would lead
        // nowhere.
        EXPECT_EQ(fs::path(d.document->fullPath()).filename(), c.expected) << c.id;
        EXPECT_EQ(researchTestRead(d.document->fullPath()), std::string("bytes of ") + c.id) << c.id;
    }
    // The name holds across a new manager of the same user.
    manager_.reset();
    manager_ = makeManager({});
    auto again = manager_->findDocumentForID("CR_ABC0002");
    ASSERT_TRUE(again);
    // The extension is added when the download ends, so the record must be saved after that. With
    // the earlier name in the store, the new manager would look for a file that no longer exists.
    EXPECT_EQ(again->filename, "CR_ABC0002.pdf");
    EXPECT_TRUE(fs::exists(again->fullPath()));
}

// Each kind of source makes its record with its own id, titles and source, saved at once: a new
// manager of the same user finds it.
TEST_F(ResearchManagerTest, RecordsOfEachSourceCarryTheirIdsTitlesAndSource) {
    // The link of the header ends up as the record's suid and the docid as its id, so the two
    // values differ here to show a swap.
    KXAResearchArticleHeaderInfo header;
    header.link = "S1";
    header.docid = "R9";
    header.headline = "Outlook";
    header.broker = "Broker A";
    header.pageCount = 12;
    KXAResearchNewsStoryInfo story;
    story.suid = "S2";
    story.headline = "Story headline";
    // The first company of an event becomes the article title. The second event has no company,
    // and its title must be empty.
    KXAResearchEventInfo event{"PR7", "E7", {"First Co", "Second Co"}, "Annual meeting"};
    KXAResearchEventInfo lonely{"PR8", "E8", {}, "Call"};
    // One filing can have four documents. The prefixes CF_, CS_, CR_ and CP_ before "F1" keep
    // their records apart, and the find calls below take the bare filing id.
    KXAResearchFilingInfo filing{"F1", "Filer Inc", "10-K"};
    const struct {
        std::shared_ptr<KXAResearchDocument> document;
        const char* id;
        const char* headline;
        const char* articleTitle;
        const char* suid;
        const char* source;
    } cases[] = {
        {manager_->createDocumentForResearchArticleHeader(header), "R9", "Outlook", "", "S1", "Research"},
        {manager_->createDocumentForNewsStory(story, "N3", "Attachment"), "N3", "Attachment", "Story headline", "S2",
         "Research"},
        {manager_->createDocumentForEVTSEvent(event), "CF_E7", "Annual meeting", "First Co", "PR7", "Research"},
        {manager_->createDocumentForEVTSEvent(lonely), "CF_E8", "Call", "", "PR8", "Research"},
        {manager_->createDocumentForCFDoc(filing), "CF_F1", "10-K", "Filer Inc", "", "Research"},
        {manager_->createSummaryDocumentForCFDoc(filing), "CS_F1", "10-K (Summary)", "Filer Inc", "", "Research"},
        {manager_->createRedLineDocumentForCFDoc(filing), "CR_F1", "10-K (Redline)", "Filer Inc", "", "Research"},
        {manager_->createExtraPDFDocumentForCFDoc(filing), "CP_F1", "10-K (PDF)", "Filer Inc", "", "Research"},
        {manager_->createDocumentForMsgDocumentId("MSG_5", "memo.pdf", "Memo"), "MSG_5", "Memo", "", "", "Message"},
    };
    // The records are created while the table above is filled. From here on the table's pointers
    // are just tested for null; the values compared come from the new manager.
    manager_.reset();
    manager_ = makeManager({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(c.document);
        auto stored = manager_->findDocumentForID(c.id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->headline, c.headline);
        EXPECT_EQ(stored->articleTitle, c.articleTitle);
        EXPECT_EQ(stored->suid, c.suid);
        EXPECT_EQ(stored->source, c.source);
        EXPECT_EQ(stored->pageCount, std::string(c.id) == "R9" ? 12 : 0) << "only the article header has pages";
        // Creating a record does not queue it.
        EXPECT_FALSE(stored->queueTime);
    }
    EXPECT_EQ(manager_->findDocumentForID("R9")->brokerName, "Broker A");
    EXPECT_EQ(manager_->findCFSummaryForID("F1")->headline, "10-K (Summary)");
    EXPECT_EQ(manager_->findCFRedLineDocumentForID("F1")->documentId, "CR_F1");
    EXPECT_EQ(manager_->findCFExtraPDFForID("F1")->documentId, "CP_F1");
    EXPECT_EQ(manager_->findCFDocumentForID("F1")->documentId, "CF_F1");
    // The file name of a message document serves as its descriptor.
    EXPECT_EQ(manager_->findDocumentForDescriptor("memo.pdf")->documentId, "MSG_5");
    // An empty document id gives no record at all.
    EXPECT_FALSE(manager_->createDocumentForNewsStory(story, "", "No id"));
}

// A mail attachment's record is made openable by the preview: a known type without its extension
// gets it (the file is renamed with the record), a known extension gives an unknown type.
TEST_F(ResearchManagerTest, MessageAttachmentGetsTheExtensionOrTypeThePreviewNeeds) {
    // An unknown extension is kept and the right one added: "sheet.bin" becomes "sheet.bin.xls".
    // The "; name=x" is skipped in the lookup but stays in the record. Extensions match in either
    // case, as "photo.JPEG" shows, and "application/octet-stream" counts as an unknown type. With
    // no name, or with neither part known, nothing changes and the result is false.
    const struct {
        const char* filename;
        const char* mimeType;
        bool changed;
        const char* expectedName;
        const char* expectedType;
    } cases[] = {
        {"report", "application/pdf", true, "report.pdf", "application/pdf"},
        {"sheet.bin", "application/vnd.ms-excel; name=x", true, "sheet.bin.xls", "application/vnd.ms-excel; name=x"},
        {"report.pdf", "application/pdf", false, "report.pdf", "application/pdf"},
        {"photo.JPEG", "", true, "photo.JPEG", "image/jpeg"},
        {"memo.docx", "application/octet-stream", true, "memo.docx",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"notes", "", false, "notes", ""},
        {"", "application/pdf", false, "", "application/pdf"},
    };
    const fs::path root = dir_.path() / "attachments";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filename);
        // The record is made without a manager, so the test sets the download root that the path
        // is built on.
        auto document = KXAResearchDocument::create();
        document->downloadRoot = root.string();
        document->source = kDocumentSourceMSGAttachment;
        document->documentId = "MSG_1";
        document->filename = c.filename;
        document->mimeType = c.mimeType;
        // Taken before the call, which may rename the file. An empty path means that there is no
        // file to prepare or to check.
        const std::string before = document->fullPath();
        if (!before.empty()) {
            fs::create_directories(fs::path(before).parent_path());
            std::ofstream(before) << "attachment";
        }
        EXPECT_EQ(document->hackMsgAttachmentExtension(), c.changed);
        EXPECT_EQ(document->filename, c.expectedName);
        EXPECT_EQ(document->mimeType, c.expectedType);
        if (!before.empty()) {
            EXPECT_EQ(researchTestRead(document->fullPath()), "attachment");
            if (document->fullPath() != before) {
                EXPECT_FALSE(fs::exists(before));
            }
            // The cases share one id and folder, and "report.pdf" is both the result of the first
            // case and the start of the third. A file left here could stand in for a rename that
            // did not happen.
            fs::remove(document->fullPath());
        }
    }
}

// Puts both delegate calls into one list, so their order can be compared.
class ResearchButtonRecorder : public F2ResearchDownloadCellButtonDelegate {
public:
    void cellButton(F2ResearchDownloadCellButton&, bool checked) override { taps.push_back(checked ? "on" : "off"); }
    void openDocumentForButton(F2ResearchDownloadCellButton&) override { taps.push_back("open"); }
    std::vector<std::string> taps;
};

// Until the document is there, taps switch the check on and off and tell the delegate; afterwards
// a tap asks to open it. The taps start no download in this test, which queues the document
// itself.
TEST_F(ResearchManagerTest, CellButtonTogglesUntilDownloadedThenOpens) {
    server_->setDocument("R5", {.body = "r5"});
    auto w = watch("R5");
    auto button = F2ResearchDownloadCellButton::create(manager_);
    auto recorder = std::make_shared<ResearchButtonRecorder>();
    button->setDelegate(recorder);
    button->setChecked(true);
    // Giving the button a document id clears the check set just before.
    button->setDocumentId("R5");
    EXPECT_FALSE(button->checked());
    button->tap();
    button->tap();
    manager_->queueDocument(w.document);
    // Waits on the button's own controller, since the recorders in w follow a different one.
    ASSERT_TRUE(waitFor([&] { return button->controller()->state() == 4; }));
    button->tap();
    EXPECT_EQ(recorder->taps, (std::vector<std::string>{"on", "off", "open"}));
}

TEST(ResearchManagerHelpersTest, FormattedSize) {
    // The unit changes at 1025 of the smaller one, not at 1024. So 1024 is still bytes and 1025 is
    // 1.00 KB; 1049599 / 1024 rounds to 1025.00 KB, while 1049600, which is 1025 * 1024, is 1.00
    // MB. Zero is written without decimals.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0 bytes"},          {1, "1.00 bytes"},         {1024, "1024.00 bytes"}, {1025, "1.00 KB"},
        {1536, "1.50 KB"},       {1049599, "1025.00 KB"},   {1049600, "1.00 MB"},    {5242880, "5.00 MB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(KXAResearchManager::formattedSize(bytes), text) << bytes;
}

TEST(ResearchManagerHelpersTest, SourcesOfDocuments) {
    // A source and an id, with the answers expected for them. The source and the id's prefix are
    // mixed on purpose, because some answers depend on one and some on both.
    struct Case {
        const char* source;
        const char* id;
        bool fromFILE;
        bool attachment;
        bool fromMessage;
        bool research;
    };
    // "FILE_1" counts as from FILE with an attachment or FILE source but not with a research
    // source. The prefix "MSG_" makes any of these records a message document, yet it is an
    // attachment just with the attachment source. The prefix is case-sensitive: "file_1" does not
    // match.
    const Case cases[] = {
        {kDocumentSourceMSGAttachment, "FILE_1", true, false, false, false},
        {kDocumentSourceFILE, "FILE_1", true, false, false, false},
        {kDocumentSourceMSGAttachment, "MSG_1", false, true, true, false},
        {kDocumentSourceResearch, "FILE_1", false, false, false, true},
        {kDocumentSourceResearch, "MSG_2", false, false, true, true},
        {kDocumentSourceUpload, "", false, false, false, false},
        {kDocumentSourceFILE, "file_1", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.id);
        KXAResearchDocument document;
        document.source = c.source;
        document.documentId = c.id;
        EXPECT_EQ(KXAResearchManager::documentIsFromFILE(document), c.fromFILE);
        EXPECT_EQ(KXAResearchManager::documentIsMessageAttachment(document), c.attachment);
        EXPECT_EQ(document.isDocumentFromMessage(), c.fromMessage);
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test. The source plays no part in it, so a research record with the id "FILE_1"
        // gives true here and false for documentIsFromFILE.
        EXPECT_EQ(document.isDocumentFromFile(), std::string(c.id).rfind("FILE_", 0) == 0);
        EXPECT_EQ(document.isDocumentResearch(), c.research);
        EXPECT_EQ(document.isDocumentAnUpload(), std::string(c.source) == kDocumentSourceUpload);
    }
}

}  // namespace
