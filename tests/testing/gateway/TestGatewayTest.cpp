/*
 * Drives a live test gateway over loopback TLS with a client that encodes and decodes frames
 * itself, so both sides must agree on the bytes. The fixture starts a gateway with three users and
 * an echo handler on application 149, then writes the CA file that RawClient needs to connect. A
 * session runs in a fixed order: TLS handshake, device announcement, login, and then frames signed
 * with the secret from the login reply. Other tests steer the gateway directly, to push frames or
 * to hold, drop, delay or refuse traffic, and check what the client sees.
 */
#include "testing/gateway/TestGateway.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <zlib.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "testing/support/TempDir.h"

namespace {

using testgateway::GatewayFrame;
using testgateway::TestGateway;
using Bytes = std::vector<std::uint8_t>;

// Copies byte for byte, so UTF-8 text keeps its encoded length.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The client side's own codec, written from the wire format so that it shares nothing with the
// gateway's.
struct WireFrame {
    // The order of the members matters: it is the order of the header words, and receive and the
    // tests fill the struct by position.
    std::int32_t type = 0, requestType = 151, messageId = 0, applicationId = 0, applicationVersion = 1,
                 applicationArgument = 0, flags = 0;
    Bytes payload;
};

// Writes eight big-endian 32-bit words, 32 bytes in all, followed by the payload. The last word is
// the payload length, taken from the vector, so it cannot disagree with the bytes sent.
Bytes wireEncode(const WireFrame& f) {
    Bytes out;
    for (std::int32_t v : {f.type, f.requestType, f.messageId, f.applicationId, f.applicationVersion,
                           f.applicationArgument, f.flags, static_cast<std::int32_t>(f.payload.size())}) {
        // Shifting is done on the unsigned value so that negative numbers split cleanly: -55 goes
        // out as FF FF FF C9.
        const auto u = static_cast<std::uint32_t>(v);
        out.insert(out.end(), {std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)});
    }
    out.insert(out.end(), f.payload.begin(), f.payload.end());
    return out;
}

// The result is 20 bytes long; the buffer is larger because it has room for any digest OpenSSL
// offers.
Bytes sha1(const Bytes& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr);
    return Bytes(digest, digest + length);
}

std::string upperHex(const Bytes& data) {
    std::string hex;
    // Two digits and the terminator that snprintf writes. A 20-byte digest becomes 40 characters.
    char two[3];
    for (auto b : data) {
        std::snprintf(two, sizeof two, "%02X", b);
        hex += two;
    }
    return hex;
}

// Hashes the body, then five header numbers in decimal without separators, then the secret. Type
// 0, request type 151, message 3, application 149 and argument 0 give "015131490" before the
// secret. Application version, flags and payload length are not covered, so changing those does
// not alter the signature.
Bytes wireSignature(const WireFrame& f, const Bytes& body, const std::string& secret) {
    Bytes input = body;
    const std::string tail = std::to_string(f.type) + std::to_string(f.requestType) + std::to_string(f.messageId) +
                             std::to_string(f.applicationId) + std::to_string(f.applicationArgument) + secret;
    input.insert(input.end(), tail.begin(), tail.end());
    const Bytes digest = sha1(input);
    // Keeps the last 10 of the 20 digest bytes.
    return Bytes(digest.begin() + 10, digest.end());
}

// Replaces the payload by signature block plus body. Call it once, after the type, ids and
// argument are final: a later change to them invalidates the signature, and a second call would
// sign the first block as if it were body.
void wireSign(WireFrame& f, const std::string& secret) {
    const Bytes signature = wireSignature(f, f.payload, secret);
    // The 10 is the length of the signature that follows. Those bytes are raw and may contain a
    // bar, so readers cut the block by position: 8 + 10 + 1 = 19 bytes.
    Bytes payload = bytesOf("HASH|10|");
    payload.insert(payload.end(), signature.begin(), signature.end());
    payload.push_back('|');
    payload.insert(payload.end(), f.payload.begin(), f.payload.end());
    f.payload = payload;
    // Setting the flag after signing is harmless because the flags are not part of the hash.
    f.flags |= 0x80;
}

Bytes wireInflate(const Bytes& data) {
    // Room for 1 MiB. A longer result makes uncompress return an error, which fails the
    // expectation below.
    Bytes out(1 << 20);
    uLongf size = out.size();
    EXPECT_EQ(uncompress(out.data(), &size, data.data(), static_cast<uLong>(data.size())), Z_OK);
    out.resize(size);
    return out;
}

