#include "src/transport/TarvoTransport/TarvoConnection.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"
#include "platform/network/Reachability.h"
#include "platform/network/SocketStream.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoConnectionCertificateValidator.h"
#include "src/transport/TarvoTransport/TarvoConnectionDelegate.h"
#include "src/transport/TarvoTransport/TarvoReadBuffer.h"
#include "src/transport/TarvoTransport/TarvoTimeTracker.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

namespace {

// One read takes at most this much; a large frame is read over several.
constexpr std::size_t kTarvoConnectionReadChunk = 4096;
// Bytes read for one "bytes available" event at most; what is left is read on the next turn.
constexpr std::size_t kTarvoConnectionReadPerEvent = 1 << 20;
constexpr double kTarvoConnectionTickSeconds = 1.0;
// The largest payload a caller's thread signs and writes itself: a larger frame is signed and
// encrypted on the connection's thread, so that no caller (the main thread among them) spends
// long on it.
constexpr std::size_t kTarvoConnectionCallerWriteLimit = 65536;
// The connection's thread writes the frames queued behind one another as one buffer of up to this
// many bytes (a frame larger than that goes alone): one TLS write and one segment train for a
// burst, so that the peer reads the burst in one go instead of waking for every frame.
constexpr std::size_t kTarvoConnectionWriteBatch = 65536;

// Frames the gateway answers with a response: requests of type 0 / 151.
bool tarvoConnectionExpectsResponse(const TarvoTransaction& transaction) {
    return transaction.type == TarvoTransaction::TypeRequest &&
           transaction.requestType == TarvoTransaction::kRequestTypeRequest;
}

// The life of one connection thread, shared by the thread and the connection, so that the thread
// can finish on its own even when the connection is destroyed from one of its callbacks.
struct TarvoConnectionThread {
    std::thread thread;
    std::thread::id id;
    std::atomic<bool> stopping{false};

    std::mutex lifeMutex;  // guards the fields below
    std::condition_variable lifeChanged;
    std::shared_ptr<platform::RunLoop> loop;
    bool ready = false;
    bool finished = false;
    // Set by a connection destroyed on another thread: what the thread still has to close on
    // its way out (it can no longer reach the connection itself).
    std::function<void()> orphanCleanup;
    // Set by a connection destroyed on this thread: nothing is left for the thread to clean up,
    // except `leftover`, released once the loop has ended.
    bool orphaned = false;
    std::shared_ptr<void> leftover;

    std::shared_ptr<platform::RunLoop> runLoop() {
        std::lock_guard lock(lifeMutex);
        return loop;
    }
    void waitUntilFinished() {
        std::unique_lock lock(lifeMutex);
        lifeChanged.wait(lock, [&] { return finished; });
    }
};

// A strong reference taken on the connection's thread. Were it the last one, the connection would
// be destroyed on its own thread, which cannot wait for itself to end: the last reference is let
// go on a global queue instead.
class TarvoConnectionPin {
public:
    explicit TarvoConnectionPin(const std::weak_ptr<TarvoConnection>& weak) : connection_(weak.lock()) {}
    ~TarvoConnectionPin() {
        if (connection_ && connection_.use_count() == 1)
            platform::dispatch::Queue::global()->async([last = std::move(connection_)] {});
    }
    TarvoConnectionPin(const TarvoConnectionPin&) = delete;
    TarvoConnectionPin& operator=(const TarvoConnectionPin&) = delete;
    explicit operator bool() const { return connection_ != nullptr; }
    TarvoConnection& operator*() const { return *connection_; }
    TarvoConnection* operator->() const { return connection_.get(); }

private:
    std::shared_ptr<TarvoConnection> connection_;
};

std::time_t tarvoConnectionNow() {
    return static_cast<std::time_t>(platform::Date::now().secondsSince1970);
}

// Whether the socket's local address is the IPv4 address of the interface "en0" (the Wi-Fi
// interface of the devices this guess was made for). Any failure answers false.
bool tarvoConnectionLocalAddressIsWifi(int fd) {
    if (fd < 0) return false;
    sockaddr_storage local{};
    socklen_t length = sizeof(local);
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) return false;
    if (local.ss_family != AF_INET) return false;
    const in_addr localAddress = reinterpret_cast<const sockaddr_in*>(&local)->sin_addr;

    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return false;
    bool wifi = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        if (entry->ifa_name == nullptr || std::strcmp(entry->ifa_name, "en0") != 0) continue;
        const in_addr address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        if (address.s_addr == localAddress.s_addr) {
            wifi = true;
            break;
        }
    }
    ::freeifaddrs(interfaces);
    return wifi;
}

// What a stream error means to a person: a refused certificate (a different peer, perhaps one in
// the middle) reads differently from a peer that spoke no TLS and from a network that is down.
std::string tarvoConnectionFailureReason(const std::optional<platform::Error>& underlying, bool opening) {
    if (underlying && underlying->domain == platform::SocketStream::kErrorDomain) {
        if (underlying->code == platform::SocketStream::kCertificateError)
            return "gateway certificate refused (" + underlying->localizedDescription() + ")";
        if (underlying->code == platform::SocketStream::kTlsError && opening)
            return "the gateway did not complete a TLS handshake";
    }
    if (!underlying) return "the gateway cannot be reached";
    return "the gateway cannot be reached (" + underlying->localizedDescription() + ")";
}

}  // namespace

struct TarvoConnection::Passkey {};

class TarvoConnection::Impl {
public:
    using TransactionPtr = std::shared_ptr<TarvoTransaction>;

