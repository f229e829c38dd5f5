/*
 * Runs complete uploads through the wideband transport against a test server and checks how they
 * end when replies are replayed, dropped, delayed, refused or contradictory. Server faults are set
 * before the request is enqueued; the request's callbacks fill a RequestOutcome, and the test
 * waits for the expected number of ends before comparing it with what the server received. Pause
 * and resume act on the request object that enqueueing returned. Busy waits end when the test sets
 * the platform clock to their deadline.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "platform/foundation/Clock.h"
#include "platform/network/UrlConnection.h"
#include "src/upload/ResumableUpload/ResumableUploader.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "src/upload/TarvoWidebandTransportRequest.h"
#include "tests/upload/WidebandScenario.h"

namespace {

using upload_test::RequestOutcome;

class WidebandAttacks : public upload_test::WidebandScenario {
protected:
    // Every byte is 0x5A, so a test can rebuild the expected content from the size alone.
    std::shared_ptr<TarvoWidebandTransportRequest> upload(RequestOutcome& outcome, std::size_t size) {
        platform::Data body(size, 0x5A);
        return wideband_->enqueueUploadForApp(2, 306, body, platform::Value(), outcome.response(), outcome.error(),
                                              outcome.progress());
    }
};

TEST_F(WidebandAttacks, AReplayedBodyIsRefusedAndEveryRequestGetsItsOwnSerial) {
    RequestOutcome first, second;
    wideband_->enqueueRequestForApp(1, 306, bytes(R"({"n":1})"), platform::Value(), first.response(), first.error(), nullptr);
    // The second request starts only after the first has ended, so the order of completed()
    // matches the order of the calls.
    ASSERT_TRUE(waitEnds(first));
    wideband_->enqueueRequestForApp(1, 306, bytes(R"({"n":2})"), platform::Value(), second.response(), second.error(), nullptr);
    ASSERT_TRUE(waitEnds(second));
    const auto completed = server_->completed();
    ASSERT_EQ(completed.size(), 2u);
    EXPECT_NE(completed[0].serialHex, completed[1].serialHex);

    // The captured body, sent again as a fresh upload with its S/MIME headers.
    const auto& captured = completed[0].rawBody;
    platform::UrlRequest replay;
    replay.url = server_->endpoint() + "/resumable";
    // The range offers the whole body as one chunk: a capture of 1000 bytes gives "bytes
    // 0-999/1000".
    replay.headers = {{"MIME-Version", "1.0"},
                      {"Content-Disposition", "attachment; filename=\"smime.p7m\""},
                      {"Content-Type", "application/pkcs7-mime; smime-type=signed-data; name=\"smime.p7m\""},
                      {"Content-Transfer-Encoding", "base64"},
                      {"Content-Range", "bytes 0-" + std::to_string(captured.size() - 1) + "/" + std::to_string(captured.size())}};
    // Points into the captured string without copying it, so completed has to stay alive until the
    // synchronous send returns.
    replay.body = reinterpret_cast<const std::uint8_t*>(captured.data());
    replay.bodyLength = captured.size();
    platform::HttpUrlResponse response;
    std::optional<platform::Error> error;
    platform::UrlConnection::sendSynchronousRequest(replay, &response, &error, TarvoWidebandSettings::uploadCaFile());
    // No transport error means the server did answer, so the 403 below is its refusal and not a
    // failed connection. The completed count staying at two shows that the replay added no upload.
    ASSERT_FALSE(error);
    EXPECT_EQ(response.statusCode, 403);
    EXPECT_EQ(server_->completed().size(), 2u);
}

TEST_F(WidebandAttacks, AConnectionDroppedInsideTheSecondChunkResumesWhereTheServerStands) {
    // The first chunk is let through, so the upload already has a session URL and held bytes when
    // the connection drops.
    server_->setFaults({.dropAfterBytes = 1000, .dropSkipChunks = 1});
    RequestOutcome outcome;
    const auto request = upload(outcome, 2000000);
    ASSERT_TRUE(waitEnds(outcome, 1, 60));
    EXPECT_EQ(outcome.errorKinds(), std::vector<unsigned>{TarvoWidebandTransportErrorNoResponse});
    EXPECT_EQ(request->state(), TarvoWidebandTransportRequestStateFailed);
    ASSERT_TRUE(request->resumeURL());
    // The last path segment of the resume URL is the session's key on the server: a URL ending in
    // "/session/1" gives "1".
    const auto held = server_->heldBytes(request->resumeURL()->substr(request->resumeURL()->rfind('/') + 1));
    ASSERT_GT(held, 0);
    // Counted before the resume, so received[before] is the resume's first request and
    // received[before + 1] its second.
    const auto before = server_->requests().size();

    EXPECT_TRUE(wideband_->resumeWidebandRequest(request));
    // Ends add up over the life of the outcome. The failure was the first, so the resumed upload's
    // response is the second.
    ASSERT_TRUE(waitEnds(outcome, 2, 60));
    EXPECT_EQ(outcome.statusList(), std::vector<int>{200});
    ASSERT_EQ(server_->completed().size(), 1u);
    // Compares the full content, since a resume from the wrong offset would lose or repeat bytes
    // and could still end with 200.
    EXPECT_EQ(server_->completed()[0].content, std::string(2000000, 0x5A));
    EXPECT_EQ(request->state(), TarvoWidebandTransportRequestStateFinished);
    const auto received = server_->requests();
    ASSERT_GE(received.size(), before + 2);
    EXPECT_EQ(received[before].bodyLength, 0) << "the resume asks the server first";
    // rfind with position 0 matches only at the start, so a result of 0 means the header begins
    // with that text. With 1398101 bytes held it has to begin "bytes 1398101-".
    EXPECT_EQ(received[before + 1].headers.at("content-range").rfind("bytes " + std::to_string(held) + "-", 0), 0u)
        << received[before + 1].headers.at("content-range") << ": the next chunk starts where the server stands";
}

// Paused while it waits out a busy reply and sent again at once, an upload goes out once: the
// first transfer, waking, goes no further and tells nothing.
TEST_F(WidebandAttacks, APausedUploadWaitingOutABusyReplyStaysStoppedWhenSentAgain) {
    server_->setFaults({.failTimes = 1, .failStatus = 503});
    RequestOutcome outcome;
    const auto request = upload(outcome, 1000);
    // A deadline exists only once the uploader has taken the 503 and begun to wait, so the pause
    // below falls inside that wait.
    ASSERT_TRUE(transport_test::waitFor(
        [&] { return KestrolanLP::ResumableUpload::ResumableUploader::earliestWaitDeadline().has_value(); }, 60));
    // Kept for later: this is the time at which the first transfer wakes, and the clock is not
    // moved there until the resent upload has finished.
    const double deadline = *KestrolanLP::ResumableUpload::ResumableUploader::earliestWaitDeadline();
    ASSERT_TRUE(wideband_->pauseWidebandRequest(request));
    ASSERT_TRUE(wideband_->resumeWidebandRequest(request));
    ASSERT_TRUE(waitEnds(outcome, 1, 60));
    EXPECT_EQ(outcome.statusList(), std::vector<int>{200});
    EXPECT_FALSE(wideband_->pauseWidebandRequest(request)) << "a finished request is not sending";
    EXPECT_FALSE(wideband_->resumeWidebandRequest(request)) << "nor is it sent again";

    // Taken before the clock moves, so a growing count shows that the first transfer woke. It may
    // still send a request, but it must not end the upload a second time.
    const auto seen = server_->requests().size();
    platform::Clock::set(platform::Date{deadline});
    ASSERT_TRUE(transport_test::waitFor([&] { return server_->requests().size() > seen; })) << "the first transfer wakes";
    // This wait is expected to run out; a second end within it fails the test.
    EXPECT_FALSE(transport_test::waitFor([&] { return outcome.ends() > 1; }, 2))
        << "errors " << ::testing::PrintToString(outcome.errorKinds());
    EXPECT_EQ(request->state(), TarvoWidebandTransportRequestStateFinished);
}

// The server has answered the last byte, and the caller pauses just before the answer is handed
// on (the last progress report comes first): the upload still ends with its response.
TEST_F(WidebandAttacks, AFinalReplyThatCrossesAPauseEndsTheUpload) {
    // Shared between the test and the progress callback. The request is known only after
    // enqueueing returns, so it is filled in later, and the weak pointers keep the callback from
    // prolonging the life of the request or the transport.
    struct Crossing {
        std::weak_ptr<TarvoWidebandTransportRequest> request;
        std::weak_ptr<TarvoWidebandTransport> transport;
        // Stays -1 until the first progress report.
        std::atomic<long long> sent{-1};
        std::atomic<bool> armed{false};
        // Stays -1 if the pause was never tried; otherwise 0 for refused and 1 for accepted.
        std::atomic<int> paused{-1};
    };
    const auto crossing = std::make_shared<Crossing>();
    crossing->transport = wideband_;
    server_->setFaults({.holdReplies = 1});
    RequestOutcome outcome;
    const auto request = wideband_->enqueueRequestForApp(
        1, 306, bytes("{}"), platform::Value(), outcome.response(), outcome.error(),
        [crossing](long long total, long long sent, platform::Date) {
            crossing->sent = sent;
            // A partial report returns before it reaches the exchange and leaves the flag armed.
            // The exchange clears the flag in the same step as reading it, so the pause is tried
            // once even if reports come from several threads.
            if (sent != total || !crossing->armed.exchange(false)) return;
            const auto live = crossing->request.lock();
            const auto transport = crossing->transport.lock();
            if (live && transport) crossing->paused = transport->pauseWidebandRequest(live);
        });
    crossing->request = request;
    // Every byte sent and the reply held: the next report of the whole body is the uploader's own,
    // made once the reply has arrived.
    ASSERT_TRUE(transport_test::waitFor(
        [&] { return server_->heldCount() == 1 && crossing->sent == static_cast<long long>(request->bodyLength()); }, 60));
    // Armed before the release, so the report that follows the reply is sure to find the flag set.
    crossing->armed = true;
    server_->release();
    ASSERT_TRUE(waitEnds(outcome));
    // The pause was accepted, and still the response is delivered and the request finishes.
    EXPECT_EQ(crossing->paused, 1);
    EXPECT_EQ(outcome.statusList(), std::vector<int>{200});
    EXPECT_EQ(request->state(), TarvoWidebandTransportRequestStateFinished);
    // Both lists have to be empty, or the accepted pause would have left the finished request
    // behind in the transport.
    EXPECT_TRUE(wideband_->requestsInFlightIds().empty());
    EXPECT_TRUE(wideband_->enqueuedRequestIds().empty());
}

TEST_F(WidebandAttacks, AnswersThatWouldLoopFailWithKindTwo) {
    // The same kinds of contradictory answers make ResumableUploader report INVALID_SERVER_STATE
    // in its own tests; here they have to reach the caller as an upload failure.
    for (const auto& faults : {testgateway::UploadServer::Faults{.locationOnHttp = true},
                              testgateway::UploadServer::Faults{.rangeBeyondTotal = true}}) {
        server_->setFaults(faults);
        RequestOutcome outcome;
        upload(outcome, 2000000);
        ASSERT_TRUE(waitEnds(outcome, 1, 60));
        EXPECT_EQ(outcome.errorKinds(), std::vector<unsigned>{TarvoWidebandTransportErrorUploadFailed});
    }
    // The limit covers both uploads together, since the server's list is not cleared between them.
    EXPECT_LE(server_->requests().size(), 4u);
}

TEST_F(WidebandAttacks, SixBusyRepliesGiveUpAfterDoublingWaitsOnThePlatformClock) {
    // Here 411 takes the place of 503 and leads to the same waits. Of six failures the first five
    // are each followed by a wait, and the sixth ends the upload.
    server_->setFaults({.failTimes = 6, .failStatus = 411});
    RequestOutcome outcome;
    wideband_->enqueueRequestForApp(1, 306, bytes("{}"), platform::Value(), outcome.response(), outcome.error(), nullptr);
    std::vector<double> waits;
    while (outcome.ends() == 0) {
        ASSERT_TRUE(transport_test::waitFor(
            [&] { return outcome.ends() > 0 || KestrolanLP::ResumableUpload::ResumableUploader::earliestWaitDeadline(); }, 30));
        const auto deadline = KestrolanLP::ResumableUpload::ResumableUploader::earliestWaitDeadline();
        if (!deadline) continue;
        // Read before the clock moves, so the difference is the full wait. The five waits add up
        // to 62 seconds of platform time.
        waits.push_back(*deadline - platform::Clock::now().secondsSince1970);
        platform::Clock::set(platform::Date{*deadline});
        // Without this the next round could find the old deadline still set and record the same
        // wait twice, this time as 0.
        ASSERT_TRUE(transport_test::waitFor(
            [&] { return KestrolanLP::ResumableUpload::ResumableUploader::earliestWaitDeadline() != deadline; }));
    }
    EXPECT_EQ(waits, (std::vector<double>{2, 4, 8, 16, 32}));
    EXPECT_EQ(outcome.errorKinds(), std::vector<unsigned>{TarvoWidebandTransportErrorRetriesExhausted});
}

TEST_F(WidebandAttacks, ADeniedUploadCertificateFailsBeforeAnyBodyByte) {
    const auto pemFile = (dir_.path() / "denied-upload.pem").string();
    std::string base64 = server_->certificateBase64();
    // The temporary stream closes at the end of the statement, so the PEM file is complete before
    // its path goes into the settings.
    std::ofstream(pemFile) << "-----BEGIN CERTIFICATE-----\n" << base64 << "\n-----END CERTIFICATE-----\n";
    TarvoTransportSettings::setDeniedCertificateFiles({pemFile});
    // Reset only after the denied list is set, so the state built from then on can take the new
    // file into account.
    TarvoConnectionCertificateValidator::resetForTesting();
    RequestOutcome outcome;
    wideband_->enqueueRequestForApp(1, 306, bytes("{}"), platform::Value(), outcome.response(), outcome.error(), nullptr);
    ASSERT_TRUE(waitEnds(outcome));
    // The refusal has the same kind as a dropped connection, so the kind alone does not prove the
    // point; the empty request list shows that nothing reached the server.
    EXPECT_EQ(outcome.errorKinds(), std::vector<unsigned>{TarvoWidebandTransportErrorNoResponse});
    EXPECT_TRUE(server_->requests().empty());
}

}  // namespace
