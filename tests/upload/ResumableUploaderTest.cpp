/*
 * Drives ResumableUploader against scripted senders and checks the requests it makes and the
 * results it reports. A test gives FakeSenders a function that picks the reply, usually by request
 * index, starts an upload whose callbacks fill an Outcome, and runs the main run loop until a
 * response or an error arrives. It then compares the recorded URLs, headers and bodies with the
 * expected ones. The busy-reply test runs on a virtual clock that is moved from one wait deadline
 * to the next, so its waits cost no real time.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <numeric>

#include "platform/foundation/RunLoop.h"
#include "src/upload/ResumableUpload/ResumableUploader.h"
#include "tests/upload/UploaderFakes.h"

namespace {

using namespace KestrolanLP::ResumableUpload;
using upload_test::FakeSenders;
using upload_test::SentRequest;

const std::string kEndpoint = "https://localhost/upload";
const std::string kSession = "https://localhost/upload/session/1";

// Everything an upload reports, thread-safe.
struct Outcome {
    mutable std::mutex mutex;  // guards every field
    std::vector<int> responses;  // status, -1 for no reply
    std::vector<ErrorCode> errors;
    std::vector<UploadState> states;
    std::vector<std::string> resumeUrls;
    std::vector<long long> progress;  // bytes held

    // The callbacks capture this, so the Outcome has to stay at the same address for as long as
    // the upload may still report.
    ResumableUploader::Callbacks callbacks() {
        ResumableUploader::Callbacks c;
        c.onResponse = [this](auto reply) { add(responses, reply ? reply->getStatusCode() : -1); };
        c.onError = [this](ErrorCode code) { add(errors, code); };
        c.onResumeURL = [this](const std::string& url) { add(resumeUrls, url); };
        c.onProgress = [this](long long, long long held, long long) { add(progress, held); };
        c.onState = [this](UploadState state) { add(states, state); };
        c.onHandle = [](auto) {};
        return c;
    }
    // All lists share one lock, so ended() cannot look at a vector while another thread is growing
    // it.
    template <class T, class V>
    void add(T& list, V value) {
        std::lock_guard lock(mutex);
        list.push_back(value);
    }
    bool ended() const {
        std::lock_guard lock(mutex);
        return !responses.empty() || !errors.empty();
    }
};

// Byte i is (i + 1) mod 256, so a body of 10 holds 1 to 10. The 1398101-byte chunk leaves 85 when
// divided by 256, so chunks sent in the wrong order would not compare equal to the original.
std::shared_ptr<Util::ByteArraySlice> bodyOf(std::size_t size) {
    auto data = std::make_shared<platform::Data>(size);
    std::iota(data->begin(), data->end(), static_cast<std::uint8_t>(1));
    return std::make_shared<Util::ByteArraySlice>(data);
}

// Runs the main loop while waiting, so work queued there can execute. A response and an error both
// count as an end; the caller has to check which one came.
bool waitEnded(const Outcome& outcome) {
    return platform::RunLoop::main().runUntil([&] { return outcome.ended(); }, 20);
}

TEST(ResumableUploader, SendsThreeMillionBytesInTheThreeChunksOfTheProtocol) {
    auto senders = std::make_shared<FakeSenders>([](const SentRequest&, int index) {
        // The end of a Range is inclusive: 0-1398100 means 1398101 bytes are held, so the next
        // chunk starts at 1398101.
        if (index == 0) return FakeSenders::reply(308, {{"Location", kSession}, {"Range", "bytes=0-1398100"}});
        if (index == 1) return FakeSenders::reply(308, {{"Range", "bytes=0-2796201"}});
        return FakeSenders::reply(200);
    });
    // One fake fills both sender roles, so probes and chunks would land in a single list in the
    // order they were sent.
    ResumableUploader uploader(senders, senders);
    Outcome outcome;
    const auto body = bodyOf(3000000);
    uploader.send(kEndpoint, {{"X-Test", "1"}}, body, outcome.callbacks(), false);
    ASSERT_TRUE(waitEnded(outcome));
    const auto sent = senders->requests();
    // Stops the test on a wrong count, since the loop below indexes three entries.
    ASSERT_EQ(sent.size(), 3u);
    // Only the first request goes to the endpoint with "/resumable" added; the others follow the
    // Location of the first reply. The chunks hold 1398101, 1398101 and 203798 bytes.
    const std::pair<std::string, std::string> expected[] = {{kEndpoint + "/resumable", "bytes 0-1398100/3000000"},
                                                            {kSession, "bytes 1398101-2796201/3000000"},
                                                            {kSession, "bytes 2796202-2999999/3000000"}};
    std::string all;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].url, expected[i].first);
        EXPECT_EQ(sent[i].headers.at("Content-Range"), expected[i].second);
        EXPECT_EQ(sent[i].headers.at("X-Test"), "1");
        all += sent[i].body;
    }
    EXPECT_EQ(all, std::string(reinterpret_cast<const char*>(body->data()), 3000000));
    EXPECT_EQ(outcome.responses, std::vector<int>{200});
    EXPECT_EQ(outcome.resumeUrls, std::vector<std::string>{kSession});
    EXPECT_EQ(outcome.states, (std::vector<UploadState>{UploadState::UPLOADING, UploadState::COMPLETED}));
    EXPECT_EQ(outcome.progress.back(), 3000000);
}

// The first body is exactly 2 × 1398101 bytes, so it has to go out as two chunks with no empty
// third one. Its 308 carries no Range, and the next chunk then starts after all the bytes just
// sent.
TEST(ResumableUploader, ChunkBoundariesAndRangeReplies) {
    struct Case {
        std::size_t size;
        std::vector<std::shared_ptr<Util::ResponseWrapper>> replies;
        std::vector<std::string> ranges;
    };
    const Case cases[] = {
        {2796202, {FakeSenders::reply(308), FakeSenders::reply(200)}, {"bytes 0-1398100/2796202", "bytes 1398101-2796201/2796202"}},
        {1, {FakeSenders::reply(200)}, {"bytes 0-0/1"}},
        // 418 is 308; a Range without "-" starts again at 0; every byte held sends an empty chunk.
        {10, {FakeSenders::reply(418, {{"Range", "bytes=0-4"}}), FakeSenders::reply(308, {{"Range", "none"}}),
              FakeSenders::reply(308, {{"Range", "bytes=0-9"}}), FakeSenders::reply(500)},
         {"bytes 0-9/10", "bytes 5-9/10", "bytes 0-9/10", "bytes 10-9/10"}},
    };
    for (const auto& c : cases) {
        auto senders = std::make_shared<FakeSenders>([&](const SentRequest&, int index) { return c.replies.at(index); });
        ResumableUploader uploader(senders, senders);
        Outcome outcome;
        uploader.send(kEndpoint, {}, bodyOf(c.size), outcome.callbacks(), false);
        ASSERT_TRUE(waitEnded(outcome));
        std::vector<std::string> ranges;
        for (const auto& request : senders->requests()) ranges.push_back(request.headers.at("Content-Range"));
        EXPECT_EQ(ranges, c.ranges) << c.size;
        // The last case ends on a 500, which is delivered as a response and not as an error.
        EXPECT_EQ(outcome.responses.size(), 1u);
    }
}

TEST(ResumableUploader, ServerAnswersThatWouldLoopForEverFailTheUpload) {
    // The first reply moves an https upload to an http session. The second claims 100000 bytes
    // held of a 10-byte body. The third keeps reporting 5 bytes held, so sending the rest again
    // brings no progress.
    const std::vector<std::shared_ptr<Util::ResponseWrapper>> cases[] = {
        {FakeSenders::reply(308, {{"Location", "http://localhost/upload/session/1"}})},
        {FakeSenders::reply(308, {{"Range", "bytes=0-99999"}})},
        {FakeSenders::reply(308, {{"Range", "bytes=0-4"}}), FakeSenders::reply(308, {{"Range", "bytes=0-4"}}),
         FakeSenders::reply(308, {{"Range", "bytes=0-4"}}), FakeSenders::reply(308, {{"Range", "bytes=0-4"}})},
    };
    for (const auto& replies : cases) {
        auto senders = std::make_shared<FakeSenders>([&](const SentRequest&, int index) {
            // Past the end of the list the last reply repeats, so an uploader that did not give up
            // would keep getting the same answer and break the limit of four requests checked
            // below.
            return replies.at(std::min<std::size_t>(static_cast<std::size_t>(index), replies.size() - 1));
        });
        ResumableUploader uploader(senders, senders);
        Outcome outcome;
        uploader.send(kEndpoint, {}, bodyOf(10), outcome.callbacks(), false);
        ASSERT_TRUE(waitEnded(outcome));
        EXPECT_EQ(outcome.errors, std::vector<ErrorCode>{ErrorCode::INVALID_SERVER_STATE});
        EXPECT_EQ(outcome.states.back(), UploadState::FAILED);
        EXPECT_LE(senders->requests().size(), 4u);
    }
}

TEST(ResumableUploader, ResumingProbesThenContinuesOrRestarts) {
    // A probe answered with 308 and 0-4 continues at byte 5. One answered with 200 makes the whole
    // body go out again from byte 0, to the same session URL. No reply ends the upload.
    struct Case {
        std::shared_ptr<Util::ResponseWrapper> probe;
        std::string firstRange;  // empty: the upload ends at the probe
    } cases[] = {
        {FakeSenders::reply(308, {{"Range", "bytes=0-4"}}), "bytes 5-9/10"},
        {FakeSenders::reply(200), "bytes 0-9/10"},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        auto senders = std::make_shared<FakeSenders>([&](const SentRequest&, int index) {
            // Only the answer to the probe varies; the chunk after it gets 200, which ends the
            // upload.
            return index == 0 ? c.probe : FakeSenders::reply(200);
        });
        ResumableUploader uploader(senders, senders);
        Outcome outcome;
        // The final true makes the upload begin with a probe, and the URL given is the session
        // itself, so nothing is appended to it.
        uploader.send(kSession, {{"X-Chunk-Only", "1"}}, bodyOf(10), outcome.callbacks(), true);
        ASSERT_TRUE(waitEnded(outcome));
        const auto sent = senders->requests();
        EXPECT_EQ(sent[0].url, kSession);
        // The whole map is compared, so X-Chunk-Only turning up in the probe would fail here.
        EXPECT_EQ(sent[0].headers, (Headers{{"Content-Range", "bytes */10"}})) << "a probe carries only its range";
        EXPECT_EQ(sent[0].body, "");
        if (c.firstRange.empty()) {
            EXPECT_EQ(outcome.errors, std::vector<ErrorCode>{ErrorCode::NO_SERVER_RESPONSE});
            // Neither UPLOADING nor FAILED is reported when the probe gets no reply; the error is
            // the only sign of the end.
            EXPECT_TRUE(outcome.states.empty());
        } else {
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_EQ(sent[1].url, kSession);
            EXPECT_EQ(sent[1].headers.at("Content-Range"), c.firstRange);
        }
    }
}

