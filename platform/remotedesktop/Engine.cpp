/*
 * Runs one remote session over TLS on a thread of its own. Callers on other threads only queue
 * encoded messages and wake that thread, which does the connecting, writing, reading and decoding
 * and calls the hooks. The greeting is put at the head of the queue, so it leaves before anything
 * queued earlier. Each round of the loop writes the queue, waits briefly, reads what has arrived
 * and dispatches whole messages. The thread tears the connection down itself before it reports the
 * end, and `stop` joins it unless called from that thread.
 */
#include "platform/remotedesktop/Engine.h"

#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <json/json.h>

#include "platform/remotedesktop/EngineLoader.h"
#include "platform/remotedesktop/Wire.h"

namespace platform::remotedesktop {

namespace {

// Takes the oldest entry of this thread's OpenSSL error queue and clears the rest. SSL_get_error
// looks at the same queue, so leftovers could make a later call seem to have failed.
std::string sslErrorText(const char* what) {
    const unsigned long code = ERR_get_error();
    char text[256] = {};
    if (code) ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return std::string(what) + (code ? std::string(": ") + text : std::string());
}

}  // namespace

// The TLS objects, `host_`, `ended_` and `endReason_` are touched by the session thread alone and
// need no lock. What other threads share with it is atomic or has its own mutex.
class Engine::Impl {
public:
    Impl(SessionParameters parameters, Hooks hooks) : parameters_(std::move(parameters)), hooks_(std::move(hooks)) {
        wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    ~Impl() {
        // The thread must be gone before the descriptor is closed, since it polls and reads it.
        stop();
        if (wakeFd_ >= 0) ::close(wakeFd_);
    }

    void start() {
        std::lock_guard lock(threadMutex_);
        // A thread that ended by itself stays joinable until `stop` collects it, so a start before
        // that does nothing.
        if (thread_.joinable()) return;
        stopping_ = false;
        // Set before the thread exists, so `isRunning` is already true when `start` returns.
        running_ = true;
        thread_ = std::thread([this] { run(); });
    }

    void stop() {
        std::thread thread;
        {
            std::lock_guard lock(threadMutex_);
            stopping_ = true;
            wake();
            // Moved out under the lock and joined outside it: a hook on the session thread may
            // call `stop` too and would otherwise wait for this lock while being waited for. With
            // two callers, one gets the thread and the other returns at once.
            thread = std::move(thread_);
        }
        if (thread.joinable()) {
            // A thread cannot join itself, and destroying a joinable std::thread ends the process,
            // so a stop from a hook detaches.
            if (thread.get_id() == std::this_thread::get_id()) thread.detach();
            else thread.join();
        }
    }

    bool isRunning() const { return running_; }

    void send(MessageType type, Data payload) {
        {
            std::lock_guard lock(outMutex_);
            // Queued before the wake, so the woken thread finds the message. Messages sent before
            // the connection is up wait here and follow the greeting.
            out_.push_back(Wire::encode(type, payload));
        }
        wake();
    }

    std::string lastError() const {
        std::lock_guard lock(errorMutex_);
        return error_;
    }

private:
    void wake() {
        if (wakeFd_ < 0) return;
        // The eventfd adds up its writes, so several wakes before the thread looks become one. It
        // is non-blocking, and a failed write is ignored because the loop looks again after its 50
        // ms wait anyway.
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
    }

    void setError(const std::string& text) {
        std::lock_guard lock(errorMutex_);
        error_ = text;
    }

    int connectSocket() {
        // Splits at the last colon: "desk:443" gives host "desk" and port "443". The host is kept
        // for the certificate check in `handshake`.
        const auto colon = parameters_.address.rfind(':');
        if (colon == std::string::npos) throw std::runtime_error("no port in the session address");
        host_ = parameters_.address.substr(0, colon);
        const std::string port = parameters_.address.substr(colon + 1);
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host_.c_str(), port.c_str(), &hints, &found) != 0 || !found)
            throw std::runtime_error("cannot resolve " + host_);
        int fd = -1;
        // Tries the resolved addresses in order and keeps the first that connects. Resetting `fd`
        // after a failure makes -1 mean that none did.
        for (addrinfo* at = found; at; at = at->ai_next) {
            fd = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
            if (fd < 0) continue;
            if (::connect(fd, at->ai_addr, at->ai_addrlen) == 0) break;
            ::close(fd);
            fd = -1;
        }
        ::freeaddrinfo(found);
        if (fd < 0) throw std::runtime_error("cannot connect to the session host");
        return fd;
    }

