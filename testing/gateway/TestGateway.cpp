/*
 * Runs a TLS server inside the test process, with one thread that accepts connections, cuts the
 * decrypted bytes into frames, answers the system transactions itself and passes other requests to
 * handlers by application id. Replies go through the fault script (silence, holding, delay) into a
 * queue per connection and from there through the TLS engine to the socket. Other threads do not
 * touch connections: they set switches, or post commands that the loop runs at the start of a
 * pass. What arrives is recorded under recordMutex, where waiting tests are woken. Sends posted
 * before start or after stop are dropped.
 */
#include "testing/gateway/TestGateway.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <zlib.h>

#include "testing/gateway/TlsListener.h"

namespace testgateway {

namespace {

// Only frames of this type get past handleFrame to a transaction or service; the sole answer other
// types can get is the notice about a bad signature.
constexpr std::int32_t kGwTypeRequest = 0;
constexpr std::int32_t kGwTypeResponse = 1;
constexpr std::int32_t kGwTypeMultiPush = 10;
// The flags are bits of one header field: a frame that is signed and compressed carries 0x84.
constexpr std::int32_t kGwFlagCompressed = 0x4;
constexpr std::int32_t kGwFlagSigned = 0x80;
constexpr std::int32_t kGwRequestTypeRequest = 151;
constexpr std::int32_t kGwRequestTypeNotice = 158;
// Replies on these two application ids are left unsigned by outbound, even when the session holds
// a secret.
constexpr std::int32_t kGwAppSystem = 0;
constexpr std::int32_t kGwAppGateway = 130;
// The gateway refuses to buffer a frame bigger than this: a client that announces more is broken.
constexpr std::uint32_t kGwMaxPayload = 64u << 20;
// Eight bytes of "HASH|10|", ten signature bytes and the closing bar: 8 + 10 + 1 = 19.
constexpr std::size_t kGwSignatureBlock = 19;
constexpr const char* kGwVfobText = "Please log in using V-Fob";

using GwClock = std::chrono::steady_clock;

// Changes ASCII letters only and ignores the locale. User names are compared and secrets filed in
// this form, so "Ann" and "ann" are one user.
std::string gwLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Gives two digits per random byte: 16 bytes make the 32 characters of a session secret, 12 make
// the 24 of a challenge.
std::string gwRandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) throw std::runtime_error("test gateway: no random bytes");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes * 2);
    for (unsigned char b : raw) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0xf]);
    }
    return hex;
}

// The 20-byte digest becomes 40 upper-case characters. proofMatches compares it as text, so a
// proof in lower case does not match.
std::string gwSha1UpperHex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr) != 1) {
        throw std::runtime_error("test gateway: SHA-1 failed");
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0xf]);
    }
    return hex;
}

// The buffer starts at zlib's worst case for this input and is cut to the size compress2 reports.
std::vector<std::uint8_t> gwDeflate(const std::vector<std::uint8_t>& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
        throw std::runtime_error("test gateway: deflate failed");
    }
    out.resize(size);
    return out;
}

// Widens each byte to unsigned 32 bits before shifting, so a high first byte does not run into a
// sign bit. Bytes 00 00 01 02 read as 258. The caller must have four bytes available.
std::uint32_t gwReadBe32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

void gwAppendBe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// Puts the signature block ("HASH|10|", 10 signature bytes, "|") before the payload and sets the flag.
void gwSignFrame(GatewayFrame& frame, const std::string& secret) {
    // The signature covers the bare payload, so it must be taken before the block goes in front;
    // handleFrame likewise strips the block before it checks.
    const auto signature = frame.signature(frame.payload, secret);
    std::vector<std::uint8_t> payload;
    payload.reserve(kGwSignatureBlock + frame.payload.size());
    payload.insert(payload.end(), {'H', 'A', 'S', 'H', '|', '1', '0', '|'});
    payload.insert(payload.end(), signature.begin(), signature.end());
    payload.push_back('|');
    payload.insert(payload.end(), frame.payload.begin(), frame.payload.end());
    frame.payload = std::move(payload);
    frame.flags |= kGwFlagSigned;
}

std::vector<std::uint8_t> gwBytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

// "<byte count>|<value>|", the length-prefixed field of the system transactions.
void gwAppendField(std::string& out, const std::string& value) {
    // The count is in bytes, not characters: "ann" becomes "3|ann|" and an empty value "0||".
    out += std::to_string(value.size());
    out += '|';
    out += value;
    out += '|';
}

// Reads the length-prefixed fields of a system transaction: a decimal byte count, "|", that many
// bytes, then one separator byte (absent after the last field).
class GwFieldReader {
public:
    // Keeps a reference, so the data must outlive the reader.
    explicit GwFieldReader(const std::vector<std::uint8_t>& data) : data_(data) {}

    // From "3|ann|2|pw" successive calls give "ann", "pw" and then none. None also stands for a
    // malformed field: no digits, a character that is not a digit, no bar after the count, or
    // fewer bytes than announced.
    std::optional<std::string> next() {
        std::size_t length = 0;
        std::size_t digits = 0;
        while (pos_ < data_.size() && data_[pos_] != '|') {
            const std::uint8_t c = data_[pos_++];
            // A tenth digit is refused, which keeps the length below 1000000000 and the arithmetic
            // from overflowing.
            if (c < '0' || c > '9' || ++digits > 9) return std::nullopt;
            length = length * 10 + static_cast<std::size_t>(c - '0');
        }
        if (digits == 0 || pos_ >= data_.size()) return std::nullopt;
        ++pos_;  // the bar after the count
        // Compares by subtraction, which cannot wrap because pos_ is at most the size here; a zero
        // length at the very end is still a valid empty field.
        if (data_.size() - pos_ < length) return std::nullopt;
        std::string value(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                          data_.begin() + static_cast<std::ptrdiff_t>(pos_ + length));
        pos_ += length;
        // Skipped without a look at its value, so any byte passes as separator.
        if (pos_ < data_.size()) ++pos_;  // the separator
        return value;
    }

private:
    const std::vector<std::uint8_t>& data_;
    std::size_t pos_ = 0;
};

// All or nothing: when one field is missing or malformed the result is empty. Callers therefore
// test for empty once and may then index up to count - 1. Data after the last wanted field is
// ignored.
std::vector<std::string> gwReadFields(const std::vector<std::uint8_t>& data, std::size_t count) {
    GwFieldReader reader(data);
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < count; ++i) {
        auto field = reader.next();
        if (!field) return {};
        fields.push_back(std::move(*field));
    }
    return fields;
}

// One application write queued on a connection. Replies to requests may share a TLS record and a
// send with the replies queued right after them, as a busy server's would; everything a test
// scripts (pushes, frames cut into pieces, raw bytes) leaves on its own.
struct GwPiece {
    std::vector<std::uint8_t> bytes;
    // True for replies, false for scripted sends. A piece that is not joinable neither takes in
    // its neighbours nor is added to them.
    bool joinable = false;
};

// The most bytes of joined replies put into one TLS write (one record).
constexpr std::size_t kGwJoinedWrite = 16384;

// One accepted connection. The TLS engine works on memory buffers so that the socket is written
// with MSG_NOSIGNAL (a client that vanishes must not kill the test process) and so that every
// scripted frame piece leaves in a send of its own.
struct GwConnection {
    // Closed by the destructor; -1 means no socket has been handed over yet.
    int fd = -1;
    SSL* ssl = nullptr;
    BIO* networkIn = nullptr;   // owned by ssl
    BIO* networkOut = nullptr;  // owned by ssl
    // The session number tests use, and also the position of this connection's entry in
    // sessionInfos.
    int index = 0;

    // Stages of a connection: application data flows after the handshake, and frames are read
    // after the device id was announced. A dead connection stays in the list until the end of the
    // pass; one with peerClosed still gets an attempt at output before it is closed.
    bool handshakeDone = false;
    bool announced = false;
    bool dead = false;
    bool peerClosed = false;

    std::vector<std::uint8_t> in;  // decrypted bytes not yet cut into frames
    // Consumed bytes are skipped by this offset instead of being erased frame by frame;
    // processInput compacts the buffer now and then.
    std::size_t inStart = 0;
    std::deque<GwPiece> plainQueue;  // application writes, one TLS write each (joined replies: one)
    std::vector<std::uint8_t> out;                     // encrypted bytes not yet on the socket
    std::size_t outStart = 0;