    Impl(std::string deviceId, std::string hostname, int port)
        : deviceId(std::move(deviceId)),
          reachability(platform::Reachability::forHost(hostname)),
          hostname(std::move(hostname)),
          port(port) {}

    // Set once.
    const std::string deviceId;
    const std::shared_ptr<platform::Reachability> reachability;
    platform::ObserverToken reachabilityObservation;

    mutable std::mutex connectionMutex;  // guards the fields down to lastReadTime
    TarvoConnectionState state = TarvoConnectionState::DISCONNECTED;
    std::int32_t messageId = 0;
    std::shared_ptr<TarvoConnectionThread> thread;
    std::deque<TransactionPtr> queuedRequests;
    // The queued frames that callers on other threads queued: a write of the queue takes such
    // frames together behind its first one. Frames queued on the connection's own thread (inside
    // one of its events) and heartbeats go out one write each, as the queue orders them.
    std::unordered_set<const TarvoTransaction*> queuedByCallers;
    // How many frames at the head of queuedRequests are in the write buffer (being written, or
    // written and not yet told).
    std::size_t queueFramesStarted = 0;
    // A write pass is queued on the connection's thread and has not begun: frames queued
    // meanwhile go out with it, without a pass (and a wake-up of the thread) each.
    bool writePassQueued = false;
    std::optional<std::string> signWithSecret;
    bool isProbablyWifi = false;
    std::string hostname;
    int port = 0;
    bool useSsl = false;
    std::weak_ptr<TarvoConnectionDelegate> delegate;

    std::atomic<std::time_t> lastReadTime{0};

    // The writing side: a caller's thread writes a frame itself when the socket is free and
    // nothing is queued (enqueue), else the connection's thread does. Guards writeBuffer,
    // writeBufferWritten and writeBufferFrames, and every change of `stream` (made on the
    // connection's thread only, which reads it without this lock). Taken before connectionMutex.
    std::mutex writeMutex;
    // Frames written by a caller whose sending is not yet told: the connection is not quiet.
    std::atomic<int> callerSendsUnderWay{0};
    // Requests written (or in the write buffer) whose response has not come yet, as far as the
    // count of responses read tells; reset when the connection drops and when a whole tick passed
    // without a response read (a request the gateway does not answer, or answers late). While it is above 0 a caller does not write its frame itself but queues
    // it for the connection's thread: requests sent while others are in flight go out together,
    // as one write of the queue, instead of one TLS write (and one wake-up of the peer) each; a
    // request on an idle line is still written at once by its caller.
    std::atomic<int> requestsAwaitingResponse{0};
    std::uint64_t responsesRead = 0;  // the connection thread's own, as is the next
    std::uint64_t responsesReadAtLastTick = 0;

    // The connection thread's own (stream: see writeMutex).
    std::shared_ptr<platform::SocketStream> stream;
    TarvoReadBuffer readBuffer;
    // The size of `readBuffer` after the connection thread last read or cut frames from it, for
    // other threads to see.
    std::atomic<std::size_t> unfinishedFrameBytes{0};
    // Stream events handled: moves while the connection is at work.
    std::atomic<std::uint64_t> eventsHandled{0};
    platform::Data writeBuffer;
    std::size_t writeBufferWritten = 0;
    // The frames of writeBuffer, each with the offset at which it ends, in order; none while the
    // announcement is being written. writeBufferFramesTold of them were written whole and handed on.
    std::vector<std::pair<TransactionPtr, std::size_t>> writeBufferFrames;
    std::size_t writeBufferFramesTold = 0;
    void clearWriteBuffer() {
        writeBuffer.clear();
        writeBufferWritten = 0;
        writeBufferFrames.clear();
        writeBufferFramesTold = 0;
    }
    void noteRequestWritten(const TarvoTransaction& transaction) {
        if (tarvoConnectionExpectsResponse(transaction)) ++requestsAwaitingResponse;
    }
    void noteResponseRead() {
        ++responsesRead;
        int awaiting = requestsAwaitingResponse.load();
        while (awaiting > 0 && !requestsAwaitingResponse.compare_exchange_weak(awaiting, awaiting - 1)) {
        }
    }
    std::shared_ptr<platform::Timer> timer;
    TarvoTimeTracker timeTrackerReadIn;
    TarvoTimeTracker timeTrackerInflate;
    TarvoTimeTracker timeTrackerVerify;

    // Calls `call` on the delegate when there is one, with no lock held.
    template <typename Call>
    void tellDelegate(Call call) {
        std::shared_ptr<TarvoConnectionDelegate> target;
        {
            std::lock_guard lock(connectionMutex);
            target = delegate.lock();
        }
        if (target) call(*target);
    }

    void setState(TarvoConnectionState newState) {
        std::lock_guard lock(connectionMutex);
        state = newState;
    }

    // Queues `work` on the connection's thread; false when no thread runs.
    bool performOnThread(TarvoConnection& self, std::function<void(TarvoConnection&)> work) {
        std::shared_ptr<TarvoConnectionThread> control;
        {
            std::lock_guard lock(connectionMutex);
            control = thread;
        }
        if (!control || control->stopping.load()) return false;
        const auto loop = control->runLoop();
        if (!loop) return false;
        loop->perform([weak = self.weak_from_this(), work = std::move(work)] {
            if (const TarvoConnectionPin strong(weak); strong) work(*strong);
        });
        return true;
    }

    static void threadMain(std::weak_ptr<TarvoConnection> weak, std::shared_ptr<TarvoConnectionThread> control);
    void threadDidStart(TarvoConnection& self);
    void threadWillEnd(TarvoConnection& self);
    // What a connection destroyed while its thread could not reach it leaves behind.
    void releaseWithoutDelegate();