    void handshake(int fd) {
        // Both objects are stored in members at once, so `run` frees them even when a later step
        // throws.
        ctx_ = SSL_CTX_new(TLS_client_method());
        if (!ctx_) throw std::runtime_error(sslErrorText("TLS context"));
        SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
        SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
        const bool trusted = parameters_.caFile.empty() ? SSL_CTX_set_default_verify_paths(ctx_) == 1
                                                        : SSL_CTX_load_verify_locations(ctx_, parameters_.caFile.c_str(), nullptr) == 1;
        if (!trusted) throw std::runtime_error(sslErrorText("TLS trust"));
        ssl_ = SSL_new(ctx_);
        SSL_set_fd(ssl_, fd);
        // The first call names the host to the server, the second makes verification require that
        // name in the certificate; a valid chain for another host fails the handshake.
        SSL_set_tlsext_host_name(ssl_, host_.c_str());
        X509_VERIFY_PARAM_set1_host(SSL_get0_param(ssl_), host_.c_str(), 0);
        if (SSL_connect(ssl_) != 1) throw std::runtime_error(sslErrorText("TLS handshake with the session host"));
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }

    // Connects, shakes hands and queues the greeting ahead of everything else; throws with the
    // reason when it cannot.
    void connectAndGreet(int& fd) {
        // Stored in the caller's variable before the handshake, so `run` closes the socket if the
        // handshake throws.
        fd = connectSocket();
        handshake(fd);
        Json::Value hello;
        hello["ticket"] = parameters_.ticket;
        hello["width"] = parameters_.width;
        hello["height"] = parameters_.height;
        hello["client"] = parameters_.clientName;
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        const std::string text = Json::writeString(builder, hello);
        std::lock_guard lock(outMutex_);
        out_.push_front(Wire::encode(MessageType::Hello, Data(text.begin(), text.end())));
    }

    // Writes everything queued; false when the connection failed.
    bool flush(int fd) {
        std::deque<Data> pending;
        {
            std::lock_guard lock(outMutex_);
            // Takes the whole queue at once, so `send` never waits for the network.
            pending.swap(out_);
        }
        for (const auto& bytes : pending) {
            std::size_t at = 0;
            while (at < bytes.size()) {
                const int n = SSL_write(ssl_, bytes.data() + at, static_cast<int>(bytes.size() - at));
                if (n > 0) {
                    at += static_cast<std::size_t>(n);
                    continue;
                }
                // `at` has not moved, so the retry passes the same pointer and length, as OpenSSL
                // requires after a write that could not finish. A TLS write may also have to wait
                // for input.
                const int reason = SSL_get_error(ssl_, n);
                if (reason != SSL_ERROR_WANT_WRITE && reason != SSL_ERROR_WANT_READ) return false;
                pollfd p{fd, static_cast<short>(reason == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN), 0};
                ::poll(&p, 1, 1000);
                // The wait above does not watch the wake descriptor, so a stop is noticed within
                // about a second. The rest of the batch is dropped, and true is returned because a
                // stop is no connection failure.
                if (stopping_) return true;
            }
        }
        return true;
    }