class ResumableUploaderRetries : public ::testing::Test {
protected:
    // Virtual time starts at the present in whole seconds, which a double holds exactly, so the
    // gaps measured later can be compared without a tolerance. The clock is shared by the whole
    // process, hence the return to real time in TearDown().
    void SetUp() override { platform::Clock::useVirtual(platform::Date{static_cast<double>(std::time(nullptr))}); }
    void TearDown() override { platform::Clock::useReal(); }

    // Runs the upload, moving virtual time to the end of each wait.
    void run(ResumableUploader& uploader, Outcome& outcome) {
        uploader.send(kEndpoint, {}, bodyOf(10), outcome.callbacks(), false);
        while (!outcome.ended()) {
            ASSERT_TRUE(platform::RunLoop::main().runUntil(
                [&] { return outcome.ended() || ResumableUploader::earliestWaitDeadline(); }, 10));
            const auto deadline = ResumableUploader::earliestWaitDeadline();
            // No deadline means the upload has ended or the wait is already over; the loop
            // condition decides which.
            if (!deadline) continue;
            platform::Clock::set(platform::Date{*deadline});
            // Holds on until the uploader has left this wait. Without it the next round could read
            // the same deadline again before the uploader had woken.
            ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return ResumableUploader::earliestWaitDeadline() != deadline; }, 10));
        }
    }
};

