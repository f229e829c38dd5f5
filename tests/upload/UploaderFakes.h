/*
 * Replaces both of the uploader's network senders with one object that records requests and
 * answers them from a function the test supplies. Both send() overloads go through record(), which
 * gives each request its index, so replies can be scripted by order. The synchronous one answers
 * on the caller's thread; the asynchronous one returns a handle at once and reports progress, then
 * the response, from a global queue.
 */
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "src/upload/ResumableUpload/ByteArraySlice.h"
#include "src/upload/ResumableUpload/ResponseWrapper.h"
#include "src/upload/ResumableUpload/AsynchronousSender/Handle.h"
#include "src/upload/ResumableUpload/AsynchronousSender/Sender.h"
#include "src/upload/ResumableUpload/SynchronousSender.h"

namespace upload_test {

namespace ru = KestrolanLP::ResumableUpload;

// One request a fake sender saw.
struct SentRequest {
    std::string url;
    ru::Headers headers;
    std::string body;
    double at = 0;  // platform clock
};

// Answers every request through `answer` (nullptr: no reply); chunks are answered on a global
// queue, as a real sender's callback thread would. Records every request.
class FakeSenders : public ru::SynchronousSender, public ru::AsynchronousSender::Sender {
public:
    using Answer = std::function<std::shared_ptr<ru::Util::ResponseWrapper>(const SentRequest&, int index)>;

    explicit FakeSenders(Answer answer) : answer_(std::move(answer)) {}

    static std::shared_ptr<ru::Util::ResponseWrapper> reply(int status, ru::Headers headers = {}) {
        return std::make_shared<ru::Util::ResponseWrapper>(status, std::vector<std::uint8_t>{}, std::move(headers));
    }

    // record() has released the lock before answer_ runs, so an answer function may itself call
    // requests().
    std::shared_ptr<ru::Util::ResponseWrapper> send(const std::string& url, ru::Headers headers,
                                                    std::shared_ptr<ru::Util::ByteArraySlice> body) override {
        auto [request, index] = record(url, std::move(headers), *body);
        return answer_(request, index);
    }

    // The controls do nothing: pausing or cancelling through this handle does not hold back the
    // queued reply.
    struct NoHandle : ru::AsynchronousSender::Handle {
        void pause() override {}
        void resume() override {}
        void cancel() override {}
    };

    std::shared_ptr<ru::AsynchronousSender::Handle> send(const std::string& url, ru::Headers headers,
                                                         std::shared_ptr<ru::Util::ByteArraySlice> body,
                                                         std::function<void(std::shared_ptr<ru::Util::ResponseWrapper>)> onResponse,
                                                         std::function<void(long long, long long, long long)> onProgress) override {
        auto [request, index] = record(url, std::move(headers), *body);
        // The task holds a bare this, so the fake has to live until the answer has run; the
        // request and index are copies.
        platform::dispatch::Queue::global()->async([this, request, index, onResponse, onProgress] {
            // Progress comes once, before the response, with the chunk's full size in all three
            // places. The numbers describe this chunk, not the whole upload.
            onProgress(static_cast<long long>(request.body.size()), static_cast<long long>(request.body.size()),
                       static_cast<long long>(request.body.size()));
            onResponse(answer_(request, index));
        });
        return std::make_shared<NoHandle>();
    }

    // Returns a copy, so a test can go through it while further requests arrive.
    std::vector<SentRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // Copies the slice's own window, from its offset for its length, so the record stays valid
    // after the buffer is gone. A slice without data is recorded as an empty string.
    std::pair<SentRequest, int> record(const std::string& url, ru::Headers headers, const ru::Util::ByteArraySlice& body) {
        SentRequest request{url, std::move(headers),
                            body.data() ? std::string(reinterpret_cast<const char*>(body.data()) + body.offset(),
                                                      static_cast<std::size_t>(body.length()))
                                        : std::string(),
                            platform::Date::now().secondsSince1970};
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        // The index is taken under the same lock as the push, so requests arriving together get
        // different numbers; the first is 0.
        return {request, static_cast<int>(requests_.size()) - 1};
    }

    // Called without the lock and possibly from a queue thread, so an answer function that keeps
    // state has to guard it itself.
    Answer answer_;
    mutable std::mutex mutex_;  // guards requests_
    std::vector<SentRequest> requests_;
};

}  // namespace upload_test