// The length counts bytes, not characters: "pässword" becomes "9|pässword".
std::string field(const std::string& value) { return std::to_string(value.size()) + "|" + value; }

// Reads the reply tokens of a system transaction: "0|" then key|len|value| pairs.
std::map<std::string, std::string> loginPairs(const std::string& reply) {
    std::map<std::string, std::string> pairs;
    // Starts behind the "0|" status, which the caller has to check first. In "0|firm|1|7|" the key
    // ends at 6 and the length at 8, the value is the one byte at 9, and the next position is 11,
    // the end.
    std::size_t pos = 2;
    while (pos < reply.size()) {
        const auto keyEnd = reply.find('|', pos);
        const auto lengthEnd = reply.find('|', keyEnd + 1);
        const std::string key = reply.substr(pos, keyEnd - pos);
        const std::size_t length = std::stoul(reply.substr(keyEnd + 1, lengthEnd - keyEnd - 1));
        // Cut by length and not at the next bar, so a value may itself contain bars.
        pairs[key] = reply.substr(lengthEnd + 1, length);
        pos = lengthEnd + 1 + length + 1;
    }
    return pairs;
}

// A blocking TLS client on raw OpenSSL, with a receive time-out so that a missing reply fails the
// test instead of hanging it.
class RawClient {
public:
    // Each handle is tested because connect can return before it has made them all. The socket is
    // closed separately, since SSL_set_fd does not hand over its ownership.
    ~RawClient() {
        if (ssl_) SSL_free(ssl_);
        if (ctx_) SSL_CTX_free(ctx_);
        if (fd_ >= 0) ::close(fd_);
    }

    // Returns true only if both the TCP connection and the verified handshake succeed. Each client
    // connects once, as the handles are stored without releasing earlier ones. A maxVersion of 0
    // leaves the protocol limit at the library's default.
    bool connect(std::uint16_t port, const std::string& caFile, const std::string& host = "localhost",
                 int maxVersion = 0) {
        ctx_ = SSL_CTX_new(TLS_client_method());
        SSL_CTX_load_verify_locations(ctx_, caFile.c_str(), nullptr);
        // Without this a client handshake would go through even when the certificate does not
        // verify, and the wrong-CA and wrong-host tests would prove nothing.
        SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
        if (maxVersion) SSL_CTX_set_max_proto_version(ctx_, maxVersion);
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Ten seconds. It is set before the handshake, so the reads within SSL_connect are bounded
        // too.
        timeval timeout{10, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
        ssl_ = SSL_new(ctx_);
        SSL_set_fd(ssl_, fd_);
        // This makes the handshake check the certificate's name. The next call only tells the
        // server which name was asked for and verifies nothing.
        SSL_set1_host(ssl_, host.c_str());
        SSL_set_tlsext_host_name(ssl_, host.c_str());
        const bool ok = SSL_connect(ssl_) == 1;
        // A failed handshake leaves entries in this thread's OpenSSL error queue, where they could
        // mislead later calls; some tests expect such failures and go on.
        ERR_clear_error();
        return ok;
    }

    // The assertion leaves only this function, so after a failed write the caller still runs on,
    // for example into receive.
    void write(const Bytes& bytes) { ASSERT_EQ(SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size())), int(bytes.size())); }

    // Sends the device id behind a two-byte big-endian length, outside the frame format: "IPAD_1"
    // is preceded by 00 06. The tests send it straight after the handshake, before the first
    // frame.
    void announce(const std::string& deviceId) {
        Bytes bytes = {std::uint8_t(deviceId.size() >> 8), std::uint8_t(deviceId.size())};
        bytes.insert(bytes.end(), deviceId.begin(), deviceId.end());
        write(bytes);
    }

    // One SSL_read: what a single TLS record delivered (at most `max` bytes).
    Bytes readSome(std::size_t max) {
        Bytes buffer(max);
        const int n = SSL_read(ssl_, buffer.data(), static_cast<int>(max));
        buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return buffer;
    }

    // Loops because one SSL_read returns data from at most one record, while a frame may span
    // several. Returns false on a close, an error or a time-out, and the buffer may then be partly
    // filled.
    bool readExactly(std::uint8_t* out, std::size_t n) {
        while (n > 0) {
            const int got = SSL_read(ssl_, out, static_cast<int>(n));
            if (got <= 0) return false;
            out += got;
            n -= static_cast<std::size_t>(got);
        }
        return true;
    }

    // Returns nothing if the connection ends or times out before a full frame is in, which is how
    // the tests recognise a closed session.
    std::optional<WireFrame> receive() {
        std::uint8_t header[32];
        if (!readExactly(header, 32)) return std::nullopt;
        std::int32_t v[8];
        for (int i = 0; i < 8; ++i) {
            // Each byte is widened to unsigned before the shift, so a high top byte does not
            // overflow a signed int; the final cast brings negative values back.
            v[i] = static_cast<std::int32_t>((std::uint32_t(header[i * 4]) << 24) | (std::uint32_t(header[i * 4 + 1]) << 16) |
                                             (std::uint32_t(header[i * 4 + 2]) << 8) | header[i * 4 + 3]);
        }
        // The eighth word sizes the payload, which the next read fills exactly.
        WireFrame f{v[0], v[1], v[2], v[3], v[4], v[5], v[6], Bytes(static_cast<std::uint32_t>(v[7]))};
        if (!f.payload.empty() && !readExactly(f.payload.data(), f.payload.size())) return std::nullopt;
        return f;
    }

    // Sends and returns the next frame received.
    std::optional<WireFrame> call(const WireFrame& f) {
        write(wireEncode(f));
        return receive();
    }