TEST_F(ResumableUploaderRetries, SixBusyRepliesGiveUpAfterDoublingWaits) {
    auto senders = std::make_shared<FakeSenders>([](const SentRequest& request, int) {
        return request.body.empty() && request.headers.at("Content-Range") == "bytes */*" ? FakeSenders::reply(308, {{"Range", "bytes=0-1"}})
                                                                                        : FakeSenders::reply(503);
    });
    ResumableUploader uploader(senders, senders);
    Outcome outcome;
    run(uploader, outcome);
    EXPECT_EQ(outcome.errors, std::vector<ErrorCode>{ErrorCode::RETRY_LIMIT_REACHED});
    EXPECT_EQ(outcome.states.back(), UploadState::FAILED);
    std::vector<double> probeGaps;
    double last = -1;
    double start = 0;
    for (const auto& request : senders->requests()) {
        if (start == 0) start = request.at;
        if (request.headers.at("Content-Range") != "bytes */*") continue;
        // The first gap counts from the first request, later ones from the previous probe. Virtual
        // time stands still between waits, so a chunk sent right after a probe adds nothing. With
        // the first request at T, the probes come at T+2, T+6, T+14, T+30 and T+62.
        probeGaps.push_back(request.at - (last < 0 ? start : last));
        last = request.at;
    }
    EXPECT_EQ(probeGaps, (std::vector<double>{2, 4, 8, 16, 32}));
}

TEST(ResumableUploaderRange, ReadsTheLastHeldByte) {
    // The result is the byte after the last one held. A missing, dashless or non-numeric end gives
    // 0, and so does a number too large for 64 bits, which is not clamped. A space before the
    // number is skipped, and 5000000000 shows that the value is not cut to 32 bits.
    const std::pair<std::string, std::int64_t> cases[] = {
        {"", 0}, {"bytes=0-1398100", 1398101}, {"nodash", 0}, {"bytes=0- 41", 42}, {"bytes=0-x", 0},
        {"bytes=0-99999999999999999999", 0}, {"bytes=0-5000000000", 5000000001},
    };
    for (const auto& [text, next] : cases) EXPECT_EQ(ResumableUploader::getNextByteIndexFromRangeHeader(text), next) << text;
}

}  // namespace