    void timerRang(TarvoConnection& self);
    void handleOpen(TarvoConnection& self);
    void handleStreamEvent(TarvoConnection& self, platform::SocketStream::Side side, platform::SocketStream::Event event);
    void handleBytesAvailable(TarvoConnection& self);
    void handleSpaceAvailable(TarvoConnection& self);
    void reportStreamError(TarvoConnection& self, const char* side);
    bool peerCertificatesAreAccepted();
    void handleRead(TarvoConnection& self);
    void handleWrite(TarvoConnection& self);
    // With writeMutex held: writes what the socket takes; the frame it completed (popped off the
    // queue) in `sent`. False when there is nothing more to write for now.
    bool writeQueued(TransactionPtr& sent);
    // From enqueue on a thread other than the connection's: writes `transaction` at once when
    // nothing is queued or being written and the socket has room. True when it took the frame
    // (written whole, or begun, the rest then left to the connection's thread).
    bool writeFromCaller(TarvoConnection& self, const TransactionPtr& transaction);
    void handleDisconnect(TarvoConnection& self);
    void handleReachabilityChange(TarvoConnection& self);
    // On the connection's thread: nothing under way (see isQuiet()).
    bool quietNow();
};

// ---------------------------------------------------------------------------------------------
// Creation, thread life.

std::shared_ptr<TarvoConnection> TarvoConnection::create(std::string deviceId, std::string hostname, int port) {
    auto connection = std::make_shared<TarvoConnection>(Passkey{}, std::move(deviceId), std::move(hostname), port);
    // Changes are posted on the main thread; the connection hears them on its own.
    std::weak_ptr<TarvoConnection> weak = connection;
    connection->impl_->reachabilityObservation = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Reachability::kChangedNotification,
        [weak](const platform::Notification&) {
            if (const auto self = weak.lock())
                self->impl_->performOnThread(*self, [](TarvoConnection& c) { c.impl_->handleReachabilityChange(c); });
        },
        connection->impl_->reachability);
    return connection;
}

TarvoConnection::TarvoConnection(const Passkey&, std::string deviceId, std::string hostname, int port)
    : impl_(std::make_unique<Impl>(std::move(deviceId), std::move(hostname), port)) {}

TarvoConnection::~TarvoConnection() {
    impl_->reachabilityObservation.reset();
    std::shared_ptr<TarvoConnectionThread> control;
    {
        std::lock_guard lock(impl_->connectionMutex);
        control = impl_->thread;
    }
    const bool onOwnThread = control && control->id == std::this_thread::get_id();
    if (control) {
        {
            std::lock_guard lock(control->lifeMutex);
            if (onOwnThread)
                control->orphaned = true;
            else
                control->orphanCleanup = [this] { impl_->releaseWithoutDelegate(); };
        }
        control->lifeChanged.notify_all();
    }
    stop();
    if (onOwnThread) {
        // The thread ends by itself once the callback under way returns to its loop. The stream
        // may be the one delivering that callback: it is closed now and released after the loop.
        if (control->thread.joinable()) control->thread.detach();
        std::shared_ptr<platform::SocketStream> closing;
        {
            std::lock_guard writing(impl_->writeMutex);
            closing = std::move(impl_->stream);
            impl_->stream.reset();
        }
        if (closing) {
            closing->close();
            std::lock_guard lock(control->lifeMutex);
            control->leftover = std::move(closing);
        }
    }
    impl_->releaseWithoutDelegate();
}

void TarvoConnection::Impl::threadMain(std::weak_ptr<TarvoConnection> weak,
                                       std::shared_ptr<TarvoConnectionThread> control) {
    const platform::Thread::Running running;
    platform::Thread::setName("TarvoConnection");
    platform::RunLoop& loop = platform::RunLoop::current();
    {
        std::lock_guard lock(control->lifeMutex);
        control->loop = loop.shared_from_this();
        control->ready = true;
    }
    control->lifeChanged.notify_all();

    if (const TarvoConnectionPin self(weak); self) self->impl_->threadDidStart(*self);
    // Sleeps in the loop until there is work (the stream, a perform, the one-second tick) or stop()
    // stops the loop; a stop asked before the loop runs ends its first run at once.
    while (!control->stopping.load()) loop.run();
    if (const TarvoConnectionPin self(weak); self) {
        self->impl_->threadWillEnd(*self);
    } else {
        // The connection is being destroyed: its destructor says what is left to do here.
        std::function<void()> cleanup;
        {
            std::unique_lock lock(control->lifeMutex);
            control->lifeChanged.wait(lock, [&] { return control->orphanCleanup || control->orphaned; });
            cleanup = std::move(control->orphanCleanup);
        }
        if (cleanup) cleanup();
    }

    std::shared_ptr<void> leftover;
    {
        std::lock_guard lock(control->lifeMutex);
        leftover = std::move(control->leftover);
    }
    leftover.reset();  // while this thread's loop still exists
    {
        std::lock_guard lock(control->lifeMutex);
        control->loop.reset();
        control->finished = true;
    }
    control->lifeChanged.notify_all();
}

void TarvoConnection::start() {
    std::shared_ptr<TarvoConnectionThread> previous;
    {
        std::lock_guard lock(impl_->connectionMutex);
        previous = impl_->thread;
        if (previous && !previous->stopping.load()) return;
    }
    // A thread asked to stop from its own callbacks has to be gone before a new one starts.
    if (previous) {
        if (previous->id == std::this_thread::get_id()) {
            KXLOG_WARN(KXConsoleCategory::TRANSPORT, "Connection thread cannot restart itself while stopping");
            return;
        }
        stop();
    }

    auto control = std::make_shared<TarvoConnectionThread>();
    {
        std::lock_guard lock(impl_->connectionMutex);
        if (impl_->thread) return;  // another caller started one meanwhile
        impl_->thread = control;
        control->thread = std::thread(&Impl::threadMain, weak_from_this(), control);
        control->id = control->thread.get_id();
    }
    std::unique_lock lock(control->lifeMutex);
    control->lifeChanged.wait(lock, [&] { return control->ready; });
}

