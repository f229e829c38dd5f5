/*
 * Plays a small remote desktop over TLS: it draws a console and a list as PNG frames, takes keys,
 * mouse turns and resizes, and records what each client did for tests to check. An accept thread
 * starts one thread per connection, which redeems a one-time ticket, sends the opening messages
 * and then answers the client's messages until the session ends. Session records, tickets and
 * scripts are shared under one mutex, and record changes wake `waitFor`. A test calls `start`
 * first, then issues a ticket and passes it to the client, for example inside `sessionFile`. The
 * public class forwards to `Impl`.
 */
#include "testing/gateway/terminal/RemoteDesktopHost.h"

#include <cairo.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include <json/json.h>

#include "testing/gateway/TlsListener.h"

namespace testgateway {

namespace {

using Clock = std::chrono::steady_clock;

// The first byte of a message tells its type. kResize and kChannel travel both ways; kFrame,
// kProcess, kStatus and kEnd are sent by this host, and the others are read from the client.
constexpr std::uint8_t kHello = 1, kFrame = 2, kResize = 3, kKey = 4, kMouse = 5, kChannel = 6, kProcess = 7, kStatus = 8, kEnd = 9, kKeyItem = 10, kFocus = 11, kLogout = 12;
// 32 << 20 is 33,554,432 bytes. The session loop compares a client's announced length with it
// before allocating the payload.
constexpr std::uint32_t kMaxPayload = 32u << 20;

// Frames a payload as one type byte, a 32-bit length with the low byte first, and the bytes
// themselves. The length leaves out the five header bytes: a resize to 1024 by 768 has a payload
// of 4, so it goes out as 03, 04 00 00 00, 00 04, 00 03.
std::vector<std::uint8_t> message(std::uint8_t type, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> out{type};
    const auto length = static_cast<std::uint32_t>(payload.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((length >> shift) & 0xFF));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// Reads a 16-bit number, low byte first, and gives 0 when fewer than two bytes are left at the
// position. A caller that must tell a real 0 from a short message has to check the size itself.
std::uint16_t u16(const std::vector<std::uint8_t>& p, std::size_t at) {
    return at + 2 <= p.size() ? static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8)) : 0;
}

// Keeps the low 16 bits of the value, low byte first: 768 is 0x0300 and becomes 00 03. The desktop
// sizes are clamped to 8000 at most before they get here, so they fit.
void put16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Cairo hands over the PNG in consecutive pieces, so each one is appended to the vector behind the
// closure pointer.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// One key of the table below, with the character it types alone and the one it types with the
// 0x200 modifier bit set.
struct KeyRow {
    std::uint16_t code;
    char plain;
    char shifted;
};
constexpr KeyRow kRows[] = {
    {0x00, 'a', 'A'}, {0x01, 's', 'S'}, {0x02, 'd', 'D'}, {0x03, 'f', 'F'}, {0x04, 'h', 'H'}, {0x05, 'g', 'G'}, {0x06, 'z', 'Z'},
    {0x07, 'x', 'X'}, {0x08, 'c', 'C'}, {0x09, 'v', 'V'}, {0x0B, 'b', 'B'}, {0x0C, 'q', 'Q'}, {0x0D, 'w', 'W'}, {0x0E, 'e', 'E'},
    {0x0F, 'r', 'R'}, {0x10, 'y', 'Y'}, {0x11, 't', 'T'}, {0x12, '1', '!'}, {0x13, '2', '@'}, {0x14, '3', '#'}, {0x15, '4', '$'},
    {0x16, '6', '^'}, {0x17, '5', '%'}, {0x18, '=', '+'}, {0x19, '9', '('}, {0x1A, '7', '&'}, {0x1B, '-', '_'}, {0x1C, '8', '*'},
    {0x1D, '0', ')'}, {0x1E, ']', '}'}, {0x1F, 'o', 'O'}, {0x20, 'u', 'U'}, {0x21, '[', '{'}, {0x22, 'i', 'I'}, {0x23, 'p', 'P'},
    {0x25, 'l', 'L'}, {0x26, 'j', 'J'}, {0x27, '\'', '"'}, {0x28, 'k', 'K'}, {0x29, ';', ':'}, {0x2A, '\\', '|'}, {0x2B, ',', '<'},
    {0x2C, '/', '?'}, {0x2D, 'n', 'N'}, {0x2E, 'm', 'M'}, {0x2F, '.', '>'}, {0x31, ' ', ' '}, {0x32, '`', '~'},
};

}  // namespace

// Looks the key up in the table and picks the shifted column when bit 0x200 is set: code 0x12
// gives '1', or '!' with the bit. A code without a row gives 0, which the caller takes as "types
// nothing". The result has to be tested rather than the code, because code 0 is a real key, 'a'.
char RemoteDesktopHost::characterForKey(std::uint16_t keyCode, std::uint16_t modifiers) {
    for (const auto& row : kRows)
        if (row.code == keyCode) return (modifiers & 0x200) ? row.shifted : row.plain;
    return 0;
}