private:
    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
    int fd_ = -1;
};

// Builds an unsigned frame of type 0 and requestType 151. Tests that need other values set them
// before calling wireSign.
WireFrame request(std::int32_t app, std::int32_t argument, std::int32_t messageId, const std::string& body) {
    WireFrame f;
    f.applicationId = app;
    f.applicationArgument = argument;
    f.messageId = messageId;
    f.payload = bytesOf(body);
    return f;
}

// Application 0 with argument 54 is the login. Six length-prefixed fields follow, each closed by a
// bar; an empty vfob still takes its place, as "0||".
WireFrame loginFrame(const std::string& user, const std::string& password, const std::string& vfob) {
    return request(0, 54, 1,
                   field(user) + "|" + field(password) + "|" + field(vfob) + "|" + field("iPhone9,1") + "|" +
                       field("16.1") + "|" + field("iOS") + "|");
}

class TestGatewayFixture : public ::testing::Test {
protected:
    // The raw client writes with OpenSSL's plain socket BIO: a refused connection must give an
    // error, not end the test process.
    static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }

    // Each test gets a gateway, users and port of its own, so recorded frames, sessions and
    // settings do not carry over.
    void SetUp() override {
        // The accounts cover three login paths: alice needs only a password, bob is sent to V-Fob,
        // and carol must also give the code "123456".
        testgateway::User alice{"Alice", "pässword", "", 7, 42, "Ålice Ünïcode", "alice@example.com", false};
        testgateway::User bob{"bob", "pw", "", 1, 2, "Bob", "bob@example.com", true};
        testgateway::User carol{"carol", "pw", "123456", 1, 3, "Carol", "carol@example.com", false};
        gateway = TestGateway::create({.users = {alice, bob, carol}});
        // Echoes the body, and argument 1 asks for a compressed reply. The body comes without the
        // request's signature block, so the echo contains just what the test put in.
        gateway->setHandler(149, [](const GatewayFrame& frame, const testgateway::SessionInfo&) {
            testgateway::Reply reply;
            reply.payload = frame.body;
            reply.compress = frame.applicationArgument == 1;
            return std::optional<testgateway::Reply>(reply);
        });
        port = gateway->start();
        gateway->writeCaFile(caFile());
    }

    std::string caFile() const { return (dir.path() / "ca.pem").string(); }

    // A connected, announced and logged-in client; returns the secret.
    std::string login(RawClient& client, const std::string& device = "IPHON_X-TEST") {
        // Connects the client itself, so pass one that is not connected yet. EXPECT is used
        // because ASSERT cannot return from a function with a result; a missing reply gives an
        // empty secret.
        EXPECT_TRUE(client.connect(port, caFile()));
        client.announce(device);
        auto reply = client.call(loginFrame("alice", "pässword", ""));
        EXPECT_TRUE(reply);
        return reply ? loginPairs(textOf(reply->payload))["secret"] : std::string();
    }

    // Declared before the gateway and so destroyed after it; the directory outlives this fixture's
    // own reference to the gateway.
    testing_support::TempDir dir;
    std::shared_ptr<TestGateway> gateway;
    std::uint16_t port = 0;
};