void TarvoConnection::stop() {
    std::shared_ptr<TarvoConnectionThread> control;
    {
        std::lock_guard lock(impl_->connectionMutex);
        control = impl_->thread;
        if (!control) return;
        control->stopping.store(true);
    }
    if (const auto loop = control->runLoop()) loop->stop();
    // On the connection's own thread: the loop ends when the current callback returns to it.
    if (control->id == std::this_thread::get_id()) return;

    control->waitUntilFinished();
    std::thread finishedThread;
    {
        std::lock_guard lock(impl_->connectionMutex);
        if (impl_->thread == control) {
            finishedThread = std::move(control->thread);
            impl_->thread.reset();
        }
    }
    if (finishedThread.joinable()) finishedThread.join();
}

bool TarvoConnection::isRunning() const {
    std::lock_guard lock(impl_->connectionMutex);
    return impl_->thread && !impl_->thread->stopping.load();
}

bool TarvoConnection::isStopping() const {
    std::lock_guard lock(impl_->connectionMutex);
    return impl_->thread && impl_->thread->stopping.load();
}

bool TarvoConnection::isOnItsThread() const {
    std::lock_guard lock(impl_->connectionMutex);
    return impl_->thread && impl_->thread->id == std::this_thread::get_id();
}

void TarvoConnection::Impl::threadDidStart(TarvoConnection& self) {
    timer = platform::RunLoop::current().scheduleTimer(
        kTarvoConnectionTickSeconds, true, [weak = self.weak_from_this()](platform::Timer&) {
            if (const TarvoConnectionPin strong(weak); strong) strong->impl_->timerRang(*strong);
        });
    reachability->start();
}

void TarvoConnection::Impl::threadWillEnd(TarvoConnection& self) {
    // Streams scheduled on this thread's loop would never be served again.
    handleDisconnect(self);
    reachability->stop();
    if (timer) {
        timer->invalidate();
        timer.reset();
    }
}

void TarvoConnection::Impl::releaseWithoutDelegate() {
    reachability->stop();
    if (timer) {
        timer->invalidate();
        timer.reset();
    }
    std::shared_ptr<platform::SocketStream> closing;
    {
        std::lock_guard writing(writeMutex);
        closing = std::move(stream);
        stream.reset();
    }
    if (closing) closing->close();
}

// ---------------------------------------------------------------------------------------------
// Public operations.

void TarvoConnection::connect() {
    if (!isDisconnected()) return;
    if (!impl_->performOnThread(*this, [](TarvoConnection& c) { c.impl_->handleOpen(c); }))
        KXLOG_INFO(KXConsoleCategory::TRANSPORT, "Connect asked while the connection thread is not running");
}

void TarvoConnection::disconnect() {
    if (isDisconnected()) return;
    impl_->performOnThread(*this, [](TarvoConnection& c) { c.impl_->handleDisconnect(c); });
}

void TarvoConnection::enqueue(std::shared_ptr<TarvoTransaction> transaction) {
    if (!transaction) return;
    // Written from the calling thread when the socket is free and no request awaits its response:
    // the hand-off to the connection's thread (a wake-up of it and a sleep after) is most of a
    // request's cost on a quiet line. While requests are in flight a caller's frame queues, and
    // the connection's thread writes what gathered in one go. On the connection's own thread the
    // frame queues as before (frames queued inside one of its events go out after it, heartbeats
    // ahead of them), and so does a large frame.
    std::shared_ptr<TarvoConnectionThread> control;
    {
        std::lock_guard lock(impl_->connectionMutex);
        control = impl_->thread;
    }
    if (control && control->id != std::this_thread::get_id() &&
        transaction->data.size() <= kTarvoConnectionCallerWriteLimit && impl_->requestsAwaitingResponse.load() == 0 &&
        impl_->writeFromCaller(*this, transaction))
        return;
    bool queued = false;
    bool passDue = false;
    {
        std::lock_guard lock(impl_->connectionMutex);
        if (impl_->state == TarvoConnectionState::CONNECTED || impl_->state == TarvoConnectionState::AUTHENTICATED) {
            auto& queue = impl_->queuedRequests;
            if (transaction->isHeartbeat()) {
                // Ahead of every frame not yet begun; the one being written keeps the head.
                const auto position = queue.begin() + static_cast<std::ptrdiff_t>(std::min(impl_->queueFramesStarted, queue.size()));
                queue.insert(position, transaction);
            } else {
                queue.push_back(transaction);
                if (control && control->id != std::this_thread::get_id()) impl_->queuedByCallers.insert(transaction.get());
            }
            queued = true;
            passDue = !impl_->writePassQueued;
            impl_->writePassQueued = true;
        }
    }
    if (!queued) {
        impl_->tellDelegate([&](TarvoConnectionDelegate& d) {
            d.tarvoConnectionDidFailSending(*this, transaction, kSendFailedNotConnected);
        });
        return;
    }
    if (!passDue) return;
    const bool onThread = impl_->performOnThread(*this, [](TarvoConnection& c) {
        {
            std::lock_guard lock(c.impl_->connectionMutex);
            c.impl_->writePassQueued = false;
        }
        c.impl_->handleWrite(c);
    });
    if (!onThread) {
        std::lock_guard lock(impl_->connectionMutex);
        impl_->writePassQueued = false;
    }
}