// Draws the whole desktop from the record passed in and returns it as PNG bytes. It takes no lock
// and reads no host state, so a session can render from a copy. The optional click is drawn last,
// as a dot on top of everything else.
std::vector<std::uint8_t> RemoteDesktopHost::renderDesktop(const SessionRecord& session, std::optional<std::pair<int, int>> click) {
    // Clamped here as well as in the session, so a record with sizes outside the range still
    // yields a drawable surface.
    const int width = std::clamp(session.width, 120, 8000);
    const int height = std::clamp(session.height, 80, 6000);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // The desktop: a blue field, a title strip and a console window.
    cairo_set_source_rgb(cr, 0.05, 0.27, 0.52);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_rectangle(cr, 0, 0, width, 28);
    cairo_fill(cr);
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    cairo_move_to(cr, 10, 19);
    const std::string title = "Kestrolan Desktop  " + session.user + "  " + std::to_string(width) + "x" + std::to_string(height);
    cairo_show_text(cr, title.c_str());
    const double left = 20, top = 48, consoleWidth = width - 40.0, consoleHeight = std::max(60.0, height * 0.6);
    cairo_set_source_rgb(cr, 0.02, 0.02, 0.02);
    cairo_rectangle(cr, left, top, consoleWidth, consoleHeight);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.3, 0.9, 0.4);
    // Lines are 20 units apart and 30 units are kept for the margins and the typing line. At
    // height 768 the console is 460.8 high, and (460.8 - 30) / 20 = 21.54 gives 21 lines; with 30
    // entered lines, drawing starts at index 9, so the newest stay in view. The lower bound of 1
    // keeps a line visible on a very small desktop.
    const std::size_t visible = static_cast<std::size_t>(std::max(1.0, (consoleHeight - 30) / 20));
    const std::size_t first = session.lines.size() > visible ? session.lines.size() - visible : 0;
    double y = top + 22;
    for (std::size_t i = first; i < session.lines.size(); ++i, y += 20) {
        cairo_move_to(cr, left + 10, y);
        cairo_show_text(cr, ("> " + session.lines[i]).c_str());
    }
    // After the loop, `y` stands one row below the last entered line, which is where the
    // unfinished line and its cursor belong.
    cairo_move_to(cr, left + 10, y);
    cairo_show_text(cr, ("> " + session.typing + "_").c_str());
    // The scrolling list under the console, from its first row on, as far as it has room.
    const double listY = top + consoleHeight + 12, listHeight = height - listY - 12;
    // A low desktop has no space for the list: at height 80 the console takes its minimum of 60,
    // the list would start at 120, and its height comes to -52. At 768 it starts at 520.8 and is
    // 235.2 high.
    if (listHeight >= 40) {
        cairo_set_source_rgb(cr, 0.92, 0.93, 0.95);
        cairo_rectangle(cr, left, listY, consoleWidth, listHeight);
        cairo_fill(cr);
        // The clip cuts off the part of the last row that reaches below the list, such as the
        // twelfth row in a height of 235.2. Save and restore confine the clip to this block;
        // otherwise a click dot outside the list would not show.
        cairo_save(cr);
        cairo_rectangle(cr, left, listY, consoleWidth, listHeight);
        cairo_clip(cr);
        const int firstRow = std::clamp(session.listTop, 0, kListRows - 1);
        double rowY = listY;
        for (int row = firstRow; row < kListRows && rowY < listY + listHeight; ++row, rowY += 20) {
            if (row % 2) {
                cairo_set_source_rgb(cr, 0.84, 0.86, 0.9);
                cairo_rectangle(cr, left, rowY, consoleWidth, 20);
                cairo_fill(cr);
            }
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
            cairo_move_to(cr, left + 10, rowY + 15);
            cairo_show_text(cr, ("Row " + std::to_string(row + 1) + " of " + std::to_string(kListRows)).c_str());
        }
        cairo_restore(cr);
    }
    if (click) {
        cairo_set_source_rgb(cr, 1.0, 0.62, 0.06);
        cairo_arc(cr, click->first, click->second, 8, 0, 6.2832);
        cairo_fill(cr);
    }
    // The context holds its own reference to the surface, so destroying it first leaves the
    // surface usable for writing the PNG.
    cairo_destroy(cr);
    std::vector<std::uint8_t> png;
    cairo_surface_write_to_png_stream(surface, &appendPng, &png);
    cairo_surface_destroy(surface);
    return png;
}

// Holds the listener, the threads and the shared state. `mutex_` is not recursive: callbacks given
// to `update` and `waitFor` run while it is held, so they must not call a method that locks it
// again. Network writes are done outside it, so a slow client does not hold up the test's getters.
class RemoteDesktopHost::Impl {
public:
    // `start` dereferences the certificates, so a set is generated when the options bring none.
    explicit Impl(Options options) : options_(std::move(options)) {
        if (!options_.certificates) options_.certificates = TestCertificates::generate();
    }
    ~Impl() { stop(); }

