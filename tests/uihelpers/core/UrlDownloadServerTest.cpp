/*
 * Runs a download over a real HTTPS connection to a local test server and follows it to its end
 * through a delegate. The delegate records events in order and sets a flag that ends the wait on
 * the main run loop. The test then compares the events, the headers the server received and the
 * file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "src/uihelpers/core/kxlib/KXURLDownload.h"
#include "testing/gateway/DocumentServer.h"

namespace {

// Success and failure both set the flag, so a failed download ends the wait at once and shows up
// in the event list instead of as a timeout.
struct Outcome : KXURLDownloadDelegate {
    std::vector<std::string> events;
    bool ended = false;
    void downloadDidFinish(KXURLDownload&) override {
        events.push_back("finish");
        ended = true;
    }
    void downloadDidFailWithError(KXURLDownload&, const platform::Error& e) override {
        events.push_back("fail " + std::to_string(e.code));
        ended = true;
    }
    void downloadDidReceiveResponse(KXURLDownload&, const platform::HttpUrlResponse& r) override {
        events.push_back("response " + std::to_string(r.statusCode));
    }
};

}  // namespace

// The server refuses a request without its session: the status is reported, the refusal's body
// lands in the file (the delegate judges it), and the caller's own changes to the request went out.
TEST(UrlDownloadOverHttps, RefusedRequestIsReportedAndItsBodyWritten) {
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    const auto dir = std::filesystem::temp_directory_path() / ("url-download-https-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto server = testgateway::DocumentServer::create();
    server->start();
    server->writeCaFile((dir / "ca.pem").string());

    auto outcome = std::make_shared<Outcome>();
    auto download = KXURLDownload::create(server->baseUrl() + "/doc-1", (dir / "doc.pdf").string(),
                                          std::map<std::string, std::string>{{"x-kxa-device-id", "device"}});
    download->setDelegate(outcome);
    // The server's own certificate file is given to the download before it starts, so that the TLS
    // connection can be verified against it.
    download->setCaFile((dir / "ca.pem").string());
    EXPECT_EQ(download->request().timeoutInterval, 60);
    // The request stays open to changes until the start; this header must reach the server next to
    // the one passed on creation.
    download->request().headers.emplace_back("x-kxa-unique-id", "unique");
    download->start();
    // The callbacks arrive while the loop runs, so the test has to keep it turning, for at most 20
    // seconds.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return outcome->ended; }, 20));
    EXPECT_EQ(outcome->events, (std::vector<std::string>{"response 403", "finish"}));
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].headers.at("x-kxa-device-id"), "device");
    EXPECT_EQ(server->requests()[0].headers.at("x-kxa-unique-id"), "unique");
    std::ifstream file(dir / "doc.pdf", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "Forbidden");
    server->stop();
    std::filesystem::remove_all(dir);
}