// The first client proves that the port and CA file work. Each of the others changes one thing, so
// its failure has a single cause: host name, protocol version or CA.
TEST_F(TestGatewayFixture, ServesTls12OrLaterOnlyToClientsThatVerifyItAsLocalhost) {
    RawClient good;
    EXPECT_TRUE(good.connect(port, caFile()));
    RawClient wrongHost;
    EXPECT_FALSE(wrongHost.connect(port, caFile(), "example.org"));
    RawClient oldTls;
    EXPECT_FALSE(oldTls.connect(port, caFile(), "localhost", TLS1_1_VERSION));

    testing_support::TempDir otherDir;
    const std::string otherCa = (otherDir.path() / "other.pem").string();
    auto other = TestGateway::create({});
    other->writeCaFile(otherCa);
    RawClient wrongCa;
    EXPECT_FALSE(wrongCa.connect(port, otherCa));
}

TEST_F(TestGatewayFixture, LoginAnswersTheUserFieldsWithAFreshSecret) {
    RawClient client;
    ASSERT_TRUE(client.connect(port, caFile()));
    client.announce("IPHON_X-0123");
    auto reply = client.call(loginFrame("ALICE", "pässword", ""));  // the name in any case
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type, 1);
    EXPECT_EQ(reply->messageId, 1);
    EXPECT_EQ(reply->flags, 0);
    const std::string text = textOf(reply->payload);
    ASSERT_EQ(text.substr(0, 2), "0|");
    auto pairs = loginPairs(text);
    EXPECT_EQ(pairs["secret"].size(), 32u);
    EXPECT_EQ(pairs["user"], "Alice");
    EXPECT_EQ(pairs["uuid"], "42");
    EXPECT_EQ(pairs["firm"], "7");
    EXPECT_EQ(pairs["emailAddr"], "alice@example.com");
    EXPECT_EQ(pairs["fullName"], "Ålice Ünïcode");  // lengths in bytes keep non-ASCII whole
    // The gateway can be asked for the secret by the lower-case name even though the account is
    // stored as "Alice".
    EXPECT_EQ(gateway->secretOfUser("alice"), pairs["secret"]);

    const auto sessions = gateway->sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].deviceId, "IPHON_X-0123");
    EXPECT_EQ(sessions[0].user, "Alice");
    EXPECT_TRUE(sessions[0].authenticated);
}