    // The listener must exist before the accept thread, which uses its descriptor at once, and the
    // stop flag has to be cleared before that thread first tests it. Clearing it also lets the
    // host be started again after a `stop`.
    std::uint16_t start() {
        listener_ = std::make_unique<TlsListener>("remote desktop host", *options_.certificates, options_.port, false);
        stopping_ = false;
        acceptThread_ = std::thread([this] { acceptLoop(); });
        return listener_->port();
    }

    // The order matters. Joining the accept thread first means no session can be added afterwards.
    // The session threads are then moved out under the lock but joined without it, because a
    // finishing session needs the same lock to update its record and forget its socket. The
    // listener goes last, since a session takes its TLS context from it. A second call finds
    // nothing left to join, so the destructor may call this again.
    void stop() {
        stopping_ = true;
        if (acceptThread_.joinable()) acceptThread_.join();
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(mutex_);
            threads.swap(sessionThreads_);
            // A session blocked in its handshake, a read or a write of a client that is still
            // connected but silent would never see the stop: its socket is shut under it.
            for (const int fd : sessionFds_) ::shutdown(fd, SHUT_RDWR);
        }
        for (auto& thread : threads)
            if (thread.joinable()) thread.join();
        listener_.reset();
    }

    // Gives 0 before `start` and after `stop`, when there is no listener.
    std::uint16_t port() const { return listener_ ? listener_->port() : 0; }

    // Makes a ticket of 24 random hexadecimal digits and stores it with its user and its expiry on
    // the steady clock, which changes of the system time do not affect. A lifetime of 0.5 seconds
    // becomes 500 milliseconds. `serve` removes the ticket at its first use.
    std::string issueTicket(const std::string& user) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::random_device device;
        std::string ticket;
        for (int i = 0; i < 24; ++i) ticket.push_back(kDigits[device() % 16]);
        std::lock_guard lock(mutex_);
        tickets_[ticket] = {user, Clock::now() + std::chrono::milliseconds(static_cast<long>(options_.ticketSeconds * 1000))};
        return ticket;
    }

    std::vector<SessionRecord> sessions() const {
        std::lock_guard lock(mutex_);
        return records_;
    }
    int refused() const {
        std::lock_guard lock(mutex_);
        return refused_;
    }
    // The texts are read once per session, right after its logon, so a change reaches later
    // sessions and not those already running.
    void setLaunchStatus(std::vector<std::string> texts) {
        std::lock_guard lock(mutex_);
        launchStatus_ = std::move(texts);
    }

    void endSessions(const std::string& reason) {
        std::lock_guard lock(mutex_);
        endReason_ = reason;
        ++endGeneration_;
    }
    // Tests the predicate at once and again after each wake-up, and returns its last result, so
    // false means the time ran out. The predicate runs with the mutex held and must work on the
    // records it is given; calling `sessions` from inside it would deadlock.
    bool waitFor(const std::function<bool(const std::vector<SessionRecord>&)>& pred, double seconds) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(static_cast<long>(seconds * 1000)), [&] { return pred(records_); });
    }