    // Runs on the session thread, and so do the hooks it calls. A payload too short for its fixed
    // fields is dropped without an error.
    void dispatch(const Message& message) {
        const auto& p = message.payload;
        switch (message.type) {
        case MessageType::Frame:
            // Two 16-bit fields come first and the frame's data follows; a payload of exactly 4
            // bytes holds no data and is skipped.
            if (p.size() > 4 && hooks_.frame) hooks_.frame(Data(p.begin() + 4, p.end()), Wire::getU16(p, 0), Wire::getU16(p, 2));
            break;
        case MessageType::Resize:
            if (p.size() >= 4 && hooks_.displayChanged) hooks_.displayChanged(Wire::getU16(p, 0), Wire::getU16(p, 2));
            break;
        case MessageType::Channel:
            if (auto split = Wire::splitChannel(p); split && hooks_.channelData) hooks_.channelData(split->first, split->second);
            break;
        case MessageType::Process:
            if (hooks_.processNotice) hooks_.processNotice(std::string(p.begin(), p.end()));
            break;
        case MessageType::Status:
            if (hooks_.status) hooks_.status(std::string(p.begin(), p.end()));
            break;
        case MessageType::End:
            // Only noted here; the loop in `run` then stops dispatching and leaves.
            endReason_ = std::string(p.begin(), p.end());
            ended_ = true;
            break;
        default:
            break;
        }
    }