TarvoConnectionState TarvoConnection::state() const {
    std::lock_guard lock(impl_->connectionMutex);
    return impl_->state;
}

bool TarvoConnection::isConnected() const {
    const auto current = state();
    return current == TarvoConnectionState::CONNECTED || current == TarvoConnectionState::AUTHENTICATED;
}

bool TarvoConnection::isDisconnected() const { return state() == TarvoConnectionState::DISCONNECTED; }

bool TarvoConnection::isAuthenticated() const { return state() == TarvoConnectionState::AUTHENTICATED; }

void TarvoConnection::setAuthenticated() {
    TarvoConnectionState now;
    {
        std::lock_guard lock(impl_->connectionMutex);
        if (impl_->state == TarvoConnectionState::CONNECTED) impl_->state = TarvoConnectionState::AUTHENTICATED;
        now = impl_->state;
    }
    impl_->tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionDidChangeState(*this, now); });
}

bool TarvoConnection::isProbablyWifi() const {
    std::lock_guard lock(impl_->connectionMutex);
    return impl_->isProbablyWifi;
}

std::time_t TarvoConnection::lastReadTime() const { return impl_->lastReadTime.load(); }

std::size_t TarvoConnection::unfinishedFrameBytes() const { return impl_->unfinishedFrameBytes.load(); }

bool TarvoConnection::isQuiet(std::uint64_t* activity, double timeoutSeconds) {
    struct Answer {
        std::mutex mutex;  // guards quiet
        std::condition_variable given;
        std::optional<bool> quiet;
        void give(bool value) {
            {
                std::lock_guard lock(mutex);
                if (!quiet) quiet = value;
            }
            given.notify_all();
        }
    };
    // A question the thread drops unasked (its loop ended) is answered as it goes.
    struct Question {
        std::shared_ptr<Answer> answer;
        ~Question() {
            if (answer) answer->give(true);
        }
    };
    const auto answer = std::make_shared<Answer>();
    const auto question = std::make_shared<Question>();
    question->answer = answer;
    bool quiet = true;
    if (impl_->performOnThread(*this, [question](TarvoConnection& c) { question->answer->give(c.impl_->quietNow()); })) {
        std::unique_lock lock(answer->mutex);
        answer->given.wait_for(lock, std::chrono::duration<double>(std::max(timeoutSeconds, 0.0)),
                               [&] { return answer->quiet.has_value(); });
        quiet = answer->quiet.value_or(false);
    }
    if (activity) *activity = impl_->eventsHandled.load();
    return quiet;
}

bool TarvoConnection::Impl::quietNow() {
    {
        std::lock_guard lock(connectionMutex);
        if (state == TarvoConnectionState::CONNECTING || state == TarvoConnectionState::READYTOANNOUNCE) return false;
        if (!queuedRequests.empty() || writePassQueued) return false;
    }
    if (callerSendsUnderWay.load() > 0 || readBuffer.size() > 0) return false;
    {
        std::lock_guard writing(writeMutex);
        if (writeBufferWritten < writeBuffer.size()) return false;
    }
    if (!stream) return true;
    if (stream->hasBytesAvailable()) return false;
    const int fd = stream->nativeSocket();
    if (fd < 0) return true;
    int unread = 0;
    int unsent = 0;
    if (::ioctl(fd, FIONREAD, &unread) == 0 && unread > 0) return false;
    if (::ioctl(fd, TIOCOUTQ, &unsent) == 0 && unsent > 0) return false;
    return true;
}

const std::string& TarvoConnection::deviceId() const { return impl_->deviceId; }

std::string TarvoConnection::hostname() const {
    std::lock_guard lock(impl_->connectionMutex);
    return impl_->hostname;
}

void TarvoConnection::setHostname(std::string hostname) {
    std::lock_guard lock(impl_->connectionMutex);
    impl_->hostname = std::move(hostname);
}

int TarvoConnection::port() const {
    std::lock_guard lock(impl_->connectionMutex);
    return impl_->port;
}

void TarvoConnection::setPort(int port) {
    std::lock_guard lock(impl_->connectionMutex);
    impl_->port = port;
}

bool TarvoConnection::useSsl() const {
    std::lock_guard lock(impl_->connectionMutex);
    return impl_->useSsl;
}

void TarvoConnection::setUseSsl(bool useSsl) {
    std::lock_guard lock(impl_->connectionMutex);
    impl_->useSsl = useSsl;
}

std::optional<std::string> TarvoConnection::signWithSecret() const {
    std::lock_guard lock(impl_->connectionMutex);
    return impl_->signWithSecret;
}

void TarvoConnection::setSignWithSecret(std::optional<std::string> secret) {
    std::lock_guard lock(impl_->connectionMutex);
    impl_->signWithSecret = std::move(secret);
}

std::shared_ptr<TarvoConnectionDelegate> TarvoConnection::delegate() const {
    std::lock_guard lock(impl_->connectionMutex);
    return impl_->delegate.lock();
}

void TarvoConnection::setDelegate(std::weak_ptr<TarvoConnectionDelegate> delegate) {
    std::lock_guard lock(impl_->connectionMutex);
    impl_->delegate = std::move(delegate);
}

const std::shared_ptr<platform::Reachability>& TarvoConnection::reachability() const { return impl_->reachability; }

// ---------------------------------------------------------------------------------------------
// The connection thread.

