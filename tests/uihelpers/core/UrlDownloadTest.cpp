/*
 * Feeds responses, data blocks and completion by hand into a download, so its buffering, file
 * handling and reports are tested without a network. Each fixture test gets its own directory and
 * a recorder that turns delegate calls into short texts. The order of those texts and the size of
 * the file show when data was written and when it was still in the buffer. A separate test covers
 * the reading of the total size from headers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "platform/foundation/FileManager.h"
#include "src/uihelpers/core/kxlib/KXURLDownload.h"

namespace {

// A failure is recorded by its error domain, which is enough to tell a file error from a
// connection error.
struct DownloadRecorder : KXURLDownloadDelegate {
    std::vector<std::string> events;
    void downloadDidFinish(KXURLDownload&) override { events.push_back("finish"); }
    void downloadDidFailWithError(KXURLDownload&, const platform::Error& e) override { events.push_back("fail " + e.domain); }
    void downloadDidReceiveDataOfLength(KXURLDownload&, std::uint64_t n) override { events.push_back("data " + std::to_string(n)); }
    void downloadDidReceiveResponse(KXURLDownload&, const platform::HttpUrlResponse& r) override {
        events.push_back("response " + std::to_string(r.statusCode));
    }
};

constexpr auto kOwnerOnly = static_cast<std::filesystem::perms>(0600);

platform::HttpUrlResponse response(int status, std::map<std::string, std::string> headers = {}) {
    return platform::HttpUrlResponse{"https://example.invalid/doc", status, std::move(headers)};
}

class UrlDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together make the directory unique, so parallel runs and
        // neighbouring tests do not see each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("url-download-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        recorder = std::make_shared<DownloadRecorder>();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The download is created but not started; the tests call its receiving methods themselves.
    std::shared_ptr<KXURLDownload> make(const std::string& path) {
        auto download = KXURLDownload::create("https://example.invalid/doc", path);
        download->setDelegate(recorder);
        return download;
    }
    std::filesystem::path dir;
    std::shared_ptr<DownloadRecorder> recorder;
};

}  // namespace

// One block of 20000 bytes stays in the buffer and reports nothing; the second brings it to 40000,
// which is written and reported as one amount. After the 200 the same happens again, and the final
// 10000 bytes are written at completion without a data event. A size of 50000 therefore means that
// neither the old content nor the bytes of the 206 remain.
TEST_F(UrlDownloadTest, BlocksAreBufferedAndA200StartsAfresh) {
    const auto path = (dir / "doc.pdf").string();
    { std::ofstream(path) << "old content"; }
    auto download = make(path);
    EXPECT_EQ(std::filesystem::file_size(path), 11u);  // not replaced before a 200
    const std::vector<std::uint8_t> block(20000, 'x');
    download->didReceiveResponse(response(206));
    download->didReceiveData(block.data(), block.size());
    download->didReceiveData(block.data(), block.size());
    download->didReceiveResponse(response(200));  // starts again from empty
    download->didReceiveData(block.data(), block.size());
    download->didReceiveData(block.data(), block.size());
    download->didReceiveData(block.data(), 10000);
    download->didCompleteWithError(std::nullopt);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"response 206", "data 40000", "response 200", "data 40000", "finish"}));
    EXPECT_EQ(std::filesystem::file_size(path), 50000u);
    EXPECT_EQ(std::filesystem::status(path).permissions(), kOwnerOnly) << "the finished document is its owner's";
}

// The file exists with its permissions as soon as the download is created. The block of 40000
// bytes is as large as the amount written out in the test above, so the empty file shows the
// effect of the cancel and not of buffering.
TEST_F(UrlDownloadTest, ANewFileIsItsOwnersOnlyAndNothingFollowsACancel) {
    const auto path = (dir / "new.pdf").string();
    auto download = make(path);
    EXPECT_EQ(std::filesystem::status(path).permissions(), kOwnerOnly);
    const std::vector<std::uint8_t> block(40000, 'x');
    download->didReceiveResponse(response(200));
    download->cancel();
    download->didReceiveData(block.data(), block.size());
    download->didCompleteWithError(std::nullopt);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"response 200"});
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

// On Linux, opening /dev/full succeeds and writing to it fails for lack of space. The failed write
// is reported in place of the data event, and the later completion adds neither a finish nor a
// second failure.
TEST_F(UrlDownloadTest, FailedFileWriteIsReportedNotFinished) {
    auto download = make("/dev/full");
    const std::vector<std::uint8_t> block(20000, 'x');
    download->didReceiveResponse(response(200));
    download->didReceiveData(block.data(), block.size());
    download->didReceiveData(block.data(), block.size());
    download->didCompleteWithError(std::nullopt);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"response 200", "fail NSPOSIXErrorDomain"}));

    recorder->events.clear();
    auto small = make("/dev/full");
    // 100 bytes are too few to be written on arrival, so here the error first appears when
    // completion empties the buffer. It must still turn the finish into a failure.
    small->didReceiveData(block.data(), 100);
    small->didCompleteWithError(std::nullopt);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"fail NSPOSIXErrorDomain"}));
}

// The 100 bytes are still in the buffer when the connection fails. They are dropped, so the file
// stays empty, and the connection's own error reaches the delegate.
TEST_F(UrlDownloadTest, ConnectionFailureIsPassedOnAndTheBufferIsNotWritten) {
    const auto path = (dir / "f").string();
    auto download = make(path);
    const std::vector<std::uint8_t> block(100, 'x');
    download->didReceiveResponse(response(200));
    download->didReceiveData(block.data(), block.size());
    download->didCompleteWithError(platform::Error(platform::kUrlErrorDomain, platform::UrlErrorTimedOut));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"response 200", "fail NSURLErrorDomain"}));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

// For a 206 the total is the number after the slash, and "*" gives 0. A plain 200 uses its content
// length, found here under a lower-case name, or 0 without one. A 404, a missing range or a range
// without a slash gives -1. Blanks before the number are skipped and reading stops at the first
// other character, so "  77x" gives 77.
TEST(UrlDownloadTotals, FromHeaders) {
    using M = std::map<std::string, std::string>;
    EXPECT_EQ(KXURLDownloadGetTotalFromResponse({"", 206, M{{"Content-Range", "bytes 0-99/1234"}}}), 1234);
    EXPECT_EQ(KXURLDownloadGetTotalFromResponse({"", 206, M{{"Content-Range", "bytes 0-99/*"}}}), 0);
    EXPECT_EQ(KXURLDownloadGetTotalFromResponse({"", 404, M{}}), -1);
    EXPECT_EQ(KXURLDownloadGetTotalFromResponse({"", 200, M{}}), 0);
    EXPECT_EQ(KXURLDownloadGetTotalFromResponse({"", 200, M{{"content-length", "20480"}}}), 20480);
    EXPECT_EQ(KXURLDownloadParseTotalFromRange(std::nullopt), -1);
    EXPECT_EQ(KXURLDownloadParseTotalFromRange("bytes 0-99"), -1);
    EXPECT_EQ(KXURLDownloadParseTotalFromRange("0-1/  77x"), 77);
    // Cut to 32 bits, sign and all.
    EXPECT_EQ(KXURLDownloadParseTotalFromRange("0-1/2147483648"), INT32_MIN);
    EXPECT_EQ(KXURLDownloadParseTotalFromRange("0-1/4294967297"), 1);
}