TEST_F(TestGatewayFixture, LoginRefusals) {
    struct Case {
        std::string user, password, vfob;
        std::int32_t requestType, argument;
        std::string payload;
    };
    // A wrong password and an unknown user get the same text, so the answer does not tell which it
    // was. Here a wrong code for carol is answered just like bob's missing one, with requestType
    // 158 and argument -2.
    const Case cases[] = {
        {"alice", "PÄSSWORD", "", 151, 54, "1|Invalid username or password"},
        {"nobody", "pw", "", 151, 54, "1|Invalid username or password"},
        {"bob", "pw", "", 158, -2, "Please log in using V-Fob"},
        {"carol", "pw", "654321", 158, -2, "Please log in using V-Fob"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        RawClient client;
        ASSERT_TRUE(client.connect(port, caFile()));
        client.announce("IPAD_1");
        auto reply = client.call(loginFrame(c.user, c.password, c.vfob));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->type, 1);
        EXPECT_EQ(reply->requestType, c.requestType);
        EXPECT_EQ(reply->applicationArgument, c.argument);
        EXPECT_EQ(textOf(reply->payload), c.payload);
    }
    RawClient carol;
    ASSERT_TRUE(carol.connect(port, caFile()));
    carol.announce("IPAD_2");
    auto reply = carol.call(loginFrame("carol", "pw", "123456"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(textOf(reply->payload).substr(0, 2), "0|");
}

TEST_F(TestGatewayFixture, ReloginProvesTheSecretAgainstThisConnectionsChallenge) {
    RawClient first;
    const std::string secret = login(first);
    ASSERT_EQ(secret.size(), 32u);

    RawClient second;
    ASSERT_TRUE(second.connect(port, caFile()));
    second.announce("IPHON_X-TEST");
    // The captured second client is used for both steps, because the challenge belongs to the
    // connection it was given on.
    auto relogin = [&](const std::string& secretUsed) {
        auto challengeReply = second.call(request(130, 55, 1, "0||"));
        EXPECT_TRUE(challengeReply);
        const std::string text = textOf(challengeReply->payload);
        EXPECT_EQ(text.substr(0, 2), "0|");
        const auto bar = text.find('|', 2);
        const std::string challenge = text.substr(bar + 1, std::stoul(text.substr(2, bar - 2)));
        const std::string nonce = "123456789";
        // Must match the gateway's sum byte for byte: nonce, challenge, secret, nonce, hashed and
        // written as upper-case hex.
        const std::string proof = upperHex(sha1(bytesOf(nonce + challenge + secretUsed + nonce)));
        return second.call(request(0, 56, 2, field("alice") + "|" + field(nonce) + "|" + field(proof)));
    };
    auto refused = relogin(secret + "x");
    ASSERT_TRUE(refused);
    EXPECT_EQ(textOf(refused->payload), "1|Re-login refused");
    auto accepted = relogin(secret);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(textOf(accepted->payload), "0");

    // The session adopted the secret: a signed request is answered with a signed reply.
    WireFrame echo = request(149, 0, 3, "ping");
    // No login took place on this connection, so a valid signed reply can only come from the
    // secret proved in the re-login.
    wireSign(echo, secret);
    auto reply = second.call(echo);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->flags, 0x80);
    const Bytes body(reply->payload.begin() + 19, reply->payload.end());
    EXPECT_EQ(textOf(body), "ping");
    EXPECT_EQ(Bytes(reply->payload.begin() + 8, reply->payload.begin() + 18), wireSignature(*reply, body, secret));
}

TEST_F(TestGatewayFixture, AnswersHeartbeatsAndUnknownApplications) {
    RawClient client;
    login(client);
    auto heartbeat = client.call(request(130, 60, 9, ""));
    ASSERT_TRUE(heartbeat);
    EXPECT_EQ(heartbeat->type, 1);
    EXPECT_EQ(heartbeat->messageId, 9);
    EXPECT_EQ(heartbeat->applicationId, 130);
    EXPECT_EQ(heartbeat->applicationArgument, 60);
    EXPECT_TRUE(heartbeat->payload.empty());

    auto unknown = client.call(request(77, 0, 10, ""));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->requestType, 158);
    EXPECT_EQ(textOf(unknown->payload), "Unknown application 77");
}

TEST_F(TestGatewayFixture, CompressedReplyCarriesTheSignatureInsideTheStream) {
    RawClient client;
    const std::string secret = login(client);
    // A long run of one byte shrinks well, which makes the size comparison below dependable.
    std::string body(5000, 'q');
    WireFrame echo = request(149, 1, 5, body);
    wireSign(echo, secret);
    auto reply = client.call(echo);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->flags, 0x84);
    EXPECT_LT(reply->payload.size(), body.size());
    const Bytes expanded = wireInflate(reply->payload);
    ASSERT_GE(expanded.size(), 19u);
    EXPECT_EQ(textOf(Bytes(expanded.begin(), expanded.begin() + 8)), "HASH|10|");
    // Signature block and body are compressed together, so the 19-byte offset applies to the
    // inflated data and not to the payload as received.
    const Bytes replyBody(expanded.begin() + 19, expanded.end());
    EXPECT_EQ(textOf(replyBody), body);
    EXPECT_EQ(Bytes(expanded.begin() + 8, expanded.begin() + 18), wireSignature(*reply, replyBody, secret));
}

TEST_F(TestGatewayFixture, RecordsFramesAndAnswersABadSignatureWithTheMismatchNotice) {
    RawClient client;
    const std::string secret = login(client);
    WireFrame bad = request(149, 0, 4, "body");
    wireSign(bad, secret + "nope");
    auto notice = client.call(bad);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->requestType, 158);
    EXPECT_EQ(notice->applicationArgument, -1);
    // The notice carries the id of the refused request, so the client can tell which one failed.
    EXPECT_EQ(notice->messageId, 4);
    EXPECT_EQ(textOf(notice->payload), "Shared key hash mismatch");

    // A push ack is only recorded; the record shows the body without its signature block.
    WireFrame ack = request(-55, 55, 12, "");
    // Type and requestType enter the signature, so both are set before wireSign.
    ack.type = 3;
    ack.requestType = 153;
    wireSign(ack, secret);
    client.write(wireEncode(ack));
    // The gateway reads on its own time; waiting for the frame keeps the checks below from running
    // before it is recorded.
    auto recorded = gateway->waitForFrame([](const GatewayFrame& f) { return f.type == 3; });
    ASSERT_TRUE(recorded);
    EXPECT_TRUE(recorded->signedFrame);
    EXPECT_TRUE(recorded->signatureValid);
    EXPECT_TRUE(recorded->body.empty());
    EXPECT_EQ(recorded->payload.size(), 19u);
    EXPECT_EQ(recorded->applicationId, -55);

    const auto frames = gateway->receivedFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].applicationArgument, 54);
    EXPECT_FALSE(frames[0].signedFrame);
    EXPECT_TRUE(frames[1].signedFrame);
    EXPECT_FALSE(frames[1].signatureValid);
    // The body is recorded without its block even when the signature is wrong.
    EXPECT_EQ(frames[1].bodyText(), "body");
}