    // Empty until a login or re-login succeeds. While it is empty, replies leave unsigned and no
    // incoming signature can be verified.
    std::string secret;
    // Good for one proof; proofMatches empties it before it compares.
    std::string challenge;
    std::string user;

    GwConnection() = default;
    GwConnection(const GwConnection&) = delete;
    GwConnection& operator=(const GwConnection&) = delete;
    // SSL_free also releases the two BIOs attached to the engine, so they must not be freed here.
    ~GwConnection() {
        if (ssl) SSL_free(ssl);
        if (fd >= 0) ::close(fd);
    }

    bool outputPending() const { return outStart < out.size(); }
};

// The fault script as it stood when a frame was recorded: a test that waits for the record and then
// changes the script does not change how that frame is answered.
struct GwScript {
    bool silent = false;
    bool hold = false;
    double delay = 0;
    bool badSignatures = false;
    bool refuseChallenge = false;
};

struct GwTimedReply {
    // For a held reply this is just the time it was put aside; releaseHeld sets a new one.
    GwClock::time_point due;
    // An index rather than a pointer, since the connection may be gone by the time the reply is
    // due.
    int session = 0;
    std::vector<std::uint8_t> bytes;
};

}  // namespace

class TestGateway::Impl {
public:
    // The users are copied out of the options so that addUser can change them later; certificates
    // are generated when none are given.
    explicit Impl(Options opts) : options(std::move(opts)) {
        certificates = options.certificates ? *options.certificates : TestCertificates::generate("localhost");
        users = options.users;
        // The wake pipe lives as long as the gateway, so that posting never races with stop().
        int pipeFds[2];
        // Non-blocking on both ends: the loop can drain the read end until it is empty, and a
        // poster does not stall on a full pipe.
        if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("test gateway: no pipe");
        wakeRead = pipeFds[0];
        wakeWrite = pipeFds[1];
    }

    ~Impl() {
        // Joins the gateway thread first, so nothing polls or writes the pipe when it is closed.
        stop();
        ::close(wakeRead);
        ::close(wakeWrite);
    }

    Options options;
    TestCertificates certificates;

    // Guards users and handlers.
    mutable std::mutex scriptMutex;
    std::vector<User> users;
    std::map<std::int32_t, Handler> handlers;
    std::vector<TerminalLockObserver> terminalLockObservers;

    // Guards serviceWork: the services' counts of work in flight, with their owners.
    std::mutex serviceWorkMutex;
    std::vector<std::pair<std::weak_ptr<const void>, std::function<std::size_t()>>> serviceWork;

    // Whether no service that lives has work in flight. The counts are read with no lock held.
    bool servicesIdle() {
        std::vector<std::pair<std::shared_ptr<const void>, std::function<std::size_t()>>> live;
        {
            std::lock_guard<std::mutex> workLock(serviceWorkMutex);
            // Services that are gone drop out here, so the list does not keep growing.
            std::erase_if(serviceWork, [](const auto& entry) { return entry.first.expired(); });
            for (const auto& [owner, inFlight] : serviceWork) {
                // The shared_ptr keeps the service alive until its count was read; an owner that
                // has died is passed over.
                if (auto held = owner.lock()) live.emplace_back(std::move(held), inFlight);
            }
        }
        bool idle = true;
        // The count stands left of the && and is therefore asked of every service, even after one
        // was found busy.
        for (const auto& entry : live) idle = entry.second() == 0 && idle;
        return idle;
    }

    // Tests set these switches from their own threads at any time; the gateway thread copies them
    // into frameScript when it handles a frame.
    std::atomic<bool> silent{false};
    std::atomic<bool> holdReplies{false};
    std::atomic<bool> badSignatures{false};
    std::atomic<bool> refuseChallenge{false};
    std::atomic<bool> refuseConnections{false};
    std::mutex plainAnswerMutex;  // guards plainAnswer and loginReply
    // No value means normal TLS. An empty string is a different case: the connection is accepted
    // and kept open, but nothing is sent.
    std::optional<std::string> plainAnswer;
    std::vector<int> plainSockets;  // the gateway thread's own: sockets answered without TLS
    std::atomic<double> replyDelay{0};
    std::atomic<bool> dropAfterLogin{false};
    std::atomic<bool> loginWithoutSecret{false};
    std::optional<std::string> loginReply;  // guarded by plainAnswerMutex

    // Guards frames, sessionInfos, secretsByUser and refused; recordChanged signals them.
    mutable std::mutex recordMutex;
    mutable std::condition_variable recordChanged;
    // Grows at the end and is not trimmed, which lets waitForFrame remember how far it has looked
    // by position alone.
    std::vector<GatewayFrame> frames;
    // Entries outlive their connections and a stop, so a session number stays valid and is not
    // given out twice.
    std::vector<SessionInfo> sessionInfos;
    // Kept across connections and restarts, so that a client can log in again with the secret of
    // an earlier session.
    std::map<std::string, std::string> secretsByUser;  // lower-cased user name → last secret
    int refused = 0;

    // Guards commands: work posted by other threads for the gateway thread.
    std::mutex commandMutex;
    std::vector<std::function<void()>> commands;

    // Guards the life cycle (start and stop) and the fields below it.
    std::mutex lifecycleMutex;
    std::thread thread;
    // Atomic because post reads it without the life cycle lock.
    std::atomic<bool> running{false};
    std::atomic<bool> stopping{false};
    std::atomic<std::uint16_t> boundPort{0};
    std::unique_ptr<TlsListener> listener;

    int wakeRead = -1;
    int wakeWrite = -1;

    // Touched by the gateway thread only.
    std::vector<std::unique_ptr<GwConnection>> connections;
    // Sorted by due time with the soonest in front. deliverReply and releaseHeld keep it so by not
    // giving a new entry an earlier time than the last one has.
    std::deque<GwTimedReply> pending;
    std::vector<GwTimedReply> held;
    GwScript frameScript;  // of the frame being answered
    // Callers of isQuiet() waiting for the end of the loop's current pass.
    std::vector<std::function<void(bool)>> quietQuestions;

    // Bytes received and sent over every connection: moves while the gateway is at work.
    std::atomic<std::uint64_t> bytesMoved{0};

    // ---- life cycle ----

    std::uint16_t start() {
        std::lock_guard<std::mutex> lifecycleLock(lifecycleMutex);
        // A second start while running changes nothing and returns the port in use.
        if (running) return boundPort;
        listener = std::make_unique<TlsListener>("test gateway", certificates, options.port, true);
        boundPort = listener->port();
        // Both flags have to be set before the thread begins: the loop tests `stopping` at once,
        // and post drops work while `running` is false.
        stopping = false;
        running = true;
        thread = std::thread([this] { loop(); });
        return boundPort;
    }

    void stop() {
        std::lock_guard<std::mutex> lifecycleLock(lifecycleMutex);
        if (!running) return;
        stopping = true;
        // The loop may be waiting in poll without a timeout; the byte in the pipe makes it see
        // `stopping`.
        wake();
        thread.join();
        running = false;
        // Only after the join, because the loop uses the listener's descriptor and TLS context
        // until it ends.
        listener.reset();
        std::lock_guard<std::mutex> commandLock(commandMutex);
        // Commands left over from this run would otherwise be carried out after the next start.
        commands.clear();
    }

    // ---- commands from other threads ----

    void wake() {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(wakeWrite, &byte, 1);  // a full pipe wakes anyway
    }

    // Work for the gateway thread; dropped when the gateway is not running.
    void post(std::function<void()> command) {
        if (!running) return;
        {
            std::lock_guard<std::mutex> commandLock(commandMutex);
            commands.push_back(std::move(command));
        }
        wake();
    }