private:
    void acceptLoop() {
        while (!stopping_) {
            // Waiting at most 50 milliseconds at a time lets the loop notice the stop flag without
            // a connection arriving.
            pollfd p{listener_->fd(), POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int fd = ::accept4(listener_->fd(), nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            // The socket is registered and its thread stored under one lock. The new thread needs
            // that lock to forget the socket, so it cannot do so before the socket is in the set.
            // Threads of ended sessions stay in the list until `stop` joins them.
            std::lock_guard lock(mutex_);
            sessionFds_.insert(fd);
            sessionThreads_.emplace_back([this, fd] { runSession(fd); });
        }
    }

    // A channel packet from the host side: 20-byte header, payload.
    static std::vector<std::uint8_t> channelPacket(int type, const std::vector<std::uint8_t>& payload, std::uint32_t echo1 = 0,
                                                   std::uint32_t echo2 = 0) {
        // In the header, byte 0 is 1, the type is at 2, the payload length at 8 and 9, and the two
        // echo values at 12 and 16, low byte first. The length field has 16 bits, so a payload
        // must stay below 65,536 bytes.
        std::vector<std::uint8_t> packet(20, 0);
        packet[0] = 1;
        packet[2] = static_cast<std::uint8_t>(type);
        packet[8] = static_cast<std::uint8_t>(payload.size() & 0xFF);
        packet[9] = static_cast<std::uint8_t>(payload.size() >> 8);
        for (int i = 0; i < 4; ++i) {
            packet[12 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((echo1 >> (8 * i)) & 0xFF);
            packet[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((echo2 >> (8 * i)) & 0xFF);
        }
        packet.insert(packet.end(), payload.begin(), payload.end());
        // The packet travels behind its channel name, which is preceded by the name's length, 5. A
        // packet without payload therefore makes a body of 6 + 20 = 26 bytes and a message of 31.
        std::vector<std::uint8_t> body{5, 'V', 'C', 'K', 'X', 'G'};
        body.insert(body.end(), packet.begin(), packet.end());
        return message(kChannel, body);
    }
    // Writes each value as four bytes, low byte first. The cast to unsigned keeps the shifts well
    // defined for negative values.
    static std::vector<std::uint8_t> int32s(std::initializer_list<std::int32_t> values) {
        std::vector<std::uint8_t> out;
        for (const auto value : values)
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
        return out;
    }

    // Echoes whose time has come (a slow connection holds them back).
    using Echoes = std::deque<std::pair<Clock::time_point, std::vector<std::uint8_t>>>;
    // Sends from the front and stops at the first echo that is not due, so the order of the
    // heartbeats is kept: an echo queued on a fast link behind one that is held back waits for it.
    // A null queue is allowed, for the reads made before the session loop.
    void sendDueEchoes(SSL* ssl, Echoes* echoes) {
        const auto now = Clock::now();
        while (echoes && !echoes->empty() && echoes->front().first <= now) {
            writeAll(ssl, echoes->front().second);
            echoes->pop_front();
        }
    }

    // Fills the buffer completely or returns false, which every caller takes as the end of the
    // session. False can mean a stop, a scripted end or a failed read; bytes already taken are
    // then lost. A length of 0 succeeds without reading.
    bool readExact(SSL* ssl, int fd, std::uint8_t* out, std::size_t length, Echoes* echoes = nullptr) {
        std::size_t at = 0;
        while (at < length) {
            if (stopping_) return false;
            // The socket blocks: wait for bytes in short rounds, so that a scripted end and the
            // due echoes go out while the client is quiet.
            if (SSL_pending(ssl) == 0) {
                pollfd waiting{fd, POLLIN, 0};
                if (::poll(&waiting, 1, 20) == 0) {
                    if (checkEnd(ssl)) return false;
                    sendDueEchoes(ssl, echoes);
                    continue;
                }
            }
            const int n = SSL_read(ssl, out + at, static_cast<int>(length - at));
            if (n > 0) {
                at += static_cast<std::size_t>(n);
                continue;
            }
            // The two "want" results are no failure: TLS needs more traffic before it can deliver
            // data. Other reasons, a closed connection among them, end the session.
            const int reason = SSL_get_error(ssl, n);
            if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE) return false;
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 20);
            if (checkEnd(ssl)) return false;
            sendDueEchoes(ssl, echoes);
        }
        return true;
    }

    // Sends the whole message or returns false. The lock is held for all of it, so messages
    // written from different threads cannot be interleaved.
    bool writeAll(SSL* ssl, const std::vector<std::uint8_t>& bytes) {
        std::lock_guard lock(writeMutex_);
        std::size_t at = 0;
        while (at < bytes.size()) {
            const int n = SSL_write(ssl, bytes.data() + at, static_cast<int>(bytes.size() - at));
            if (n <= 0) {
                const int reason = SSL_get_error(ssl, n);
                // A repeated SSL_write must be given the same data again. It is, because `at`
                // moves on only after a successful write.
                if (reason == SSL_ERROR_WANT_WRITE || reason == SSL_ERROR_WANT_READ) continue;
                return false;
            }
            at += static_cast<std::size_t>(n);
        }
        return true;
    }

    // A scripted end of the sessions: sent here; true when the session is over.
    bool checkEnd(SSL* ssl) {
        std::string reason;
        {
            std::lock_guard lock(mutex_);
            if (endGeneration_ == seenEndGeneration_) return false;
            seenEndGeneration_ = endGeneration_;
            reason = endReason_;
        }
        writeAll(ssl, message(kEnd, std::vector<std::uint8_t>(reason.begin(), reason.end())));
        return true;
    }

    // Changes a record under the lock and wakes the waiting tests after releasing it. The session
    // is named by its index because a new session may make the vector move its records, which
    // would leave a kept reference dangling. Records are not removed, so the index stays valid.
    void update(std::size_t index, const std::function<void(SessionRecord&)>& change) {
        {
            std::lock_guard lock(mutex_);
            change(records_[index]);
        }
        changed_.notify_all();
    }

    // The record is copied under the lock and drawn without it, because rendering and PNG encoding
    // take long compared with the other users of the mutex. The payload begins with two 16-bit
    // zeros, and the image follows.
    bool sendFrame(SSL* ssl, std::size_t index, std::optional<std::pair<int, int>> click) {
        SessionRecord copy;
        {
            std::lock_guard lock(mutex_);
            copy = records_[index];
        }
        std::vector<std::uint8_t> payload;
        put16(payload, 0);
        put16(payload, 0);
        const auto png = renderDesktop(copy, click);
        payload.insert(payload.end(), png.begin(), png.end());
        return writeAll(ssl, message(kFrame, payload));
    }

    // Covers one connection from the handshake to the close. SSL_free leaves the descriptor open,
    // because SSL_set_fd does not pass on its ownership, so both ways out end in `closeSession`.
    void runSession(int fd) {
        // A client that hangs up costs a failed write, not the process: the signal of a write
        // to a closed socket stays blocked (and pending) on this thread.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        SSL* ssl = SSL_new(listener_->context());
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) != 1) {
            // A failed handshake leaves entries in this thread's OpenSSL error queue; they are
            // dropped, since the failure is handled here by closing.
            ERR_clear_error();
            SSL_free(ssl);
            closeSession(fd);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            seenEndGeneration_ = endGeneration_;
        }
        serve(ssl, fd);
        // Tells the client that the TLS stream ends here. Closing the write side of the socket
        // follows, while reading remains possible for the drain below.
        SSL_shutdown(ssl);
        SSL_free(ssl);
        // A close with the client's bytes unread would reset the connection, and the client could
        // lose the session's end still on its way: the client hangs up first (briefly waited for).
        ::shutdown(fd, SHUT_WR);
        char drain[4096];
        // 20 rounds of up to 50 milliseconds limit the wait to about one second. A round that
        // reads data counts too, so a client that keeps sending cannot hold the thread.
        for (int waited = 0; waited < 20; ++waited) {
            pollfd readable{fd, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0) continue;
            if (::recv(fd, drain, sizeof drain, 0) <= 0) break;
        }
        closeSession(fd);
    }

    // Forgotten before it is closed, so that `stop` never shuts a number the system gave again.
    void closeSession(int fd) {
        {
            std::lock_guard lock(mutex_);
            sessionFds_.erase(fd);
        }
        ::close(fd);
    }

    // Runs the session's protocol: the hello with its ticket, the opening messages, then one
    // client message per round. A return before the record is added leaves no trace in `sessions`;
    // after that point the way out leads through the last line, which marks the record closed.
    void serve(SSL* ssl, int fd) {
        std::uint8_t header[5];
        if (!readExact(ssl, fd, header, 5) || header[0] != kHello) return;
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(header[1 + i]) << (8 * i);
        // The hello comes before the ticket is checked, so it gets a much smaller limit than the
        // later messages.
        if (length > 65536) return;
        std::vector<std::uint8_t> body(length);
        if (!readExact(ssl, fd, body.data(), length)) return;
        Json::Value hello;
        Json::CharReaderBuilder builder;
        std::string errors;
        const std::string text(body.begin(), body.end());
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (!reader->parse(text.data(), text.data() + text.size(), &hello, &errors) || !hello.isObject()) return;
        std::string user;
        {
            std::lock_guard lock(mutex_);
            // A ticket works once: it is erased when accepted and also when found expired. A hello
            // without a ticket reads as an empty string, finds no entry and counts as refused.
            const auto it = tickets_.find(hello["ticket"].asString());
            if (it == tickets_.end() || it->second.expires < Clock::now()) {
                ++refused_;
                if (it != tickets_.end()) tickets_.erase(it);
            } else {
                user = it->second.user;
                tickets_.erase(it);
            }
        }
        // An empty user is the sign that no valid ticket was found. The client is told the reason,
        // and the waiting tests are woken although no record was added.
        if (user.empty()) {
            const std::string reason = "The logon ticket is not valid.";
            writeAll(ssl, message(kEnd, std::vector<std::uint8_t>(reason.begin(), reason.end())));
            changed_.notify_all();
            return;
        }
        std::size_t index = 0;
        {
            std::lock_guard lock(mutex_);
            SessionRecord record;
            record.user = user;
            record.clientName = hello["client"].asString();
            // A size missing from the hello reads as 0 and becomes the minimum, 120 by 80.
            record.width = std::clamp(hello["width"].asInt(), 120, 8000);
            record.height = std::clamp(hello["height"].asInt(), 80, 6000);
            record.open = true;
            records_.push_back(record);
            index = records_.size() - 1;
        }
        changed_.notify_all();
        std::vector<std::string> statusTexts;
        {
            std::lock_guard lock(mutex_);
            statusTexts = launchStatus_;
        }
        for (const auto& text : statusTexts) writeAll(ssl, message(kStatus, std::vector<std::uint8_t>(text.begin(), text.end())));
        std::vector<std::uint8_t> size;
        {
            std::lock_guard lock(mutex_);
            put16(size, records_[index].width);
            put16(size, records_[index].height);
        }
        // The client gets the size after clamping, which may differ from the one it asked for, and
        // gets it before the first frame drawn in that size.
        writeAll(ssl, message(kResize, size));
        sendFrame(ssl, index, std::nullopt);
        writeAll(ssl, channelPacket(12, int32s({2000, 10000, 500, 3000, 1000, 3, 5000})));
        writeAll(ssl, channelPacket(13, {}, 5, 6));
        Echoes echoes;  // waiting for their time, oldest first
        // Bytes of channel packets that are not complete yet. They are kept across messages,
        // because one packet may arrive in several pieces.
        std::vector<std::uint8_t> channelStream;
        // Decides what happens to heartbeats: Fast echoes at once, Slow after 1.2 seconds, and
        // Lost not at all. A change affects heartbeats that arrive afterwards; echoes already
        // queued still go out.
        enum class Link { Fast, Slow, Lost } link = Link::Fast;
        std::optional<std::pair<int, int>> click;
        // A line entered on the desktop: some are commands of this demo host.
        const auto enteredCommand = [&](const std::string& entered) {
            if (entered == "BYE") writeAll(ssl, channelPacket(11, {}));
            else if (entered == "SLOW") link = Link::Slow;
            else if (entered == "LOST") link = Link::Lost;
            else if (entered == "FAST") link = Link::Fast;
            else if (entered == "WEB") {
                const std::string url = "https://www.example.com/kestrolan";
                writeAll(ssl, channelPacket(4, std::vector<std::uint8_t>(url.begin(), url.end())));
            } else if (entered == "SEE") writeAll(ssl, channelPacket(7, int32s({10, 20, 300, 40})));
            else if (entered == "HIDE") writeAll(ssl, channelPacket(2, {}));
            else if (entered == "SHOW") writeAll(ssl, channelPacket(1, {}));
            else if (entered == "WINDOWS") {
                // Seamless windows known by name (no process commands): two windows, the
                // second renamed, and a nameless one that is not taken.
                for (const char* notice : {R"({"event":"createWindow","window":601,"name":"Calculator","codePage":1252})",
                                           R"({"event":"createWindow","window":602,"name":"Notepad","codePage":1252})",
                                           R"({"event":"createWindow","window":603,"name":""})",
                                           R"({"event":"renameWindow","window":602,"name":"Notes - Notepad","codePage":1250})"}) {
                    const std::string text(notice);
                    writeAll(ssl, message(kProcess, std::vector<std::uint8_t>(text.begin(), text.end())));
                }
            } else if (entered == "APPS") {
                // Seamless applications: two processes of one application, one of another,
                // and a window of each application.
                for (const char* notice : {R"({"event":"createProcess","pid":101,"name":"Office#Excel","path":"C:\\Office\\excel.exe","codePage":1252})",
                                           R"({"event":"createProcess","pid":102,"name":"Office#Excel","path":"C:\\Office\\excel.exe","codePage":1252})",
                                           R"({"event":"createProcess","pid":103,"name":"Office#Word","path":"C:\\Office\\winword.exe","codePage":1252})",
                                           R"({"event":"createWindow","window":501,"pid":101})",
                                           R"({"event":"createWindow","window":502,"pid":103})"}) {
                    const std::string text(notice);
                    writeAll(ssl, message(kProcess, std::vector<std::uint8_t>(text.begin(), text.end())));
                }
            }
        };
        while (!stopping_) {
            // The queue is passed along so that held-back echoes go out while the host waits for
            // the client's next message.
            if (!readExact(ssl, fd, header, 5, &echoes)) break;
            length = 0;
            for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(header[1 + i]) << (8 * i);
            if (length > kMaxPayload) break;
            // The payload is read before the type is looked at. A message of an unknown type, or
            // one too short for its type, is thus skipped as a whole and the next header is found
            // in the right place.
            std::vector<std::uint8_t> payload(length);
            if (length && !readExact(ssl, fd, payload.data(), length, &echoes)) break;
            if (header[0] == kKey && payload.size() >= 5) {
                const KeyRecord key{u16(payload, 0), u16(payload, 2), payload[4] != 0};
                std::string entered;
                update(index, [&](SessionRecord& record) {
                    record.keys.push_back(key);
                    if (!key.down) return;
                    // Key 0x24 enters the line and 0x33 takes one character back; neither has a
                    // row in the table. Releases are recorded but change nothing on the desktop,
                    // and no frame is sent for them.
                    if (key.keyCode == 0x24) {
                        record.lines.push_back(record.typing);
                        entered = record.typing;
                        record.typing.clear();
                    } else if (key.keyCode == 0x33) {
                        if (!record.typing.empty()) record.typing.pop_back();
                    } else if (const char c = characterForKey(key.keyCode, key.modifiers)) {
                        record.typing.push_back(c);
                    }
                });
                if (key.down) sendFrame(ssl, index, click);
                // For a key that entered nothing `entered` is still empty, and an empty text
                // matches no command.
                enteredCommand(entered);
            } else if (header[0] == kMouse && payload.size() >= 6) {
                // The position and the wheel are signed: 0xFFFF is read as -1. A turn of 3 with
                // the list at row index 10 moves it to 7, and the clamp in the update below stops
                // it at either end of the list.
                const MouseRecord mouse{static_cast<std::int16_t>(u16(payload, 0)), static_cast<std::int16_t>(u16(payload, 2)), payload[4],
                                        static_cast<std::int8_t>(payload[5])};
                update(index, [&](SessionRecord& record) {
                    record.mice.push_back(mouse);
                    // A turn back (positive) shows earlier rows, forward later ones.
                    if (!mouse.buttons) record.listTop = std::clamp(record.listTop - mouse.wheel, 0, kListRows - 1);
                });
                // The last click is remembered, so the frames sent after later keys or resizes
                // still show its dot. Plain movement is recorded without a new frame.
                if (mouse.buttons) click = std::make_pair(mouse.x, mouse.y);
                if (mouse.buttons || mouse.wheel) sendFrame(ssl, index, click);
            } else if (header[0] == kKeyItem && payload.size() >= 14) {
                const auto u32 = [&](std::size_t at) {
                    std::uint32_t v = 0;
                    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(payload[at + static_cast<std::size_t>(i)]) << (8 * i);
                    return v;
                };
                // The 14 bytes hold a 16-bit, two 32-bit and two more 16-bit fields at 0, 2, 6, 10
                // and 12, with the low byte first.
                const KeyItemRecord item{u16(payload, 0), static_cast<int>(static_cast<std::int32_t>(u32(2))), u32(6), u16(payload, 10), u16(payload, 12)};
                // A character without a virtual key or a held special key is typed: 13 enters the
                // line, 8 takes one back.
                const bool typed = item.virtualKey == 0 && item.character != 0 && item.modifierChar == 0 && item.modifierChar2 == 0 &&
                                   (item.modifiers & ~0x200u) == 0;
                // Optional here, because an untyped item must be told from an entered empty line.
                // A character outside printable ASCII counts as typed and brings a new frame, but
                // adds nothing to the line.
                std::optional<std::string> entered;
                update(index, [&](SessionRecord& record) {
                    record.keyItems.push_back(item);
                    if (!typed) return;
                    if (item.character == 13) {
                        record.lines.push_back(record.typing);
                        entered = record.typing;
                        record.typing.clear();
                    } else if (item.character == 8) {
                        if (!record.typing.empty()) record.typing.pop_back();
                    } else if (item.character >= 0x20 && item.character < 0x7f) {
                        record.typing.push_back(static_cast<char>(item.character));
                    }
                });
                if (typed) sendFrame(ssl, index, click);
                if (entered) enteredCommand(*entered);
            } else if (header[0] == kLogout) {
                // The user logged off: the host ends the session normally.
                update(index, [&](SessionRecord& record) { ++record.logouts; });
                // An empty reason marks the end as normal, unlike the refused logon, which sends a
                // text.
                writeAll(ssl, message(kEnd, std::vector<std::uint8_t>()));
                break;
            } else if (header[0] == kFocus && payload.size() >= 4) {
                std::uint32_t window = 0;
                for (int i = 0; i < 4; ++i) window |= static_cast<std::uint32_t>(payload[static_cast<std::size_t>(i)]) << (8 * i);
                update(index, [&](SessionRecord& record) { record.focusedWindows.push_back(window); });
            } else if (header[0] == kResize && payload.size() >= 4) {
                // The clamped size is recorded, sent back and used for the next frame, so the
                // three agree: a wish for 100 by 50 becomes 120 by 80.
                const int width = std::clamp<int>(u16(payload, 0), 120, 8000);
                const int height = std::clamp<int>(u16(payload, 2), 80, 6000);
                update(index, [&](SessionRecord& record) {
                    record.width = width;
                    record.height = height;
                    record.resizes.emplace_back(width, height);
                });
                std::vector<std::uint8_t> answer;
                put16(answer, width);
                put16(answer, height);
                writeAll(ssl, message(kResize, answer));
                // The condition makes sure that the length byte and the whole channel name are
                // present before they are skipped. The name itself is not compared.
                sendFrame(ssl, index, click);
            } else if (header[0] == kChannel && !payload.empty() && payload.size() >= 1u + payload[0]) {
                // Pieces of the client's packets: whole packets are cut out of their stream.
                channelStream.insert(channelStream.end(), payload.begin() + 1 + payload[0], payload.end());
                while (channelStream.size() >= 20) {
                    // The length at 8 leaves out the 20-byte header. With 50 bytes collected and a
                    // length of 16, a packet of 36 is cut out and 14 bytes stay until the rest of
                    // the next header arrives.
                    const std::size_t total = 20u + u16(channelStream, 8);
                    if (channelStream.size() < total) break;
                    const std::vector<std::uint8_t> packet(channelStream.begin(), channelStream.begin() + static_cast<long>(total));
                    channelStream.erase(channelStream.begin(), channelStream.begin() + static_cast<long>(total));
                    const int type = u16(packet, 2);
                    update(index, [&](SessionRecord& record) {
                        record.channelTypes.push_back(type);
                        if (type == 8) record.keyboardReports.push_back(u16(packet, 10));
                        // The text follows the header and its last byte is left out. The test for
                        // more than 20 bytes keeps the end of the range from falling before its
                        // start.
                        if (type == 13 && total > 20) record.version.assign(packet.begin() + 20, packet.end() - 1);
                        if (type == 10) ++record.heartbeats;
                    });
                    // An echo returns the first 16 payload bytes, so a shorter heartbeat is
                    // counted but not answered: 20 + 16 = 36.
                    if (type == 10 && total >= 36 && link != Link::Lost) {
                        const std::vector<std::uint8_t> echo(packet.begin() + 20, packet.begin() + 36);
                        const auto due = Clock::now() + (link == Link::Slow ? std::chrono::milliseconds(1200) : std::chrono::milliseconds(0));
                        echoes.emplace_back(due, channelPacket(10, echo));
                        // Counts the echo when it is queued, so on a slow link the number can run
                        // ahead of what the client has received.
                        update(index, [](SessionRecord& record) { ++record.echoes; });
                        sendDueEchoes(ssl, &echoes);
                    }
                }
            }
        }
        // Reached however the loop ended. The record stays in the list with its history and is
        // just marked closed, which also wakes a test waiting for that.
        update(index, [](SessionRecord& record) { record.open = false; });
    }

    struct Ticket {
        std::string user;
        Clock::time_point expires;
    };

    Options options_;
    std::unique_ptr<TlsListener> listener_;
    // Atomic because the accept and session threads read it without taking the mutex.
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;  // guards tickets_, records_, refused_, the end script, launchStatus_ and sessionThreads_
    mutable std::condition_variable changed_;
    std::vector<std::thread> sessionThreads_;
    std::set<int> sessionFds_;  // the sessions' sockets, open until their thread closes them
    std::map<std::string, Ticket> tickets_;
    // Grows by one for each accepted logon, and its order is the order of the logons.
    std::vector<SessionRecord> records_;
    int refused_ = 0;
    std::string endReason_;
    std::vector<std::string> launchStatus_;
    int endGeneration_ = 0;
    int seenEndGeneration_ = 0;
    std::mutex writeMutex_;  // one writer at a time on a session's TLS

};

