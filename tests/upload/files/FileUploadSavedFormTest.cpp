/*
 * Pins how an upload document is saved and restored, which files it may read or delete, how start
 * and pause move it between states, and how the store, the settings and the file name builder
 * treat edge input. The cases share a fixture that points the device home at a temporary
 * directory, clears the store's defaults entry and registers a link class. Documents are built
 * from JSON text or from a file URL, changed through their public calls, then read back through
 * getters, their JSON form or a second store. Saved documents pass from one store to the next
 * through the user defaults, so that entry has to be cleared before a case creates a store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "src/uihelpers/core/Utility/NSInternalInconsistencyException.h"
#include "src/upload/F2FileSerialisedUploadDocument.h"
#include "src/upload/F2FileUploadDestination.h"
#include "src/upload/F2FileUploadDocument.h"
#include "src/upload/F2FileUploadDocumentBuilder.h"
#include "src/upload/F2FileUploadDocumentPersistance.h"
#include "src/upload/F2FileUploadService.h"
#include "src/upload/F2FileUploadServiceSettings.h"
#include "src/upload/F2FileUploadServiceStore.h"
#include "testing/support/TempDir.h"

namespace {

// jsoncpp's stream operator throws on malformed text, so a typo in a test literal ends the case
// with an exception instead of passing on as a null value.
Json::Value parse(const std::string& text) {
    Json::Value json;
    std::istringstream in(text);
    in >> json;
    return json;
}

// A link kind from outside the upload code. Its JSON carries the same "app" text that the fixture
// registers, which is how a saved link finds its way back to this class, and the id is its whole
// identity.
class NoteLink : public F2FileUploadDocumentLink {
public:
    explicit NoteLink(std::string id) : id_(std::move(id)) {}
    std::string app() const override { return "NOTES"; }
    Json::Value jsonObject() const override {
        Json::Value json;
        json["app"] = "NOTES";
        json["id"] = id_;
        return json;
    }
    bool isEqual(const F2FileUploadDocumentLink& other) const override {
        // The pointer form of dynamic_cast gives null for a link of another class, so a comparison
        // across kinds ends as unequal instead of throwing, as the reference form would.
        const auto* link = dynamic_cast<const NoteLink*>(&other);
        return link && link->id_ == id_;
    }

private:
    std::string id_;
};

class FileUploadSavedForm : public ::testing::Test {
protected:
    // The home is replaced before a case resolves paths, and the defaults entry is removed so that
    // documents saved by an earlier case are not loaded by the next. Registration is a static call
    // repeated before each case; its lambda captures nothing, so it holds no reference to a
    // fixture that is gone.
    void SetUp() override {
        platform::DeviceHome::use(dir_.path() / "home");
        platform::UserDefaults::standard().remove(F2FileUploadServiceStore::kDefaultsKey);
        F2FileUploadDocumentLinkFactory::registerLinkClass(
            "NOTES", [](const Json::Value& json) { return std::make_shared<const NoteLink>(json["id"].asString()); });
    }
    // Returns the URL text that documents take, not the path. The stream is a temporary that dies
    // at the end of its statement, so the bytes are flushed and the file is closed before a caller
    // can use the URL.
    std::string writeFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return platform::Url::fileUrl(path).string();
    }
    // Asks DeviceHome for its root instead of rebuilding it from dir_, so test paths have the same
    // form as the root in use.
    std::filesystem::path home() const { return platform::DeviceHome::current().root(); }

    testing_support::TempDir dir_;
};

// No row carries a state of its own: it follows from the hash function, the hash value and the
// reply together. With all three there, reply code 0 or a missing code gives Succeeded and code 7
// gives Failed. Without the reply, or with part of the hash missing, the document starts over as
// NotStarted.
TEST_F(FileUploadSavedForm, StateComesBackFromHashAndReplyOnly) {
    struct Case {
        const char* extra;
        int state;
    } cases[] = {
        {R"("fileHashFunc":"sha256","fileHashValue":"ab","response":{"rcode":0,"node":7})", F2FileUploadDocument::Succeeded},
        {R"("fileHashFunc":"sha256","fileHashValue":"ab","response":{"node":7})", F2FileUploadDocument::Succeeded},
        {R"("fileHashFunc":"sha256","fileHashValue":"ab","response":{"rcode":7})", F2FileUploadDocument::Failed},
        {R"("response":{"rcode":0})", F2FileUploadDocument::NotStarted},
        {R"("fileHashFunc":"sha256","fileHashValue":"ab")", F2FileUploadDocument::NotStarted},
        {R"("fileHashValue":"ab","response":{"rcode":0})", F2FileUploadDocument::NotStarted},
    };
    for (const auto& c : cases) {
        // The fixed text ends in a comma and the closing brace is added last, so `extra` must hold
        // at least one key with its value and no braces around the whole.
        const auto json = parse(std::string(R"({"url":"file:///h/a.pdf","links":[{"app":"FILE"}],)") + c.extra + "}");
        const auto document = F2FileUploadDocument::fromJSONObject(json);
        ASSERT_TRUE(document) << c.extra;
        EXPECT_EQ(document->state(), c.state) << c.extra;
    }
    // The url is the one key a form cannot do without: leaving it out and giving a number in its
    // place both yield no document.
    EXPECT_FALSE(F2FileUploadDocument::fromJSONObject(parse(R"({"links":[]})")));
    EXPECT_FALSE(F2FileUploadDocument::fromJSONObject(parse(R"({"url":7})")));
}

// The input mixes good values with ones the reader has to drop or correct. The second trip must
// then reproduce the corrected form exactly.
TEST_F(FileUploadSavedForm, RoundTripKeepsLinksSizesHashReplyAndCleanUpButSkipsUnknownLinks) {
    const auto json = parse(R"({"url":"file:///h/Report%20Q1.pdf","persistanceId":"XA2--id","maxSize":100,
        "displayableName":"Report Q1.pdf","mimeType":"application/pdf","totalSize":40,"uploadedSize":9000,
        "fileHashFunc":"sha256","fileHashValue":"ab","response":{"rcode":0,"node":7,"fileName":"u/s"},
        "links":[{"app":"FILE","folderId":"F1"},{"app":"GONE"},{"app":"NOTES","id":"n1"}],"shouldCleanup":false})");
    const auto document = F2FileUploadDocument::fromJSONObject(json);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->links().size(), 2u) << "the unknown link is skipped, the others kept";
    EXPECT_EQ(document->displayableName(), "Report Q1.pdf");
    EXPECT_EQ(document->totalSize(), 40);
    EXPECT_EQ(document->uploadedSize(), 40) << "never more sent than the whole";
    EXPECT_FALSE(document->shouldCleanup());
    // The reply holds the node as the number 7, but the document hands it out as text.
    EXPECT_EQ(document->responseNode(), "7");
    EXPECT_EQ(document->responseFileName(), "u/s");
    // Two written forms are compared, not the form and the input: the input still names the "GONE"
    // link and 9000 bytes sent, while the document read from it holds two links and 40 bytes.
    const auto again = F2FileUploadDocument::fromJSONObject(document->jsonObject());
    EXPECT_EQ(again->jsonObject(), document->jsonObject());
    EXPECT_FALSE(again->shouldCleanup());
    EXPECT_EQ(again->state(), F2FileUploadDocument::Succeeded);

    // Sizes from a saved form are clamped.
    const auto wild = F2FileUploadDocument::fromJSONObject(
        parse(R"({"url":"file:///h/x","totalSize":-5,"uploadedSize":1e300,"maxSize":"big","links":[]})"));
    // A total of -5 becomes 0. Whatever 1e300 is read as, the sent size may not exceed that total,
    // so it ends at 0 too. The text "big" is no number and reads as 0.
    EXPECT_EQ(wild->totalSize(), 0);
    EXPECT_EQ(wild->uploadedSize(), 0);
    EXPECT_EQ(wild->maxSize(), 0);
    EXPECT_FALSE(wild->jsonObject().isMember("shouldCleanup")) << "written only when the file is not the upload's";
}

// Covers the record that serialise() returns, which stands between a document and its JSON. Its
// getters must give back what was read, and the JSON it writes must rebuild a document with the
// same written form.
TEST_F(FileUploadSavedForm, TheTypedSavedFormReadsEveryKeyAndLeavesOutEmptySizes) {
    const auto document = F2FileUploadDocument::fromJSONObject(parse(R"({"url":"file:///h/a.pdf","persistanceId":"XA2--id",
        "displayableName":"a.pdf","mimeType":"application/pdf","totalSize":40,"uploadedSize":12,
        "fileHashFunc":"sha256","fileHashValue":"ab","response":{"rcode":0,"node":7},"links":[{"app":"NOTES","id":"n1"}]})"));
    ASSERT_TRUE(document);
    const auto saved = document->serialise();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->url(), "file:///h/a.pdf");
    EXPECT_EQ(saved->persistanceId(), "XA2--id");
    EXPECT_EQ(saved->displayableName(), "a.pdf");
    EXPECT_EQ(saved->mimeType(), "application/pdf");
    EXPECT_EQ(saved->totalSize(), 40);
    EXPECT_EQ(saved->uploadedSize(), 12);
    EXPECT_EQ(saved->fileHashFunc(), "sha256");
    EXPECT_EQ(saved->fileHashValue(), "ab");
    EXPECT_EQ(saved->response()["node"].asInt(), 7);
    ASSERT_EQ(saved->links().size(), 1u);
    EXPECT_EQ(saved->links()[0]["id"].asString(), "n1");
    EXPECT_FALSE(saved->jsonObject().isMember("maxSize")) << "a size of 0 is not written";
    // The getter turns the absent key back into 0, so a reader sees the same value whether or not
    // the key was written.
    EXPECT_EQ(saved->maxSize(), 0);
    EXPECT_EQ(F2FileUploadDocument::fromJSONObject(saved->jsonObject())->jsonObject(), document->jsonObject());

    // A fresh document has no sizes, hash or reply yet: those keys are absent.
    const auto fresh = F2FileUploadDocument::documentFromURL("file:///h/b.txt", std::make_shared<const NoteLink>("n2"))->serialise();
    for (const char* key : {"maxSize", "totalSize", "uploadedSize", "fileHashFunc", "fileHashValue", "response", "persistanceId"})
        EXPECT_FALSE(fresh->jsonObject().isMember(key)) << key;
    // No name was passed in; it comes from the last path component of the URL.
    EXPECT_EQ(fresh->displayableName(), "b.txt");
    fresh->setUrl("file:///h/c.txt");
    EXPECT_EQ(fresh->jsonObject()["url"].asString(), "file:///h/c.txt") << "the record is mutable in place";
    // The outermost value has to be a JSON object; an array gives no record.
    EXPECT_FALSE(F2FileSerialisedUploadDocument::fromJSONObject(Json::Value(Json::arrayValue)));
}

TEST_F(FileUploadSavedForm, OnlyFilesInsideTheDeviceHomeAreReadOrDeleted) {
    const auto inside = writeFile(home() / "Documents" / "FileUpload" / "a.jpeg", "jpeg");
    const testing_support::TempDir elsewhere;
    const auto outside = writeFile(elsewhere.path() / "secret.txt", "secret");
    // Three ".." parts climb from Documents to the home, to the temporary directory and then to
    // its parent. The text still begins with the home path, so a plain prefix comparison would
    // accept it; the dots have to be resolved first.
    const auto escape = "file://" + (home() / "Documents" / ".." / ".." / ".." / "x").string();
    EXPECT_TRUE(F2FileUploadDocument::confinedFilePath(inside));
    // Refused are a file in another directory, the climbing path, two other schemes, and the home
    // itself both as a bare path and as a file URL. The home counts as outside because a document
    // stands for a file below it, and deleting the home would take everything with it.
    for (const std::string& url : {outside, escape, std::string("https://example.test/a.pdf"), home().string(),
                                   platform::Url::fileUrl(home()).string(), std::string("assets-library://asset/asset.JPG?id=1")})
        EXPECT_FALSE(F2FileUploadDocument::confinedFilePath(url)) << url;

    // The last link's removal deletes the upload's own file, never one outside the home.
    const auto link = F2FileUploadDestination::destinationWithFolderId("");
    // The document holds this single link, so one removal takes the last one and sets off the
    // clean-up.
    F2FileUploadDocument::documentFromURL(inside, link)->removeLink(*link);
    EXPECT_FALSE(std::filesystem::exists(platform::Url::parse(inside)->path()));
    F2FileUploadDocument::documentFromURL(outside, link)->removeLink(*link);
    EXPECT_TRUE(std::filesystem::exists(elsewhere.path() / "secret.txt"));
    const auto kept = writeFile(home() / "Documents" / "attachment.pdf", "pdf");
    const auto document = F2FileUploadDocument::documentFromURL(kept, link);
    // This file lies inside the home, so confinement alone would not spare it. The cleared flag is
    // the sole difference from the first removal above, and it must be set before the last link
    // goes.
    document->setShouldCleanup(false);
    document->removeLink(*link);
    EXPECT_TRUE(std::filesystem::exists(home() / "Documents" / "attachment.pdf"));
}

// A document put straight into a state, and a store that counts its saves.
class StatedDocument : public F2FileUploadDocument {
public:
    using F2FileUploadDocument::F2FileUploadDocument;
    using F2FileUploadDocument::setState;
};

// Keeps no document, so the number stands for requests to save: saving one document twice counts
// as two.
class CountingStore : public F2FileUploadDocumentPersistance {
public:
    void addOrUpdateDocument(const std::shared_ptr<F2FileUploadDocument>&) override { ++saves; }
    int saves = 0;
};

// Start leads to Starting from NotStarted, Paused, Disconnected and Failed. Pause leads to Paused
// from Waiting and Uploading. In the other known states the call leaves the document as it was.
TEST_F(FileUploadSavedForm, StartAndPauseActOnlyInTheirStates) {
    using D = F2FileUploadDocument;
    // Both results are measured from `state` on separate documents, not one after the other. For
    // {Paused, Starting, Paused}, start moves the first document to Starting, while pause leaves a
    // second one in Paused.
    struct Case {
        int state;
        int afterStart;
        int afterPause;
    };
    // Without a channel a started document goes no further than "Starting" at once.
    const std::vector<Case> cases = {
        {D::NotStarted, D::Starting, D::NotStarted}, {D::Starting, D::Starting, D::Starting},
        {D::Waiting, D::Waiting, D::Paused},         {D::Uploading, D::Uploading, D::Paused},
        {D::Paused, D::Starting, D::Paused},         {D::Disconnected, D::Starting, D::Disconnected},
        {D::Succeeded, D::Succeeded, D::Succeeded},  {D::Failed, D::Starting, D::Failed},
        {D::TooLarge, D::TooLarge, D::TooLarge},     {D::Rejected, D::Rejected, D::Rejected},
    };
    const auto url = writeFile(home() / "Documents" / "s.pdf", "s");
    // A document put into `state`, with every state it announces from then on.
    const auto make = [&url](int state, std::vector<int>& announced) {
        auto document = std::make_shared<StatedDocument>(url, std::vector<std::shared_ptr<const F2FileUploadDocumentLink>>{});
        document->setState(state);
        // Added after setState, so that the preparation is not recorded as an announcement and the
        // checks for an empty list hold. The observer keeps a reference to the caller's vector,
        // which therefore has to be declared before the document.
        document->addStateObserver([&announced](int announcedState) { announced.push_back(announcedState); });
        return document;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // A state left as it was must not have been set again either: acting in "Starting" or
        // "Paused" would announce the very same state.
        std::vector<int> startAnnounced;
        const auto started = make(c.state, startAnnounced);
        started->start();
        EXPECT_EQ(started->state(), c.afterStart);
        // Announcements are judged only when the state should stay. After a real change the final
        // state is what counts, not the list of steps towards it.
        if (c.afterStart == c.state) {
            EXPECT_TRUE(startAnnounced.empty());
        }
        std::vector<int> pauseAnnounced;
        const auto paused = make(c.state, pauseAnnounced);
        paused->pause();
        EXPECT_EQ(paused->state(), c.afterPause);
        if (c.afterPause == c.state) {
            EXPECT_TRUE(pauseAnnounced.empty());
        }
    }
    // A state beyond the known ten is a programming fault, not something to skip.
    for (const int unknown : {10, 42}) {
        SCOPED_TRACE(unknown);
        std::vector<int> announced;
        const auto document = make(unknown, announced);
        // Member pointers let one loop drive both methods. The name beside each pointer is the
        // start of the expected message, for example "pause called from 42 state".
        for (const auto& [method, call] : std::vector<std::pair<std::string, void (F2FileUploadDocument::*)()>>{
                 {"start", &F2FileUploadDocument::start}, {"pause", &F2FileUploadDocument::pause}}) {
            try {
                ((*document).*call)();
                ADD_FAILURE() << method << " did not raise";
            } catch (const NSInternalInconsistencyException& error) {
                EXPECT_EQ(std::string(error.what()), method + " called from " + std::to_string(unknown) + " state");
            }
        }
        // The fault has to be raised before anything changes: the document keeps the unknown
        // number and its observers hear nothing.
        EXPECT_EQ(document->state(), unknown);
        EXPECT_TRUE(announced.empty());
    }
}

TEST_F(FileUploadSavedForm, OnlyAChangeOfLinksSavesTheDocument) {
    const auto store = std::make_shared<CountingStore>();
    const auto document = F2FileUploadDocument::documentFromURL(writeFile(home() / "Documents" / "l.pdf", "l"),
                                                                F2FileUploadDestination::destinationWithFolderId("F1"));
    // Attached after the document was built with its first link, so that link is not part of the
    // count.
    document->setPersistance(store);
    document->addLink(F2FileUploadDestination::destinationWithFolderId("F1"));
    EXPECT_EQ(store->saves, 0) << "an equal link is neither added nor saved";
    document->addLink(std::make_shared<const NoteLink>("m1"));
    EXPECT_EQ(store->saves, 1);
    document->removeLink(NoteLink("other"));
    EXPECT_EQ(store->saves, 1) << "a link the document does not hold changes nothing";
    // Links are matched by isEqual and not by address, since this NoteLink is a different object
    // from the one added. The "F1" link remains, so this is not the last removal and the file's
    // clean-up is not due.
    document->removeLink(NoteLink("m1"));
    EXPECT_EQ(store->saves, 2);
    EXPECT_EQ(document->links().size(), 1u);
}

// Runs two stores in turn over the same defaults entry to act out a restart. The mail document
// goes in with a note link and a folder link, the second document with a folder link alone.
// Loading drops folder links, so the first comes back with its note, while the second has no link
// left and is removed together with its file.
TEST_F(FileUploadSavedForm, TheStoreKeepsLinkedDocumentsAndARestartDropsFileAppLinks) {
    const auto note = std::make_shared<const NoteLink>("m1");
    const auto folder = F2FileUploadDestination::destinationWithFolderId("F1");
    const auto mailFile = writeFile(home() / "Documents" / "mail.pdf", "m");
    const auto folderFile = writeFile(home() / "Documents" / "FileUpload" / "f.pdf", "f");
    {
        const auto store = F2FileUploadServiceStore::create({});
        const auto mail = F2FileUploadDocument::documentFromURL(mailFile, note);
        mail->addLink(folder);
        mail->setShouldCleanup(false);
        store->addOrUpdateDocument(mail);
        store->addOrUpdateDocument(F2FileUploadDocument::documentFromURL(folderFile, folder));
        // A null link makes a document that holds no links at all, and adding it must leave the
        // store as it was.
        store->addOrUpdateDocument(F2FileUploadDocument::documentFromURL(writeFile(home() / "n.pdf", "n"), nullptr));
        EXPECT_EQ(store->allDocuments().size(), 2u) << "a document without links is not kept";
        mail->addLink(std::make_shared<const NoteLink>("m1"));
        EXPECT_EQ(mail->links().size(), 2u) << "an equal link is kept once";
    }
    // The block above has ended and its pointers to the first store and documents are gone, so
    // this store is filled from the saved form.
    const auto store = F2FileUploadServiceStore::create({});
    ASSERT_EQ(store->allDocuments().size(), 1u);
    const auto mail = store->documentForURL(mailFile);
    ASSERT_TRUE(mail);
    ASSERT_EQ(mail->links().size(), 1u);
    EXPECT_TRUE(mail->links()[0]->isEqual(*note));
    EXPECT_FALSE(std::filesystem::exists(home() / "Documents" / "FileUpload" / "f.pdf")) << "the folder upload's file went with it";
    EXPECT_TRUE(std::filesystem::exists(home() / "Documents" / "mail.pdf"));
    // Counted in the defaults and not in the store: the dropped folder document has to disappear
    // from the saved form as well.
    EXPECT_EQ(platform::UserDefaults::standard().dictionary(F2FileUploadServiceStore::kDefaultsKey)->size(), 1u);
    // A stopped store (the session is ending) saves nothing more, so the wipe after it stays whole.
    store->stop();
    // This document has a note link, so a running store would keep it. The count staying at 1 is
    // therefore down to stop().
    store->addOrUpdateDocument(F2FileUploadDocument::documentFromURL(writeFile(home() / "late.pdf", "l"), note));
    EXPECT_EQ(platform::UserDefaults::standard().dictionary(F2FileUploadServiceStore::kDefaultsKey)->size(), 1u);
    F2FileUploadService::wipe();
    // After the wipe there is no dictionary under the key, which is more than finding an empty
    // one.
    EXPECT_FALSE(platform::UserDefaults::standard().dictionary(F2FileUploadServiceStore::kDefaultsKey));
}

TEST_F(FileUploadSavedForm, SettingsReadTheLimitAsANumber) {
    const F2FileUploadServiceSettings settings({});
    // The settings are built from an empty argument, so both getters answer with the default, once
    // as a number and once as text.
    EXPECT_EQ(settings.maxSize(), 26214400);
    EXPECT_EQ(settings.userPrefValueForPrefKey(F2FileUploadServiceSettings::kMaxSizeKey), "26214400");
    // The server's text is read as a signed number and kept as it reads, sign included.
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // Reading skips leading blanks, takes an optional sign and then digits, and stops at the first
    // other character: "100 MB" gives 100, and text without digits gives 0. A value too large for
    // 64 bits stays at the limit on its side, so "99999999999999999999" gives kMax and does not
    // wrap round.
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"26214400", 26214400}, {"0", 0}, {"-1", -1}, {"+512", 512}, {" \t 100", 100}, {"100 MB", 100},
        {"abc", 0}, {"", 0}, {"-", 0}, {"9223372036854775807", kMax}, {"99999999999999999999", kMax},
        {"-9223372036854775808", kMin}, {"-99999999999999999999", kMin},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(F2FileUploadServiceSettings::maxSizeFromText(text), expected) << text;
    // A document takes a negative limit as none, like the pasteboard builders.
    const auto document = F2FileUploadDocument::documentFromURL(writeFile(home() / "n.pdf", "n"), nullptr);
    // maxSizeFromText lets -1 through, so the setter is where a negative limit has to become 0.
    document->setMaxSize(-1);
    EXPECT_EQ(document->maxSize(), 0);
}

// The call creates the file while choosing its name. That is why a second call with the same name
// finds it taken and moves on to the next number.
TEST_F(FileUploadSavedForm, ReservedNamesCountUpWithinASecondAndGiveUpAfterNinetyNine) {
    using Builder = F2FileUploadDocumentPersistedDataBuilder;
    const auto first = Builder::doCreateFileWithName("20260101_120000.jpeg");
    const auto second = Builder::doCreateFileWithName("20260101_120000.jpeg");
    const auto third = Builder::doCreateFileWithName("20260101_120000.jpeg");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(std::filesystem::path(*first).filename(), "20260101_120000.jpeg");
    // The number goes in front of the extension, so the file type survives. A name without a dot
    // gets it at the end, as in "plain-1" below.
    EXPECT_EQ(std::filesystem::path(*second).filename(), "20260101_120000-1.jpeg");
    EXPECT_EQ(std::filesystem::path(*third).filename(), "20260101_120000-2.jpeg");
    EXPECT_EQ(std::filesystem::path(Builder::doCreateFileWithName("plain").value()).filename(), "plain");
    EXPECT_EQ(std::filesystem::path(Builder::doCreateFileWithName("plain").value()).filename(), "plain-1");
    // The bare name, "-1" and "-2" are taken by now, so call i reserves "-i". The 97 calls from 3
    // to 99 use up the remaining numbers, and the next call has nothing left to give.
    for (int i = 3; i <= 99; ++i) ASSERT_TRUE(Builder::doCreateFileWithName("20260101_120000.jpeg")) << i;
    EXPECT_FALSE(Builder::doCreateFileWithName("20260101_120000.jpeg")) << "the name and all 99 numbered names exist";
    // None of these names a file directly in the target directory: one is empty, one points to the
    // parent and one contains a separator.
    for (const char* bad : {"", "..", "a/b"}) EXPECT_FALSE(Builder::doCreateFileWithName(bad)) << bad;
    // The time takes 15 characters, as in "20260101_120000". A type without an extension adds
    // nothing to it, while for JPEG the extension begins at index 15.
    EXPECT_EQ(F2FileUploadDocumentBuilder::generateFilenameWithType("public.data").size(), 15u) << "the time alone";
    EXPECT_EQ(F2FileUploadDocumentBuilder::generateFilenameWithType("public.jpeg").substr(15), ".jpeg");
}

}  // namespace