    // The batch is swapped out so that commands run without the lock; what a command posts itself
    // is picked up in the next pass.
    void runCommands() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard<std::mutex> commandLock(commandMutex);
            batch.swap(commands);
        }
        for (auto& command : batch) command();
    }

    // ---- the loop ----

    void loop() {
        std::vector<pollfd> polled;
        // The order within a pass matters: commands come before input, and input and due replies
        // before output, so that an answer can leave in the pass that produced it. Dead
        // connections go after the last use of their pointers.
        while (!stopping) {
            polled.clear();
            // The poll results are not examined per socket: a pass tries every living connection,
            // and the non-blocking calls simply find nothing to do.
            polled.push_back({wakeRead, POLLIN, 0});
            polled.push_back({listener->fd(), POLLIN, 0});
            for (auto& connection : connections) {
                short events = POLLIN;
                // Asked for only while encrypted bytes wait; a socket with room is nearly always
                // writable, and poll would return at once without end.
                if (connection->outputPending()) events |= POLLOUT;
                polled.push_back({connection->fd, events, 0});
            }
            int timeout = -1;
            if (!pending.empty()) {
                // Rounded up to whole milliseconds: with 0.3 ms left the wait is 1, while rounding
                // down to 0 would spin until the reply is due. An overdue reply gives 0, and a
                // long wait is cut at a minute and computed anew.
                const auto wait = std::chrono::ceil<std::chrono::milliseconds>(pending.front().due - GwClock::now());
                timeout = static_cast<int>(std::clamp<std::int64_t>(wait.count(), 0, 60000));
            }
            if (::poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR) break;
            if (stopping) break;

            char drain[64];
            // Emptied before the commands are fetched: a command posted after the swap then leaves
            // its own byte behind and wakes the next poll.
            while (::read(wakeRead, drain, sizeof drain) > 0) {
            }
            runCommands();
            acceptConnections();
            for (auto& connection : connections) {
                if (!connection->dead) pumpInput(*connection);
            }
            deliverDueReplies();
            for (auto& connection : connections) {
                if (!connection->dead) pumpOutput(*connection);
                // Comes after the output step, so replies to a client that has closed its sending
                // side still get one attempt.
                if (!connection->dead && connection->peerClosed) closeConnection(*connection, false);
            }
            removeDeadConnections();
            answerQuietQuestions();
        }
        // Questions already taken up are answered as quiet, since the loop handles nothing more;
        // without this their callers would wait for their whole timeout.
        for (auto& question : quietQuestions) question(true);
        quietQuestions.clear();
        for (auto& connection : connections) {
            if (!connection->dead) closeConnection(*connection, true);
        }
        removeDeadConnections();
        closePlainSockets();
        pending.clear();
        // Held replies do not survive a stop, so releasing after a restart sends none of the old
        // ones.
        held.clear();
    }

    // After a whole pass of the loop: nothing came in that is not handled, nothing waits to go
    // out, no handshake is under way and no reply waits for its delay. Replies held back on
    // purpose do not count.
    bool quietNow() const {
        if (!pending.empty()) return false;
        for (const auto& connection : connections) {
            if (connection->dead) continue;
            int unread = 0;
            // Counts bytes that reached the kernel after pumpInput had read the socket empty in
            // this pass.
            if (::ioctl(connection->fd, FIONREAD, &unread) == 0 && unread > 0) return false;
            if (!connection->handshakeDone || connection->outputPending() || !connection->plainQueue.empty()) return false;
            // Catches data the TLS engine has taken in but not returned yet, such as the first
            // part of a record.
            if (SSL_has_pending(connection->ssl) == 1) return false;
        }
        return true;
    }

    void answerQuietQuestions() {
        if (quietQuestions.empty()) return;
        // One check serves all questions of the pass.
        const bool quiet = quietNow();
        for (auto& question : quietQuestions) question(quiet);
        quietQuestions.clear();
    }

    void closePlainSockets() {
        // These sockets have no GwConnection whose destructor would close them.
        for (const int fd : plainSockets) ::close(fd);
        plainSockets.clear();
    }

    void acceptConnections() {
        for (;;) {
            const int fd = ::accept4(listener->fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                // An interrupted call or a client that left before being accepted does not end the
                // loop; any other error does, including the one that says no connection is
                // waiting.
                if (errno == EINTR || errno == ECONNABORTED) continue;
                return;
            }
            if (refuseConnections) {
                // Counted before the close, so that a client that sees the close sees the count.
                {
                    std::lock_guard<std::mutex> recordLock(recordMutex);
                    ++refused;
                }
                recordChanged.notify_all();
                ::close(fd);
                trace("refused a connection");
                continue;
            }
            std::optional<std::string> plain;
            {
                std::lock_guard<std::mutex> plainLock(plainAnswerMutex);
                // Copied, so that sending happens without the lock.
                plain = plainAnswer;
            }
            if (plain) {
                // A single send whose result is ignored; the client gets these bytes where it
                // expects a TLS handshake. The socket is then kept open until closeSessions or the
                // end of the loop.
                if (!plain->empty()) (void)!::send(fd, plain->data(), plain->size(), MSG_NOSIGNAL);
                plainSockets.push_back(fd);
                trace("answered a connection without TLS");
                continue;
            }
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            auto connection = std::make_unique<GwConnection>();
            connection->fd = fd;
            connection->ssl = SSL_new(listener->context());
            connection->networkIn = BIO_new(BIO_s_mem());
            connection->networkOut = BIO_new(BIO_s_mem());
            if (!connection->ssl || !connection->networkIn || !connection->networkOut) {
                // BIO_free accepts null, so it does not matter which allocation failed.
                BIO_free(connection->networkIn);  // not yet handed to the engine
                BIO_free(connection->networkOut);
                ERR_clear_error();
                continue;  // the connection's destructor closes the socket
            }
            // From here the engine owns both BIOs; freeing them separately would release them
            // twice.
            SSL_set_bio(connection->ssl, connection->networkIn, connection->networkOut);
            SSL_set_accept_state(connection->ssl);
            {
                std::lock_guard<std::mutex> recordLock(recordMutex);
                // Numbers start at 0 and follow the order of acceptance. Refused connections and
                // those answered without TLS take no number.
                connection->index = static_cast<int>(sessionInfos.size());
                SessionInfo info;
                info.index = connection->index;
                info.open = true;
                sessionInfos.push_back(info);
            }
            recordChanged.notify_all();
            trace("session " + std::to_string(connection->index) + " accepted");
            connections.push_back(std::move(connection));
        }
    }

    // Moves bytes from the socket into the engine, carries on the handshake if needed, then
    // decrypts and cuts frames. A closed peer is only noted, so that what it sent before closing
    // is still handled.
    void pumpInput(GwConnection& c) {
        std::uint8_t buffer[16384];
        for (;;) {
            const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                bytesMoved += static_cast<std::uint64_t>(n);
                BIO_write(c.networkIn, buffer, static_cast<int>(n));
            } else if (n == 0) {
                c.peerClosed = true;
                break;
            } else if (errno == EINTR) {
                continue;
            } else {
                if (errno != EAGAIN && errno != EWOULDBLOCK) c.peerClosed = true;
                break;
            }
        }
        // SSL_get_error also looks at the thread's error queue, which the connections share; an
        // old entry from another one would make a mere wait for data look like a failure.
        ERR_clear_error();
        if (!c.handshakeDone) {
            const int result = SSL_do_handshake(c.ssl);
            if (result == 1) {
                c.handshakeDone = true;
                trace("session " + std::to_string(c.index) + " handshake done (" + SSL_get_version(c.ssl) + ")");
            } else {
                const int error = SSL_get_error(c.ssl, result);
                // Wanting more data is the normal case: the memory BIO ran empty, and the
                // handshake goes on when the next bytes arrive.
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
                    char reason[256];
                    ERR_error_string_n(ERR_peek_last_error(), reason, sizeof reason);
                    trace("session " + std::to_string(c.index) + " handshake failed: " + reason);
                    ERR_clear_error();
                    // Send the alert, then close.
                    pumpOutput(c);
                    closeConnection(c, false);
                    return;
                }
            }
        }
        // No return after a handshake that has just finished, because the client's first
        // application data may already be in the engine.
        if (!c.handshakeDone) return;
        for (;;) {
            const int n = SSL_read(c.ssl, buffer, sizeof buffer);
            if (n > 0) {
                c.in.insert(c.in.end(), buffer, buffer + n);
                continue;
            }
            const int error = SSL_get_error(c.ssl, n);
            // Covers an orderly close by the client as well as a protocol error. The bytes
            // decrypted before it still go to processInput.
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) c.peerClosed = true;
            ERR_clear_error();
            break;
        }
        processInput(c);
    }

    void pumpOutput(GwConnection& c) {
        // One TLS record (or a few, past 16 KiB) and one send per queued piece; the next piece is
        // encrypted only when the socket took the previous one.
        for (;;) {
            // Runs before any piece is taken, because handshake messages and alerts leave by this
            // path too, with nothing in the queue.
            drainEngine(c);
            if (!sendOut(c)) return;
            // Stops while the socket is full, leaving the rest to a later pass when poll reports
            // room.
            if (c.outputPending() || !c.handshakeDone || c.plainQueue.empty()) return;
            auto piece = std::move(c.plainQueue.front().bytes);
            const bool joinable = c.plainQueue.front().joinable;
            c.plainQueue.pop_front();
            // Replies of 6000, 6000 and 6000 bytes leave as 12000 and 6000, since all three would
            // exceed 16384. One reply that is bigger than the limit by itself is still written
            // whole.
            while (joinable && !c.plainQueue.empty() && c.plainQueue.front().joinable &&
                   piece.size() + c.plainQueue.front().bytes.size() <= kGwJoinedWrite) {
                const auto& next = c.plainQueue.front().bytes;
                piece.insert(piece.end(), next.begin(), next.end());
                c.plainQueue.pop_front();
            }
            ERR_clear_error();
            // Empty pieces are passed over, as SSL_write has no use for a zero length. The engine
            // writes into memory that grows, so a result of 0 or less is an error and not a full
            // socket.
            if (!piece.empty() && SSL_write(c.ssl, piece.data(), static_cast<int>(piece.size())) <= 0) {
                ERR_clear_error();
                closeConnection(c, false);
                return;
            }
        }
    }

    void drainEngine(GwConnection& c) {
        std::uint8_t buffer[16384];
        while (BIO_ctrl_pending(c.networkOut) > 0) {
            const int n = BIO_read(c.networkOut, buffer, sizeof buffer);
            if (n <= 0) break;
            c.out.insert(c.out.end(), buffer, buffer + n);
        }
    }

    // Writes what the socket takes; false when the connection died.
    bool sendOut(GwConnection& c) {
        // The socket may take less than offered; outStart remembers how far it got.
        while (c.outputPending()) {
            const ssize_t n = ::send(c.fd, c.out.data() + c.outStart, c.out.size() - c.outStart, MSG_NOSIGNAL);
            if (n > 0) {
                c.outStart += static_cast<std::size_t>(n);
                bytesMoved += static_cast<std::uint64_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                break;
            } else {
                closeConnection(c, false);
                return false;
            }
        }
        // Clears the buffer when everything is out and otherwise moves the rest forward only after
        // 1 MiB was sent, so that a slow client does not cause a copy for each send.
        if (c.outStart == c.out.size()) {
            c.out.clear();
            c.outStart = 0;
        } else if (c.outStart > (1u << 20)) {
            c.out.erase(c.out.begin(), c.out.begin() + static_cast<std::ptrdiff_t>(c.outStart));
            c.outStart = 0;
        }
        return true;
    }

    // Graceful: whatever is queued and a close_notify go out first (best effort, without waiting).
    void closeConnection(GwConnection& c, bool graceful) {
        // Makes a second close harmless, which closeSessions relies on when it goes over the whole
        // list.
        if (c.dead) return;
        if (graceful && c.handshakeDone) {
            while (!c.plainQueue.empty()) {
                auto& piece = c.plainQueue.front().bytes;
                if (!piece.empty()) SSL_write(c.ssl, piece.data(), static_cast<int>(piece.size()));
                c.plainQueue.pop_front();
            }
            // Puts the close_notify into the outgoing BIO, hence the drain after it. It has to
            // follow the queued pieces, since no application data may be written behind it.
            SSL_shutdown(c.ssl);
            ERR_clear_error();
            drainEngine(c);
            while (c.outputPending()) {
                const ssize_t n = ::send(c.fd, c.out.data() + c.outStart, c.out.size() - c.outStart, MSG_NOSIGNAL);
                // Gives up at a full socket or an error instead of blocking the thread that serves
                // the other connections.
                if (n <= 0) break;
                c.outStart += static_cast<std::size_t>(n);
                bytesMoved += static_cast<std::uint64_t>(n);
            }
        }
        // Marked but not erased, because callers may be iterating over the list or still hold a
        // reference to this connection.
        c.dead = true;
        ::shutdown(c.fd, SHUT_RDWR);
        trace("session " + std::to_string(c.index) + " closed");
    }

    void removeDeadConnections() {
        bool changed = false;
        for (auto it = connections.begin(); it != connections.end();) {
            if ((*it)->dead) {
                {
                    std::lock_guard<std::mutex> recordLock(recordMutex);
                    // Tests see the session as closed from here, at the end of the pass, and not
                    // from the moment closeConnection ran.
                    sessionInfos[static_cast<std::size_t>((*it)->index)].open = false;
                }
                changed = true;
                // Destroys the connection, which frees its engine and closes its descriptor.
                it = connections.erase(it);
            } else {
                ++it;
            }
        }
        if (changed) recordChanged.notify_all();
    }

    // Without a session number the newest living connection is chosen: with 0 and 2 alive and 3
    // dead it is 2. A number given must match a living connection; otherwise the result is null.
    // The pointer is good until dead connections are removed.
    GwConnection* findConnection(std::optional<int> session) {
        GwConnection* found = nullptr;
        for (auto& connection : connections) {
            if (connection->dead) continue;
            if (session ? connection->index == *session : (!found || connection->index > found->index)) {
                found = connection.get();
            }
        }
        return found;
    }

    // ---- frames in ----

    void processInput(GwConnection& c) {
        // Handling a frame may close the connection, as dropping after a login does; frames behind
        // it in the buffer are then left unhandled.
        while (!c.dead) {
            const std::size_t available = c.in.size() - c.inStart;
            const std::uint8_t* head = c.in.data() + c.inStart;
            // The first thing on a connection is no frame but a two-byte big-endian length and the
            // device id: 00 05 and five characters, seven bytes together. It is read once.
            if (!c.announced) {
                if (available < 2) break;
                const std::size_t length = (std::size_t{head[0]} << 8) | head[1];
                if (available < 2 + length) break;
                const std::string deviceId(reinterpret_cast<const char*>(head + 2), length);
                c.inStart += 2 + length;
                c.announced = true;
                {
                    std::lock_guard<std::mutex> recordLock(recordMutex);
                    sessionInfos[static_cast<std::size_t>(c.index)].deviceId = deviceId;
                }
                recordChanged.notify_all();
                trace("session " + std::to_string(c.index) + " announced " + deviceId);
                continue;
            }
            if (available < GatewayFrame::kHeaderSize) break;
            const std::uint32_t payloadLength = gwReadBe32(head + 28);
            // Tested before waiting for the payload, so an oversized announcement closes the
            // connection instead of filling memory. The length is unsigned, so what would be a
            // negative number ends here too.
            if (payloadLength > kGwMaxPayload) {
                trace("session " + std::to_string(c.index) + " announced a payload of " + std::to_string(payloadLength) +
                      " bytes; closing");
                closeConnection(c, false);
                break;
            }
            // Cannot wrap, since a whole header was found above. An incomplete frame stays in the
            // buffer for the next input.
            if (available - GatewayFrame::kHeaderSize < payloadLength) break;
            GatewayFrame frame;
            frame.type = static_cast<std::int32_t>(gwReadBe32(head));
            frame.requestType = static_cast<std::int32_t>(gwReadBe32(head + 4));
            frame.messageId = static_cast<std::int32_t>(gwReadBe32(head + 8));
            frame.applicationId = static_cast<std::int32_t>(gwReadBe32(head + 12));
            frame.applicationVersion = static_cast<std::int32_t>(gwReadBe32(head + 16));
            frame.applicationArgument = static_cast<std::int32_t>(gwReadBe32(head + 20));
            frame.flags = static_cast<std::int32_t>(gwReadBe32(head + 24));
            frame.payload.assign(head + GatewayFrame::kHeaderSize, head + GatewayFrame::kHeaderSize + payloadLength);
            frame.session = c.index;
            // Advanced before the frame is handled; the frame holds its own copy of the payload.
            c.inStart += GatewayFrame::kHeaderSize + payloadLength;
            handleFrame(c, std::move(frame));
        }
        if (c.inStart == c.in.size()) {
            c.in.clear();
            c.inStart = 0;
        } else if (c.inStart > 65536 && c.inStart * 2 > c.in.size()) {
            // Moves the rest down only when more than 64 KiB and more than half of the buffer are
            // used up: with 100000 of 150000 consumed it does, with 70000 it does not.
            c.in.erase(c.in.begin(), c.in.begin() + static_cast<std::ptrdiff_t>(c.inStart));
            c.inStart = 0;
        }
    }

    // Strips and checks the signature, fixes the script, records the frame and then answers it.
    // `payload` stays as it arrived, while `body` is what transactions and services read.
    void handleFrame(GwConnection& c, GatewayFrame frame) {
        frame.body = frame.payload;
        if (frame.flags & kGwFlagSigned) {
            frame.signedFrame = true;
            const auto& p = frame.payload;
            if (p.size() >= kGwSignatureBlock && std::memcmp(p.data(), "HASH|10|", 8) == 0) {
                frame.body.assign(p.begin() + kGwSignatureBlock, p.end());
                // Before a login there is nothing to check against, so signatureValid is left as
                // it was; the same goes for a signed frame without a well-formed block.
                if (!c.secret.empty()) {
                    const auto expected = frame.signature(frame.body, c.secret);
                    frame.signatureValid = std::equal(expected.begin(), expected.end(), p.begin() + 8);
                }
            }
        }
        // Has to precede the recording below, which wakes the tests that wait for this frame.
        frameScript = GwScript{silent, holdReplies, replyDelay, badSignatures, refuseChallenge};
        trace("session " + std::to_string(c.index) + " <- " + headerText(frame) +
              (frame.signedFrame ? (frame.signatureValid ? " signed" : " BAD SIGNATURE") : ""));
        {
            std::lock_guard<std::mutex> recordLock(recordMutex);
            // Recorded before it is answered, so a frame also shows up when silence, a bad
            // signature or a handler without a reply follows.
            frames.push_back(frame);
        }
        recordChanged.notify_all();

        // Applies to every frame type and ends the handling: neither a transaction nor a handler
        // sees the request.
        if (frame.signedFrame && !frame.signatureValid) {
            deliverReply(c, notice(frame, -1, "Shared key hash mismatch"));
            return;
        }
        if (frame.type != kGwTypeRequest) return;  // acknowledgements and the like are only recorded
        if (frame.applicationId == kGwAppSystem && frame.applicationArgument == 54) return login(c, frame);
        if (frame.applicationId == kGwAppSystem && frame.applicationArgument == 56) return relogin(c, frame);
        if (frame.applicationId == kGwAppSystem && frame.applicationArgument == 57) return unlock(c, frame);
        if (frame.applicationId == kGwAppGateway && frame.applicationArgument == 55) return challenge(c, frame);
        if (frame.applicationId == kGwAppGateway && frame.applicationArgument == 60) {
            // Answered with an empty payload, whatever the login state.
            return deliverReply(c, replyFrame(frame, {}).encode());
        }
        serviceRequest(c, frame);
    }

    // ---- system transactions ----

    std::optional<User> findUser(const std::string& name) const {
        const std::string wanted = gwLower(name);
        std::lock_guard<std::mutex> scriptLock(scriptMutex);
        // Returns a copy, so the caller can use the user after the lock is gone, even if addUser
        // replaces the entry meanwhile.
        for (const auto& user : users) {
            if (gwLower(user.user) == wanted) return user;
        }
        return std::nullopt;
    }

    // Files the secret twice: on the connection for signing and checking, and under the user's
    // name for a later re-login or unlock.
    void authenticated(GwConnection& c, const User& user, const std::string& secret) {
        c.secret = secret;
        c.user = user.user;
        {
            std::lock_guard<std::mutex> recordLock(recordMutex);
            secretsByUser[gwLower(user.user)] = secret;
            auto& info = sessionInfos[static_cast<std::size_t>(c.index)];
            info.user = user.user;
            info.authenticated = true;
        }
        recordChanged.notify_all();
    }

    // Returns a copy because test threads call it too, through secretOfUser. After a login without
    // a secret it gives an empty string, which proofMatches refuses.
    std::optional<std::string> lastSecret(const std::string& user) const {
        std::lock_guard<std::mutex> recordLock(recordMutex);
        const auto it = secretsByUser.find(gwLower(user));
        if (it == secretsByUser.end()) return std::nullopt;
        return it->second;
    }

    // The first check that fails decides the answer: scripted reply, user and password, V-Fob
    // requirement, token code. A scripted reply goes out without any look at the request, and the
    // session does not become authenticated.
    void login(GwConnection& c, const GatewayFrame& request) {
        std::optional<std::string> scripted;
        {
            std::lock_guard<std::mutex> lock(plainAnswerMutex);
            scripted = loginReply;
        }
        if (scripted) return deliverReply(c, replyFrame(request, gwBytes(*scripted)).encode());
        const auto fields = gwReadFields(request.body, 6);
        const auto user = fields.empty() ? std::nullopt : findUser(fields[0]);
        // Too few fields, an unknown name and a wrong password give the same text. fields[1] is
        // read only when a user was found, which implies that the fields are there.
        if (!user || user->password != fields[1]) {
            return deliverReply(c, replyFrame(request, gwBytes("1|Bad Username/Password")).encode());
        }
        // Reached with a correct password only, so a wrong one is reported as such even for these
        // users.
        if (user->vfobRequired) return deliverReply(c, notice(request, -2, kGwVfobText));
        // A user without a V-Fob code set is let in whatever the request carries in that field.
        if (!user->vfob.empty()) {
            const std::string& code = fields.size() > 2 ? fields[2] : std::string();
            // "12a4" or an empty code gets the message about a numeric token, while a wrong but
            // numeric one fails verification. The parameter is unsigned char because isdigit is
            // not defined for negative values.
            const bool numeric = !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char ch) { return std::isdigit(ch); });
            if (!numeric) return deliverReply(c, replyFrame(request, gwBytes("1|Numeric token code must be supplied")).encode());
            if (code != user->vfob) return deliverReply(c, replyFrame(request, gwBytes("1|V-Fob Verify Failed")).encode());
        }
        const bool withoutSecret = loginWithoutSecret;
        const std::string secret = withoutSecret ? std::string() : gwRandomHex(16);
        // Done before the reply is queued, so a client that sees the reply can rely on the session
        // being recorded as authenticated.
        authenticated(c, *user, secret);
        std::string text = "0|";
        if (!withoutSecret) {
            // For user "ann" the text begins "0|secret|32|", then the 32 digits and
            // "|user|3|ann|". Without a secret it starts "0|user|".
            text += "secret|";
            gwAppendField(text, secret);
        }
        const std::pair<const char*, std::string> pairs[] = {
            {"user", user->user},
            {"uuid", std::to_string(user->uuid)},
            {"firm", std::to_string(user->firm)},
            {"emailAddr", user->email},
            {"fullName", user->fullName},
        };
        for (const auto& [key, value] : pairs) {
            text += key;
            text += '|';
            gwAppendField(text, value);
        }
        deliverReply(c, replyFrame(request, gwBytes(text)).encode());
        // The graceful close first writes what is queued on the connection, so a login reply
        // queued there still goes out.
        if (dropAfterLogin) closeConnection(c, true);
    }

    void challenge(GwConnection& c, const GatewayFrame& request) {
        if (frameScript.refuseChallenge) return deliverReply(c, replyFrame(request, gwBytes("1|Challenge refused")).encode());
        // Replaces a challenge not used yet. A refused request does not get here and leaves the
        // earlier one standing.
        c.challenge = gwRandomHex(12);
        std::string text = "0|";
        gwAppendField(text, c.challenge);
        deliverReply(c, replyFrame(request, gwBytes(text)).encode());
    }

    // The proof of a re-login or unlock: SHA-1 of nonce + challenge + secret + nonce, upper-case hex,
    // against the challenge last given on this connection (used once).
    bool proofMatches(GwConnection& c, const std::string& nonce, const std::string& proof, const std::string& secret) {
        const std::string challengeText = c.challenge;
        // Cleared before the comparison, so that a failed attempt uses the challenge up as well.
        c.challenge.clear();
        if (challengeText.empty() || secret.empty()) return false;
        return gwSha1UpperHex(nonce + challengeText + secret + nonce) == proof;
    }

    // Needs no password: the proof shows that the client knows the user's last secret, whichever
    // connection that came from.
    void relogin(GwConnection& c, const GatewayFrame& request) {
        const auto fields = gwReadFields(request.body, 3);
        const auto user = fields.empty() ? std::nullopt : findUser(fields[0]);
        if (user && user->vfobRequired) {
            // This path skips proofMatches, so the challenge is cleared by hand to keep it from
            // serving a later attempt.
            c.challenge.clear();
            return deliverReply(c, notice(request, -2, kGwVfobText));
        }
        const auto secret = user ? lastSecret(user->user) : std::nullopt;
        // Evaluated from left to right: the fields and the secret are touched only once the user
        // and the secret are known to exist.
        if (!user || !secret || !proofMatches(c, fields[1], fields[2], *secret)) {
            c.challenge.clear();
            return deliverReply(c, replyFrame(request, gwBytes("1|Re-login refused")).encode());
        }
        // The old secret carries over to this connection, so both sides go on signing with it and
        // no new one is sent.
        authenticated(c, *user, *secret);
        deliverReply(c, replyFrame(request, gwBytes("0")).encode());
        if (dropAfterLogin) closeConnection(c, true);
    }

    void unlock(GwConnection& c, const GatewayFrame& request) {
        // Seven fields must be present, though only the first four are used: user, password, nonce
        // and proof.
        const auto fields = gwReadFields(request.body, 7);
        const auto user = fields.empty() ? std::nullopt : findUser(fields[0]);
        if (user && user->vfobRequired) {
            c.challenge.clear();
            // Unlike login and re-login, which send a notice, unlock gives this text in an
            // ordinary response.
            return deliverReply(c, replyFrame(request, gwBytes(kGwVfobText)).encode());
        }
        bool ok = false;
        if (user && user->password == fields[1]) {
            // The session's own secret when it belongs to this user, else the user's last one.
            const auto secret = (!c.secret.empty() && gwLower(c.user) == gwLower(user->user))
                                    ? std::optional<std::string>(c.secret)
                                    : lastSecret(user->user);
            ok = secret && proofMatches(c, fields[2], fields[3], *secret);
        }
        // Needed for the case of a wrong password, where proofMatches did not run and the
        // challenge would remain.
        c.challenge.clear();
        if (ok) {
            std::vector<TerminalLockObserver> observers;
            {
                std::lock_guard<std::mutex> scriptLock(scriptMutex);
                observers = terminalLockObservers;
            }
            // Called on the gateway thread from a copy of the list, without the lock, and before
            // the reply is queued: by the time a client reads "0", the observers have run.
            for (const auto& observer : observers) observer(user->user);
        }
        deliverReply(c, replyFrame(request, gwBytes(ok ? "0" : "1|Unlock refused")).encode());
    }

    // ---- services ----

    void serviceRequest(GwConnection& c, const GatewayFrame& request) {
        Handler handler;
        {
            std::lock_guard<std::mutex> scriptLock(scriptMutex);
            const auto it = handlers.find(request.applicationId);
            // A copy is called, without the lock, so a handler may itself call setHandler, and one
            // that is replaced meanwhile can finish.
            if (it != handlers.end()) handler = it->second;
        }
        if (!handler) {
            GatewayFrame error = replyFrame(request, gwBytes("Unknown application " + std::to_string(request.applicationId)));
            // An application id without a handler is answered with an unsigned notice that keeps
            // the request's message id and argument.
            error.requestType = kGwRequestTypeNotice;
            return deliverReply(c, error.encode());
        }
        SessionInfo session;
        {
            std::lock_guard<std::mutex> recordLock(recordMutex);
            session = sessionInfos[static_cast<std::size_t>(c.index)];
        }
        std::optional<Reply> reply;
        // An exception that left the thread's function would end the whole process; those derived
        // from std::exception become a notice and the session goes on.
        try {
            reply = handler(request, session);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "test gateway: handler of application %d failed: %s\n", request.applicationId, e.what());
            GatewayFrame error = replyFrame(request, gwBytes("Service failed"));
            error.requestType = kGwRequestTypeNotice;
            return deliverReply(c, error.encode());
        }
        // No reply is a valid result; a test can still send something later through sendPush or
        // sendFrame.
        if (!reply) return;
        GatewayFrame frame = replyFrame(request, std::move(reply->payload));
        // The handler decides on both types; the argument is the request's own unless the reply
        // names another.
        frame.type = reply->type;
        frame.requestType = reply->requestType;
        if (reply->applicationArgument) frame.applicationArgument = *reply->applicationArgument;
        deliverReply(c, outbound(c, std::move(frame), true, reply->compress || options.compressReplies,
                                 frameScript.badSignatures));
    }

    // ---- frames out ----

    static GatewayFrame replyFrame(const GatewayFrame& request, std::vector<std::uint8_t> payload) {
        // Repeats the request's message id, application id, version and argument, so that a client
        // can match the reply to its request.
        GatewayFrame reply;
        reply.type = kGwTypeResponse;
        reply.requestType = kGwRequestTypeRequest;
        reply.messageId = request.messageId;
        reply.applicationId = request.applicationId;
        reply.applicationVersion = request.applicationVersion;
        reply.applicationArgument = request.applicationArgument;
        reply.payload = std::move(payload);
        return reply;
    }

    // A gateway notice (requestType 158), never signed.
    static std::vector<std::uint8_t> notice(const GatewayFrame& request, std::int32_t argument, const std::string& text) {
        GatewayFrame frame = replyFrame(request, gwBytes(text));
        frame.requestType = kGwRequestTypeNotice;
        frame.applicationArgument = argument;
        // Encoded directly without passing through outbound, which is where signing would happen.
        return frame.encode();
    }

    // `frame.payload` is the body. Signed when asked and the session holds a secret, except on the
    // system and gateway application ids; the compressed stream holds the signature block.
    // `badSignature`: sign with a wrong secret (replies follow the frame's script, scripted sends
    // the script as it is now).
    std::vector<std::uint8_t> outbound(const GwConnection& c, GatewayFrame frame, bool sign, bool compress,
                                       bool badSignature) {
        // Signing has to come before compression, so a client must inflate the payload before it
        // can check the signature.
        if (sign && !c.secret.empty() && frame.applicationId != kGwAppSystem && frame.applicationId != kGwAppGateway) {
            gwSignFrame(frame, signingSecret(c, badSignature));
        }
        if (compress) {
            frame.payload = gwDeflate(frame.payload);
            frame.flags |= kGwFlagCompressed;
        }
        trace("session " + std::to_string(c.index) + " -> " + headerText(frame));
        return frame.encode();
    }

    // The altered secret yields a block of the right shape and length whose ten signature bytes do
    // not fit.
    static std::string signingSecret(const GwConnection& c, bool bad) { return bad ? c.secret + "-wrong" : c.secret; }

    // Silence outranks holding, and holding outranks the delay. System transactions, notices and
    // service replies all pass through here.
    void deliverReply(GwConnection& c, std::vector<std::uint8_t> bytes) {
        // The reply is lost for good, whereas a held one can still be released.
        if (frameScript.silent) return;
        if (frameScript.hold) {
            held.push_back({GwClock::now(), c.index, std::move(bytes)});
            return;
        }
        const double delay = frameScript.delay;
        // The direct way is open only while nothing waits; otherwise this reply would go out
        // before earlier ones.
        if (delay <= 0 && pending.empty()) {
            c.plainQueue.push_back({std::move(bytes), true});
            return;
        }
        // Replies keep their order: none overtakes one that waits.
        auto due = GwClock::now() + std::chrono::duration_cast<GwClock::duration>(std::chrono::duration<double>(std::max(delay, 0.0)));
        // If the last waiting reply is due in 2 s and the delay was since set to 0, the new one is
        // due in 2 s as well.
        if (!pending.empty()) due = std::max(due, pending.back().due);
        pending.push_back({due, c.index, std::move(bytes)});
    }

    void deliverDueReplies() {
        const auto now = GwClock::now();
        while (!pending.empty() && pending.front().due <= now) {
            // A reply whose session has closed finds no connection and is dropped.
            if (GwConnection* c = findConnection(pending.front().session)) {
                c->plainQueue.push_back({std::move(pending.front().bytes), true});
            }
            pending.pop_front();
        }
    }

    // Goes through `pending` and not straight to the connections, so released replies line up
    // behind those that wait. They share one due time and keep their order; with nothing waiting
    // they leave in the same pass, as commands run before due replies.
    void releaseHeld() {
        auto due = GwClock::now();
        if (!pending.empty()) due = std::max(due, pending.back().due);
        for (auto& reply : held) pending.push_back({due, reply.session, std::move(reply.bytes)});
        held.clear();
    }

    void queueOn(std::optional<int> session, std::vector<std::uint8_t> bytes) {
        // The bytes are still encrypted, but get no header, signature or compression. With no
        // matching session nothing is sent.
        if (GwConnection* c = findConnection(session)) c->plainQueue.push_back({std::move(bytes), false});
    }

    // ---- diagnostics ----

    static std::string headerText(const GatewayFrame& frame) {
        char text[160];
        std::snprintf(text, sizeof text, "type %d requestType %d id %d app %d arg %d flags 0x%x payload %zu",
                      frame.type, frame.requestType, frame.messageId, frame.applicationId, frame.applicationArgument,
                      static_cast<unsigned>(frame.flags), frame.payload.size());
        return text;
    }

    void trace(const std::string& line) const {
        if (options.verbose) std::fprintf(stderr, "test gateway: %s\n", line.c_str());
    }

    // ---- scripted sends (gateway thread) ----

    void sendPushNow(std::int32_t applicationId, std::int32_t applicationArgument, std::vector<std::uint8_t> payload,
                     std::int32_t type, std::int32_t messageId, std::optional<int> session) {
        // Chosen when the command runs, so "the newest session" is the newest at that time and not
        // when the test made the call.
        GwConnection* c = findConnection(session);
        if (!c) return;
        GatewayFrame frame;
        frame.type = type;
        frame.requestType = kGwRequestTypeRequest;
        frame.messageId = messageId;
        frame.applicationId = applicationId;
        frame.applicationArgument = applicationArgument;
        frame.payload = std::move(payload);
        c->plainQueue.push_back({outbound(*c, std::move(frame), true, false, badSignatures), false});
    }

    void sendFrameNow(GatewayFrame frame, bool sign, std::size_t pieceSize, std::optional<int> session) {
        GwConnection* c = findConnection(session);
        if (!c) return;
        const bool compress = (frame.flags & kGwFlagCompressed) != 0;
        // The flag serves as the request to compress. It is taken off so that outbound sets it
        // again after deflating the payload, with the signature block already inside.
        frame.flags &= ~kGwFlagCompressed;
        // Signed whatever the application id and even without a secret: the test asked for it.
        if (sign) gwSignFrame(frame, signingSecret(*c, badSignatures));
        // Asked not to sign, because a wanted signature is already in the payload and a second
        // block would go in front of it.
        auto bytes = outbound(*c, std::move(frame), false, compress, false);
        if (pieceSize == 0 || pieceSize >= bytes.size()) {
            c->plainQueue.push_back({std::move(bytes), false});
            return;
        }
        // A frame of 100 bytes with a piece size of 40 becomes pieces of 40, 40 and 20, each
        // encrypted and sent separately.
        for (std::size_t offset = 0; offset < bytes.size(); offset += pieceSize) {
            const std::size_t end = std::min(bytes.size(), offset + pieceSize);
            c->plainQueue.push_back({std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                                               bytes.begin() + static_cast<std::ptrdiff_t>(end)),
                                     false});
        }
    }
};