std::shared_ptr<RemoteDesktopHost> RemoteDesktopHost::create(Options options) {
    return std::shared_ptr<RemoteDesktopHost>(new RemoteDesktopHost(std::move(options)));
}

RemoteDesktopHost::RemoteDesktopHost(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}
// Defined below `Impl`, since destroying the owned object needs its complete type. Its destructor
// calls `stop`, so letting go of the host ends its threads.
RemoteDesktopHost::~RemoteDesktopHost() = default;
std::uint16_t RemoteDesktopHost::start() { return impl_->start(); }
void RemoteDesktopHost::stop() { impl_->stop(); }
std::uint16_t RemoteDesktopHost::port() const { return impl_->port(); }
std::string RemoteDesktopHost::issueTicket(const std::string& user) { return impl_->issueTicket(user); }
std::vector<RemoteDesktopHost::SessionRecord> RemoteDesktopHost::sessions() const { return impl_->sessions(); }
int RemoteDesktopHost::refusedTickets() const { return impl_->refused(); }
void RemoteDesktopHost::endSessions(const std::string& reason) { impl_->endSessions(reason); }
void RemoteDesktopHost::setLaunchStatus(std::vector<std::string> texts) { impl_->setLaunchStatus(std::move(texts)); }
bool RemoteDesktopHost::waitFor(const std::function<bool(const std::vector<SessionRecord>&)>& pred, double seconds) const {
    return impl_->waitFor(pred, seconds);
}

// Builds the connection file as text with CRLF line ends. The address uses the current port, which
// is 0 unless the host is running, so call `start` first. The ticket is copied in unchecked; it
// has to come from `issueTicket` and be used before it expires.
std::string RemoteDesktopHost::sessionFile(const std::string& ticket) const {
    return "[WFClient]\r\nVersion=2\r\nClientName=DESK01\r\n\r\n[ApplicationServers]\r\nKestrolanDesktop=\r\n\r\n[KestrolanDesktop]\r\n"
           "Address=localhost:" + std::to_string(port()) + "\r\nLogonTicket=" + ticket +
           "\r\nInitialProgram=#KestrolanDesktop\r\nTWIMode=Off\r\nDesiredHRES=1024\r\nDesiredVRES=768\r\nDesiredColor=8\r\n";
}

}  // namespace testgateway