void TarvoConnection::Impl::timerRang(TarvoConnection& self) {
    // A request the gateway never answered must not keep later callers from writing for ever.
    if (responsesRead == responsesReadAtLastTick) requestsAwaitingResponse = 0;
    responsesReadAtLastTick = responsesRead;
    handleRead(self);
    unfinishedFrameBytes = readBuffer.size();
    handleWrite(self);
    tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionTimerRang(self); });
}

void TarvoConnection::Impl::handleOpen(TarvoConnection& self) {
    if (stream) return;
    readBuffer.clear();
    unfinishedFrameBytes = 0;
    {
        std::lock_guard writing(writeMutex);
        clearWriteBuffer();
    }
    requestsAwaitingResponse = 0;

    std::string host;
    int hostPort = 0;
    bool secure = false;
    {
        std::lock_guard lock(connectionMutex);
        host = hostname;
        hostPort = port;
        secure = useSsl;
        // A pass queued on a loop that has since ended never ran.
        writePassQueued = false;
    }
    std::optional<platform::TlsSettings> tls;
    if (secure) tls = platform::TlsSettings{.caFile = TarvoTransportSettings::gatewayCaFile()};
    auto created = platform::SocketStream::create(host, hostPort, std::move(tls));
    platform::SocketStream* opened = created.get();
    {
        std::lock_guard writing(writeMutex);
        stream = std::move(created);
    }
    stream->setHandler([weak = self.weak_from_this(), opened](platform::SocketStream::Side side,
                                                             platform::SocketStream::Event event) {
        const TarvoConnectionPin strong(weak);
        if (!strong || strong->impl_->stream.get() != opened) return;
        strong->impl_->handleStreamEvent(*strong, side, event);
    });
    stream->scheduleInRunLoop(platform::RunLoop::current());

    setState(TarvoConnectionState::CONNECTING);
    tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionDidChangeState(self, TarvoConnectionState::CONNECTING); });
    if (stream) stream->open();
}

void TarvoConnection::Impl::handleStreamEvent(TarvoConnection& self, platform::SocketStream::Side side,
                                              platform::SocketStream::Event event) {
    ++eventsHandled;
    using Event = platform::SocketStream::Event;
    using Side = platform::SocketStream::Side;
    // The stream may be closed and dropped while it is delivering this event.
    const auto keepAlive = stream;
    const bool input = side == Side::Input;
    switch (event) {
    case Event::OpenCompleted:
        if (input) {
            lastReadTime.store(tarvoConnectionNow());
        } else {
            const bool wifi = tarvoConnectionLocalAddressIsWifi(stream->nativeSocket());
            {
                std::lock_guard lock(connectionMutex);
                state = TarvoConnectionState::READYTOANNOUNCE;
                isProbablyWifi = wifi;
            }
            tellDelegate([&](TarvoConnectionDelegate& d) {
                d.tarvoConnectionDidChangeState(self, TarvoConnectionState::READYTOANNOUNCE);
            });
        }
        break;
    case Event::HasBytesAvailable:
        if (input) handleBytesAvailable(self);
        break;
    case Event::HasSpaceAvailable:
        if (!input) handleSpaceAvailable(self);
        break;
    case Event::ErrorOccurred:
        reportStreamError(self, input ? "input" : "output");
        handleDisconnect(self);
        break;
    case Event::EndEncountered:
        handleDisconnect(self);
        break;
    }
}

void TarvoConnection::Impl::handleBytesAvailable(TarvoConnection& self) {
    std::uint8_t chunk[kTarvoConnectionReadChunk];
    // Read on until the stream has nothing more (a read answers 0), not just while it says it
    // holds bytes: a TLS stream only knows of the record it has begun, and every frame left for a
    // later event costs a turn of the loop. The cap leaves room for writes under a steady flood.
    std::size_t taken = 0;
    while (stream && taken < kTarvoConnectionReadPerEvent) {
        const long count = stream->read(chunk, sizeof(chunk));
        if (count < 0) {
            handleDisconnect(self);
            return;
        }
        if (count == 0) break;
        taken += static_cast<std::size_t>(count);
        readBuffer.append(chunk, static_cast<std::size_t>(count));
    }
    // Any bytes show the peer alive, those of a frame still incomplete too: a large reply over a
    // slow link takes longer than the silence limit, and it must arrive whole. A peer that sends
    // nothing is still cut by the silence watch.
    if (taken > 0) lastReadTime.store(tarvoConnectionNow());
    handleRead(self);
    unfinishedFrameBytes = readBuffer.size();
}

void TarvoConnection::Impl::handleSpaceAvailable(TarvoConnection& self) {
    bool announcementDue = false;
    {
        std::lock_guard lock(connectionMutex);
        announcementDue = state == TarvoConnectionState::READYTOANNOUNCE;
    }
    if (announcementDue) {
        if (!peerCertificatesAreAccepted()) {
            tellDelegate([&](TarvoConnectionDelegate& d) {
                d.tarvoConnectionErrorOccurred(
                    self, platform::Error(TarvoTransportErrorDomain, kErrorDeniedCertificate,
                                          platform::Value::dictionary(
                                              {{TarvoConnectionErrorStreamKey, "certificate"},
                                               {TarvoConnectionErrorReasonKey,
                                                "gateway certificate refused (the certificate is on the deny-list)"}})));
            });
            handleDisconnect(self);
            return;
        }
        // The announcement goes out through the write buffer, ahead of any frame, even when the
        // socket takes it in pieces.
        {
            std::lock_guard writing(writeMutex);
            clearWriteBuffer();
            writeBuffer = TarvoTransaction::announcementForDeviceId(deviceId);
        }
        setState(TarvoConnectionState::CONNECTED);
        tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionDidChangeState(self, TarvoConnectionState::CONNECTED); });
    }
    handleWrite(self);
}