// ---- TestGateway ----

TestGateway::TestGateway(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

TestGateway::~TestGateway() { stop(); }

std::shared_ptr<TestGateway> TestGateway::create(Options options) {
    return std::shared_ptr<TestGateway>(new TestGateway(std::move(options)));
}

std::uint16_t TestGateway::start() { return impl_->start(); }

void TestGateway::stop() { impl_->stop(); }

// Gives 0 before the first start and still the last port after a stop.
std::uint16_t TestGateway::port() const { return impl_->boundPort; }

const TestCertificates& TestGateway::certificates() const { return impl_->certificates; }

void TestGateway::writeCaFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Loaded certificates may come without their authority: the server certificate (and its chain)
    // is then what the client has to trust.
    const auto& pem = impl_->certificates.caCertificatePem.empty() ? impl_->certificates.certificatePem
                                                                   : impl_->certificates.caCertificatePem;
    out << pem;
    // Tests the stream after the write, which also catches a path that could not be opened.
    if (!out) throw std::runtime_error("test gateway: cannot write " + path);
}

// A user of the same name, ignoring case, is replaced as a whole. Secrets already given out stay
// filed under the name.
void TestGateway::addUser(User user) {
    std::lock_guard<std::mutex> scriptLock(impl_->scriptMutex);
    auto& users = impl_->users;
    const std::string name = gwLower(user.user);
    const auto it = std::find_if(users.begin(), users.end(), [&](const User& u) { return gwLower(u.user) == name; });
    if (it != users.end()) {
        *it = std::move(user);
    } else {
        users.push_back(std::move(user));
    }
}