TEST_F(TestGatewayFixture, ScriptedFramesReachTheSessionInSeparateRecords) {
    RawClient client;
    const std::string secret = login(client);
    GatewayFrame push;
    push.type = 2;
    push.messageId = 31;
    push.applicationId = 200;
    push.payload = bytesOf("queued data");
    gateway->sendFrame(push, true, 5);
    // Each piece is a TLS record of its own, so one read yields at most one piece.
    const Bytes first = client.readSome(4096);
    EXPECT_EQ(first.size(), 5u);
    // 32 header bytes, 19 of signature block and 11 of text, less the 5 already read, leave 57.
    Bytes rest(32 + 19 + 11 - first.size());
    ASSERT_TRUE(client.readExactly(rest.data(), rest.size()));
    Bytes whole = first;
    whole.insert(whole.end(), rest.begin(), rest.end());
    WireFrame received{2, 0, 31, 200, 0, 0, 0x80, {}};
    const Bytes body(whole.end() - 11, whole.end());
    EXPECT_EQ(textOf(body), "queued data");
    // The signature starts 8 bytes into the payload, behind "HASH|10|", and runs for 10 bytes.
    EXPECT_EQ(Bytes(whole.begin() + 32 + 8, whole.begin() + 32 + 18), wireSignature(received, body, secret));

    gateway->sendMultiPush({{200, 1, bytesOf("a")}, {101, 2, bytesOf("bc")}}, 8);
    auto multi = client.receive();
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->type, 10);
    EXPECT_EQ(multi->payload.size(), 4u + 12 + 1 + 12 + 2);
    EXPECT_EQ(multi->payload[3], 2);

    gateway->closeSessions();
    // The multi push was read in full above, so nothing is left to deliver and the read fails on
    // the closed connection.
    EXPECT_FALSE(client.receive());
}

TEST_F(TestGatewayFixture, HeldRepliesKeepTheirOrderSilentOnesAreDroppedDelayedOnesWait) {
    RawClient client;
    login(client);
    auto received = [&](std::int32_t id) {
        return gateway->waitForFrame([id](const GatewayFrame& f) { return f.messageId == id; }).has_value();
    };

    gateway->setHoldReplies(true);
    client.write(wireEncode(request(130, 60, 2, "")));
    client.write(wireEncode(request(149, 0, 3, "x")));
    // Message 3 was written last on this connection, so once it is recorded the gateway has read 2
    // as well.
    ASSERT_TRUE(received(3));
    gateway->releaseHeldReplies();
    EXPECT_EQ(client.receive()->messageId, 2);
    EXPECT_EQ(client.receive()->messageId, 3);
    gateway->setHoldReplies(false);

    gateway->setSilent(true);
    client.write(wireEncode(request(130, 60, 4, "")));
    // Without this wait the setting could change back before request 4 is read, and its reply
    // would then arrive ahead of 5.
    ASSERT_TRUE(received(4));
    gateway->setSilent(false);
    gateway->setReplyDelay(0.2);
    const auto sent = std::chrono::steady_clock::now();
    auto reply = client.call(request(130, 60, 5, ""));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->messageId, 5);  // 4 was never answered
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(200));
}

TEST_F(TestGatewayFixture, RefusedConnectionsNeverShakeHands) {
    // Set before connecting. connect returns false whether the refusal hits the TCP connection or
    // the handshake, so the counter is what shows that the gateway turned it away.
    gateway->setRefuseConnections(true);
    RawClient client;
    EXPECT_FALSE(client.connect(port, caFile()));
    EXPECT_EQ(gateway->refusedConnections(), 1);
    EXPECT_TRUE(gateway->sessions().empty());
}

}  // namespace