void TarvoConnection::Impl::reportStreamError(TarvoConnection& self, const char* side) {
    platform::Value info = platform::Value::dictionary({{TarvoConnectionErrorStreamKey, side}});
    bool opening = false;
    {
        std::lock_guard lock(connectionMutex);
        opening = state == TarvoConnectionState::CONNECTING;
    }
    const auto underlyingError = stream ? stream->error() : std::nullopt;
    info[TarvoConnectionErrorReasonKey] = tarvoConnectionFailureReason(underlyingError, opening);
    if (stream) {
        if (const auto& underlying = underlyingError) {
            info[TarvoConnectionErrorUnderlyingKey] = platform::Value::dictionary({
                {"domain", underlying->domain},
                {"code", underlying->code},
                {"description", underlying->localizedDescription()},
            });
        }
    }
    const platform::Error error(TarvoTransportErrorDomain, kErrorStream, std::move(info));
    tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionErrorOccurred(self, error); });
}

bool TarvoConnection::Impl::peerCertificatesAreAccepted() {
    if (!stream) return true;
    std::string host;
    {
        std::lock_guard lock(connectionMutex);
        host = hostname;
    }
    for (const auto& certificate : stream->peerCertificates()) {
        if (!TarvoConnectionCertificateValidator::certificateIsValid(certificate, nullptr, host)) return false;
    }
    return true;
}

void TarvoConnection::Impl::handleRead(TarvoConnection& self) {
    bool readInStartedInThisPass = false;
    const std::uint32_t maxPayloadLength = TarvoTransportSettings::maxPayloadLength();
    while (stream && readBuffer.size() >= TarvoTransaction::kHeaderSize) {
        if (!timeTrackerReadIn.isRunning()) {
            timeTrackerReadIn.start();
            readInStartedInThisPass = true;
        }
        const std::uint64_t payloadLength = TarvoTransaction::payloadLengthOfHeader(readBuffer.data());
        if (payloadLength > maxPayloadLength) {
            // Waiting for such a frame would let the peer make us hold any amount of memory.
            KXLOG_ERROR(KXConsoleCategory::TRANSPORT,
                        "Frame announces %llu payload bytes, more than the %u allowed; disconnecting",
                        static_cast<unsigned long long>(payloadLength), maxPayloadLength);
            handleDisconnect(self);
            return;
        }
        const std::size_t frameLength = TarvoTransaction::kHeaderSize + static_cast<std::size_t>(payloadLength);
        if (readBuffer.size() < frameLength) return;  // the rest is still to come
        timeTrackerReadIn.stop();

        auto transaction = TarvoTransaction::decode(readBuffer.data(), frameLength);
        readBuffer.consume(frameLength);
        if (transaction->type == TarvoTransaction::TypeResponse) noteResponseRead();

        bool expanded = true;
        std::string inflateFailure;
        timeTrackerInflate.start();
        try {
            transaction->inflate();
        } catch (const std::exception& e) {
            expanded = false;
            inflateFailure = e.what();
        }
        timeTrackerInflate.stop();
        if (!expanded) {
            // A frame that cannot be expanded is as broken as one that fails its check.
            KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "Could not inflate frame (%s); disconnecting", inflateFailure);
            handleDisconnect(self);
            return;
        }

        std::optional<std::string> secret;
        {
            std::lock_guard lock(connectionMutex);
            secret = signWithSecret;
        }
        timeTrackerVerify.start();
        const bool verified = transaction->verifySignature(secret);
        timeTrackerVerify.stop();

        transaction->timeReadIn = readInStartedInThisPass ? 0.0 : timeTrackerReadIn.timeSecods();
        transaction->timeInflate = timeTrackerInflate.timeSecods();
        transaction->timeVerify = timeTrackerVerify.timeSecods();

        if (verified) {
            tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionDidReceive(self, transaction); });
            continue;
        }
        // A signed frame that failed its check is never passed on; a gateway notice that ends
        // the login is, before the connection closes.
        if ((transaction->flags & TarvoTransaction::FlagSigned) == 0)
            tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionDidReceive(self, transaction); });
        handleDisconnect(self);
        return;
    }
}

void TarvoConnection::Impl::handleWrite(TarvoConnection& self) {
    for (;;) {
        TransactionPtr sent;
        {
            std::lock_guard writing(writeMutex);
            if (!writeQueued(sent)) return;
        }
        tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionDidSend(self, sent); });
    }
}