void TestGateway::addTerminalLockObserver(TerminalLockObserver observer) {
    // Ignored here, since calling an empty std::function would throw on the gateway thread.
    if (!observer) return;
    std::lock_guard<std::mutex> scriptLock(impl_->scriptMutex);
    impl_->terminalLockObservers.push_back(std::move(observer));
}

// The weak owner ties the count to the service's life: once the owner is gone, servicesIdle drops
// the entry without calling it.
void TestGateway::addWorkInFlight(std::weak_ptr<const void> owner, std::function<std::size_t()> inFlight) {
    if (!inFlight) return;
    std::lock_guard<std::mutex> workLock(impl_->serviceWorkMutex);
    impl_->serviceWork.emplace_back(std::move(owner), std::move(inFlight));
}

void TestGateway::setHandler(std::int32_t applicationId, Handler handler) {
    std::lock_guard<std::mutex> scriptLock(impl_->scriptMutex);
    if (handler) {
        impl_->handlers[applicationId] = std::move(handler);
    } else {
        // An empty handler removes the entry, and later requests of that application get the
        // "Unknown application" notice.
        impl_->handlers.erase(applicationId);
    }
}

std::vector<GatewayFrame> TestGateway::receivedFrames() const {
    std::lock_guard<std::mutex> recordLock(impl_->recordMutex);
    return impl_->frames;
}