    void run() {
        // A host that hangs up costs a failed write, not the process: the signal a write to a
        // closed socket raises stays blocked on this thread, which does every write of the session.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        std::optional<std::string> error;
        int fd = -1;
        const bool loads = hooks_.load.start && hooks_.load.connect && hooks_.load.finish;
        EngineLoader loader(parameters_.width, parameters_.height, [this, &fd] { connectAndGreet(fd); },
                            EngineLoader::ApplicationCallbacks{hooks_.load.hostErrorDialog});
        EngineLoader::Current current(&loader);
        try {
            if (loads) {
                hooks_.load.start();
                const int status = hooks_.load.connect();
                // Called for a failed status as well, before the failure is thrown.
                hooks_.load.finish(status);
                if (status != EngineLoader::kStatusSuccess) {
                    const std::string why = loader.lastError();
                    throw std::runtime_error(why.empty() ? "the session could not connect (status " + std::to_string(status) + ")" : why);
                }
            } else {
                connectAndGreet(fd);
            }
            if (hooks_.connected) hooks_.connected();
            // Lives across rounds, so a message cut off by the end of one read is completed by the
            // next.
            Data buffer;
            std::uint8_t chunk[16384];
            bool closed = false;
            std::optional<std::string> readFailure;
            while (!stopping_ && !ended_) {
                if (!flush(fd)) throw std::runtime_error("the connection to the session host was lost");
                pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
                // Bytes OpenSSL has already decrypted no longer make the socket readable, so
                // waiting then could delay them. Otherwise 50 ms is the longest wait, which also
                // paces the `poll` hook. If the eventfd could not be made, poll skips its negative
                // descriptor.
                if (SSL_pending(ssl_) == 0) ::poll(fds, 2, 50);
                if (fds[1].revents & POLLIN) {
                    std::uint64_t count = 0;
                    [[maybe_unused]] const auto drained = ::read(wakeFd_, &count, sizeof count);
                }
                if (stopping_) break;
                // Reads until OpenSSL has nothing more to give, so the messages are taken from all
                // that has arrived.
                for (;;) {
                    const int n = SSL_read(ssl_, chunk, sizeof chunk);
                    if (n > 0) {
                        buffer.insert(buffer.end(), chunk, chunk + n);
                        continue;
                    }
                    const int reason = SSL_get_error(ssl_, n);
                    if (reason == SSL_ERROR_WANT_READ || reason == SSL_ERROR_WANT_WRITE) break;
                    // The first case is an orderly TLS close, the second a stream that ended
                    // without one.
                    if (reason == SSL_ERROR_ZERO_RETURN || (reason == SSL_ERROR_SYSCALL && n == 0)) {
                        closed = true;
                        break;
                    }
                    readFailure = sslErrorText("reading from the session host");
                    break;
                }
                while (auto message = Wire::take(buffer)) {
                    dispatch(*message);
                    if (ended_) break;
                }
                // The host's last words (its end of the session) may arrive just before the
                // connection fails: what was read is handled before the failure counts.
                if (readFailure && !ended_) throw std::runtime_error(*readFailure);
                if (readFailure) break;
                // What came before the close was handled first: a host that said why it ended
                // has ended the session, one that only hung up has lost it.
                if (closed && !ended_) throw std::runtime_error("the session host closed the connection");
                if (closed) break;
                if (hooks_.poll) hooks_.poll();
            }
            // A reason given by the host is reported as the error; an end with an empty payload
            // counts as a normal end.
            if (ended_ && !endReason_.empty()) error = endReason_;
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        // Stored before `running_` falls and before the `ended` hook, so whoever learns of the end
        // can already read `lastError`.
        if (error) setError(*error);
        // The application's shut-down of a session that loaded (one that did not connect was shut
        // down by its finish).
        if (loads && hooks_.load.shutdown && !loader.wasShutDown()) hooks_.load.shutdown();
        if (ssl_) {
            // Sends the close alert while the socket is still open, without waiting for the host's
            // answer.
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
            ssl_ = nullptr;
        }
        if (ctx_) SSL_CTX_free(ctx_);
        ctx_ = nullptr;
        if (fd >= 0) ::close(fd);
        running_ = false;
        // A session stopped by its owner tells nobody; one the host or the network ended does.
        if (!stopping_ && hooks_.ended) hooks_.ended(error);
    }

    SessionParameters parameters_;
    Hooks hooks_;
    std::string host_;
    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> running_{false};
    bool ended_ = false;
    std::string endReason_;
    std::mutex threadMutex_;  // guards thread_
    std::thread thread_;
    std::mutex outMutex_;  // guards out_
    std::deque<Data> out_;
    mutable std::mutex errorMutex_;  // guards error_
    std::string error_;
};

std::shared_ptr<Engine> Engine::create(SessionParameters parameters, Hooks hooks) {
    return std::shared_ptr<Engine>(new Engine(std::move(parameters), std::move(hooks)));
}

Engine::Engine(SessionParameters parameters, Hooks hooks) : impl_(std::make_unique<Impl>(std::move(parameters), std::move(hooks))) {}
Engine::~Engine() = default;
void Engine::start() { impl_->start(); }
void Engine::stop() { impl_->stop(); }
bool Engine::isRunning() const { return impl_->isRunning(); }
std::string Engine::lastError() const { return impl_->lastError(); }

void Engine::sendKey(std::uint16_t keyCode, std::uint16_t modifiers, bool down) {
    impl_->send(MessageType::Key, Wire::key(keyCode, modifiers, down));
}

void Engine::sendKeyItem(std::uint16_t character, std::int32_t virtualKey, std::uint32_t modifiers, std::uint16_t modifierChar,
                         std::uint16_t modifierChar2) {
    impl_->send(MessageType::KeyItem, Wire::keyItem(character, virtualKey, modifiers, modifierChar, modifierChar2));
}

void Engine::sendMouse(int x, int y, std::uint8_t buttons, int wheel) {
    // Clamps instead of letting the cast wrap: 40000 becomes 32767, not -25536.
    const auto clamp16 = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
    impl_->send(MessageType::Mouse, Wire::mouse(clamp16(x), clamp16(y), buttons, static_cast<std::int8_t>(std::clamp(wheel, -128, 127))));
}

void Engine::sendResize(int width, int height) {
    // Held to the unsigned 16-bit range: -5 becomes 0, and 70000 becomes 65535 rather than 4464.
    impl_->send(MessageType::Resize, Wire::size(static_cast<std::uint16_t>(std::clamp(width, 0, 65535)),
                                                static_cast<std::uint16_t>(std::clamp(height, 0, 65535))));
}

void Engine::sendChannel(const std::string& channel, const Data& packet) { impl_->send(MessageType::Channel, Wire::channel(channel, packet)); }

void Engine::restoreAndSetFocus(std::uint32_t hostWindowId) {
    Data payload;
    // Lowest byte first: 0x01020304 goes out as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) payload.push_back(static_cast<std::uint8_t>(hostWindowId >> shift));
    impl_->send(MessageType::Focus, payload);
}

// Only queues the request; a `stop` right after it can end the loop before it is written.
void Engine::logout() { impl_->send(MessageType::Logout, Data()); }

}  // namespace platform::remotedesktop