bool TarvoConnection::Impl::writeQueued(TransactionPtr& sent) {
    for (;;) {
        // A frame of the buffer written whole is handed on, one a call (told outside the locks).
        if (writeBufferFramesTold < writeBufferFrames.size() &&
            writeBufferFrames[writeBufferFramesTold].second <= writeBufferWritten) {
            auto done = std::move(writeBufferFrames[writeBufferFramesTold].first);
            if (++writeBufferFramesTold == writeBufferFrames.size()) {
                writeBufferFrames.clear();
                writeBufferFramesTold = 0;
            }
            // Off the queue before the lock is let go, so that no writer takes it up again.
            std::lock_guard lock(connectionMutex);
            if (queuedRequests.empty() || queuedRequests.front() != done) continue;  // failed meanwhile
            queuedRequests.pop_front();
            queuedByCallers.erase(done.get());
            if (queueFramesStarted > 0) --queueFramesStarted;
            sent = std::move(done);
            return true;
        }
        if (!stream || !stream->hasSpaceAvailable()) return false;
        if (writeBufferWritten >= writeBuffer.size()) {
            std::lock_guard lock(connectionMutex);
            if (state != TarvoConnectionState::CONNECTED && state != TarvoConnectionState::AUTHENTICATED) return false;
            if (queuedRequests.empty()) return false;
            // The head, and behind it the callers' frames that follow it, as many as fit the batch
            // (the head whatever its size).
            clearWriteBuffer();
            for (const auto& queued : queuedRequests) {
                if (!writeBuffer.empty() &&
                    (queuedByCallers.count(queued.get()) == 0 ||
                     writeBuffer.size() + TarvoTransaction::kHeaderSize + TarvoTransaction::kSignatureBlockSize +
                             queued->data.size() > kTarvoConnectionWriteBatch))
                    break;
                platform::Data frame = queued->encode(messageId, signWithSecret);
                if (writeBuffer.empty()) {
                    writeBuffer = std::move(frame);
                } else {
                    writeBuffer.insert(writeBuffer.end(), frame.begin(), frame.end());
                }
                writeBufferFrames.emplace_back(queued, writeBuffer.size());
                noteRequestWritten(*queued);
            }
            queueFramesStarted = writeBufferFrames.size();
        }
        const long written = stream->write(writeBuffer.data() + writeBufferWritten, writeBuffer.size() - writeBufferWritten);
        if (written <= 0) return false;  // full for now, or failed (its error event follows)
        writeBufferWritten += static_cast<std::size_t>(written);
    }
}

bool TarvoConnection::Impl::writeFromCaller(TarvoConnection& self, const TransactionPtr& transaction) {
    std::unique_lock writing(writeMutex, std::try_to_lock);
    // Another writer is at work: the frame queues behind whatever it writes.
    if (!writing.owns_lock() || !stream || writeBufferWritten < writeBuffer.size()) return false;
    {
        std::lock_guard lock(connectionMutex);
        if (state != TarvoConnectionState::CONNECTED && state != TarvoConnectionState::AUTHENTICATED) return false;
        if (!queuedRequests.empty() || !stream->hasSpaceAvailable()) return false;
        clearWriteBuffer();
        writeBuffer = transaction->encode(messageId, signWithSecret);
        writeBufferFrames.emplace_back(transaction, writeBuffer.size());
        noteRequestWritten(*transaction);
        // On the queue while it is written, as the connection's thread would have it: a disconnect
        // meanwhile fails it, and frames queued meanwhile go behind it.
        queuedRequests.push_back(transaction);
        queueFramesStarted = 1;
    }
    ++callerSendsUnderWay;
    const long written = stream->writeConcurrently(writeBuffer.data(), writeBuffer.size());
    if (written > 0) writeBufferWritten += static_cast<std::size_t>(written);
    if (writeBufferWritten < writeBuffer.size()) {
        // The socket took part of it, or nothing, or failed: its next room (or the error) is an
        // event on the connection's thread, which goes on from here.
        --callerSendsUnderWay;
        return true;
    }
    writeBufferFrames.clear();
    writeBufferFramesTold = 0;
    bool sent = false;
    {
        std::lock_guard lock(connectionMutex);
        if (!queuedRequests.empty() && queuedRequests.front() == transaction) {
            queuedRequests.pop_front();
            queueFramesStarted = 0;
            sent = true;
        }
    }
    writing.unlock();
    if (sent) tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionDidSend(self, transaction); });
    --callerSendsUnderWay;
    return true;
}

void TarvoConnection::Impl::handleDisconnect(TarvoConnection& self) {
    lastReadTime.store(neverRead());
    timeTrackerReadIn.stop();
    if (!stream) return;

    std::deque<TransactionPtr> unsent;
    {
        std::lock_guard lock(connectionMutex);
        state = TarvoConnectionState::DISCONNECTED;
        isProbablyWifi = false;
        signWithSecret.reset();
        unsent.swap(queuedRequests);
        queuedByCallers.clear();
        queueFramesStarted = 0;
        requestsAwaitingResponse = 0;
        writePassQueued = false;  // a pass still queued finds nothing to write
    }
    for (const auto& transaction : unsent) {
        tellDelegate([&](TarvoConnectionDelegate& d) {
            d.tarvoConnectionDidFailSending(self, transaction, kSendFailedNotConnected);
        });
    }
    tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionDidChangeState(self, TarvoConnectionState::DISCONNECTED); });

    readBuffer.clear();
    unfinishedFrameBytes = 0;
    std::shared_ptr<platform::SocketStream> closed;
    {
        // A caller writing a frame now finishes first; what it wrote was already failed above.
        std::lock_guard writing(writeMutex);
        clearWriteBuffer();
        closed = std::move(stream);
        stream.reset();
    }
    if (!closed) return;  // a delegate call cannot drop it, but stay safe
    closed->close();
    // Released on the next turn of the loop: this may run inside the stream's own event.
    platform::RunLoop::current().perform([closed] {});
}

void TarvoConnection::Impl::handleReachabilityChange(TarvoConnection& self) {
    platform::Reachability::Status status;
    {
        std::lock_guard lock(connectionMutex);
        status = reachability->status();
    }
    switch (status) {
    case platform::Reachability::Status::NotReachable:
        tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionReachabilityDidChangeToNone(self); });
        break;
    case platform::Reachability::Status::WiFi:
        tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionReachabilityDidChangeToWifi(self); });
        break;
    case platform::Reachability::Status::Mobile:
        tellDelegate([&](TarvoConnectionDelegate& d) { d.tarvoConnectionReachabilityDidChangeToWWan(self); });
        break;
    }
}