// Frames recorded before the call count too, so a test may send first and wait afterwards. The
// deadline covers the whole call, not each round.
std::optional<GatewayFrame> TestGateway::waitForFrame(const std::function<bool(const GatewayFrame&)>& pred,
                                                      double timeoutSeconds) const {
    const auto deadline = GwClock::now() + std::chrono::duration_cast<GwClock::duration>(
                                               std::chrono::duration<double>(std::max(timeoutSeconds, 0.0)));
    // The number of frames already tested: with 3 tested and 5 recorded, the frames at positions 3
    // and 4 are looked at next.
    std::size_t checked = 0;
    for (;;) {
        std::vector<GatewayFrame> fresh;
        {
            std::unique_lock<std::mutex> recordLock(impl_->recordMutex);
            // The condition is tested before any waiting, so even a timeout of 0 checks what has
            // been recorded so far.
            if (!impl_->recordChanged.wait_until(recordLock, deadline, [&] { return impl_->frames.size() > checked; })) {
                return std::nullopt;
            }
            fresh.assign(impl_->frames.begin() + static_cast<std::ptrdiff_t>(checked), impl_->frames.end());
            checked = impl_->frames.size();
        }
        // The predicate runs without the lock: it is the test's code.
        for (auto& frame : fresh) {
            if (pred(frame)) return std::move(frame);
        }
    }
}

// Counts sessions accepted since the gateway was created, closed ones included; a count of 0 or
// less is met at once.
bool TestGateway::waitForSessions(int count, double timeoutSeconds) const {
    const auto deadline = GwClock::now() + std::chrono::duration_cast<GwClock::duration>(
                                               std::chrono::duration<double>(std::max(timeoutSeconds, 0.0)));
    std::unique_lock<std::mutex> recordLock(impl_->recordMutex);
    return impl_->recordChanged.wait_until(recordLock, deadline, [&] {
        return impl_->sessionInfos.size() >= static_cast<std::size_t>(std::max(count, 0));
    });
}

int TestGateway::refusedConnections() const {
    std::lock_guard<std::mutex> recordLock(impl_->recordMutex);
    return impl_->refused;
}

// Asks the loop for its state at the end of a full pass and combines that with the services'
// counts. When the gateway is not running, the services alone decide.
bool TestGateway::isQuiet(std::uint64_t* activity, double timeoutSeconds) const {
    struct Answer {
        std::mutex mutex;  // guards quiet
        std::condition_variable given;
        std::optional<bool> quiet;
    };
    // Shared with the queued question, because this call may time out and return before the loop
    // gives its answer.
    const auto answer = std::make_shared<Answer>();
    Impl* const impl = impl_.get();
    // Before the question: a piece a service hands on later is then still counted, or already
    // among the gateway's commands ahead of the question. After the answer: a piece a handler gave
    // a service during the pass is counted by then.
    const bool servicesIdleBefore = impl->servicesIdle();
    bool asked = false;
    {
        // Keeps start and stop from changing `running` between the test and the post, which would
        // silently drop the question.
        std::lock_guard<std::mutex> lifecycleLock(impl->lifecycleMutex);
        if (impl->running) {
            impl->post([impl, answer] {
                // The command only registers the question. It is answered after input and output
                // had their turn in the same pass, and not in the middle of it.
                impl->quietQuestions.push_back([answer](bool quiet) {
                    {
                        std::lock_guard<std::mutex> lock(answer->mutex);
                        answer->quiet = quiet;
                    }
                    answer->given.notify_all();
                });
            });
            asked = true;
        }
    }
    bool quiet = true;
    if (asked) {
        std::unique_lock<std::mutex> lock(answer->mutex);
        answer->given.wait_for(lock, std::chrono::duration<double>(std::max(timeoutSeconds, 0.0)),
                               [&] { return answer->quiet.has_value(); });
        // No answer in time counts as not quiet.
        quiet = answer->quiet.value_or(false);
    }
    quiet = impl->servicesIdle() && servicesIdleBefore && quiet;
    // Comparing the values of two calls tells whether bytes moved in between, which a single quiet
    // answer cannot show.
    if (activity) *activity = impl->bytesMoved.load();
    return quiet;
}

std::vector<SessionInfo> TestGateway::sessions() const {
    std::lock_guard<std::mutex> recordLock(impl_->recordMutex);
    return impl_->sessionInfos;
}

std::optional<std::string> TestGateway::secretOfUser(const std::string& user) const { return impl_->lastSecret(user); }

void TestGateway::sendPush(std::int32_t applicationId, std::int32_t applicationArgument, std::vector<std::uint8_t> payload,
                           std::int32_t type, std::int32_t messageId, std::optional<int> session) {
    Impl* impl = impl_.get();
    // The plain pointer is good for the life of the command: commands run on the gateway thread,
    // which is joined before Impl is destroyed. The call returns without waiting for the send.
    impl->post([impl, applicationId, applicationArgument, payload = std::move(payload), type, messageId, session]() mutable {
        impl->sendPushNow(applicationId, applicationArgument, std::move(payload), type, messageId, session);
    });
}

void TestGateway::sendMultiPush(const std::vector<PushRecord>& records, std::int32_t messageId,
                                std::optional<int> session) {
    std::vector<std::uint8_t> payload;
    // The payload is the number of records, then for each its application id, message id, data
    // length and data. One record with 5 data bytes makes 4 + 12 + 5 = 21 bytes.
    gwAppendBe32(payload, static_cast<std::uint32_t>(records.size()));
    for (const auto& record : records) {
        gwAppendBe32(payload, static_cast<std::uint32_t>(record.applicationId));
        gwAppendBe32(payload, static_cast<std::uint32_t>(record.messageId));
        gwAppendBe32(payload, static_cast<std::uint32_t>(record.data.size()));
        payload.insert(payload.end(), record.data.begin(), record.data.end());
    }
    // Travels under application id 0, which outbound leaves unsigned.
    sendPush(0, 0, std::move(payload), kGwTypeMultiPush, messageId, session);
}

void TestGateway::sendNotice(std::int32_t applicationArgument, const std::string& text, std::int32_t messageId,
                             std::optional<int> session) {
    GatewayFrame frame;
    frame.type = kGwTypeResponse;
    frame.requestType = kGwRequestTypeNotice;
    frame.messageId = messageId;
    frame.applicationArgument = applicationArgument;
    frame.payload = gwBytes(text);
    // Sent unsigned and in one piece, like the notices the gateway gives by itself.
    sendFrame(frame, false, 0, session);
}

void TestGateway::sendFrame(const GatewayFrame& frame, bool sign, std::size_t pieceSize, std::optional<int> session) {
    Impl* impl = impl_.get();
    impl->post([impl, frame, sign, pieceSize, session]() mutable {
        impl->sendFrameNow(std::move(frame), sign, pieceSize, session);
    });
}

void TestGateway::sendRaw(std::vector<std::uint8_t> bytes, std::optional<int> session) {
    Impl* impl = impl_.get();
    impl->post([impl, bytes = std::move(bytes), session]() mutable { impl->queueOn(session, std::move(bytes)); });
}

// Sessions end gracefully, with queued pieces tried first. The listener stays open, so clients can
// connect again at once.
void TestGateway::closeSessions() {
    Impl* impl = impl_.get();
    impl->post([impl] {
        for (auto& connection : impl->connections) impl->closeConnection(*connection, true);
        impl->closePlainSockets();
    });
}

// Affects connections accepted from now on; sessions already open go on.
void TestGateway::setRefuseConnections(bool refuse) { impl_->refuseConnections = refuse; }

// Requests are still recorded and handlers still run, but their replies are discarded. Scripted
// sends are not affected.
void TestGateway::setSilent(bool silent) { impl_->silent = silent; }

void TestGateway::setAnswerWithoutTls(std::optional<std::string> bytes) {
    std::lock_guard<std::mutex> lock(impl_->plainAnswerMutex);
    impl_->plainAnswer = std::move(bytes);
}

// Stands for every later login until called with no value.
void TestGateway::setLoginReply(std::optional<std::string> payload) {
    std::lock_guard<std::mutex> lock(impl_->plainAnswerMutex);
    impl_->loginReply = std::move(payload);
}

// Takes effect after a successful login or re-login, not after a refused one.
void TestGateway::setDropAfterLogin(bool drop) { impl_->dropAfterLogin = drop; }

void TestGateway::setLoginWithoutSecret(bool without) { impl_->loginWithoutSecret = without; }

void TestGateway::setHoldReplies(bool hold) {
    // Cleared before the release is posted, so that frames handled after the release are no longer
    // held.
    impl_->holdReplies = hold;
    if (!hold) releaseHeldReplies();
}

// Turning it off this way leaves the replies held so far where they are until releaseHeldReplies
// is called.
void TestGateway::setHoldNewReplies(bool hold) { impl_->holdReplies = hold; }

void TestGateway::releaseHeldReplies() {
    Impl* impl = impl_.get();
    impl->post([impl] { impl->releaseHeld(); });
}

// Replies take the value from when their request was handled, scripted sends the one in force when
// their command runs.
void TestGateway::setBadSignatures(bool bad) { impl_->badSignatures = bad; }

void TestGateway::setRefuseChallenge(bool refuse) { impl_->refuseChallenge = refuse; }

// Zero or less means no delay. Replies already waiting keep their times, and new ones still line
// up behind them.
void TestGateway::setReplyDelay(double seconds) { impl_->replyDelay = seconds; }

}  // namespace testgateway
