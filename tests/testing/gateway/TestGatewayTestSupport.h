#pragma once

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

namespace gateway_test {

using testgateway::GatewayFrame;
using testgateway::TestGateway;
using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }
inline std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The client side's own codec, written from the wire format so that it shares nothing with the
// gateway's.
struct WireFrame {
    std::int32_t type = 0, requestType = 151, messageId = 0, applicationId = 0, applicationVersion = 1,
                 applicationArgument = 0, flags = 0;
    Bytes payload;
};

inline Bytes wireEncode(const WireFrame& f) {
    Bytes out;
    for (std::int32_t v : {f.type, f.requestType, f.messageId, f.applicationId, f.applicationVersion,
                           f.applicationArgument, f.flags, static_cast<std::int32_t>(f.payload.size())}) {
        const auto u = static_cast<std::uint32_t>(v);
        out.insert(out.end(), {std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)});
    }
    out.insert(out.end(), f.payload.begin(), f.payload.end());
    return out;
}

inline Bytes sha1(const Bytes& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr);
    return Bytes(digest, digest + length);
}

inline std::string upperHex(const Bytes& data) {
    std::string hex;
    char two[3];
    for (auto b : data) {
        std::snprintf(two, sizeof two, "%02X", b);
        hex += two;
    }
    return hex;
}

inline Bytes wireSignature(const WireFrame& f, const Bytes& body, const std::string& secret) {
    Bytes input = body;
    const std::string tail = std::to_string(f.type) + std::to_string(f.requestType) + std::to_string(f.messageId) +
                             std::to_string(f.applicationId) + std::to_string(f.applicationArgument) + secret;
    input.insert(input.end(), tail.begin(), tail.end());
    const Bytes digest = sha1(input);
    return Bytes(digest.begin() + 10, digest.end());
}

inline void wireSign(WireFrame& f, const std::string& secret) {
    const Bytes signature = wireSignature(f, f.payload, secret);
    Bytes payload = bytesOf("HASH|10|");
    payload.insert(payload.end(), signature.begin(), signature.end());
    payload.push_back('|');
    payload.insert(payload.end(), f.payload.begin(), f.payload.end());
    f.payload = payload;
    f.flags |= 0x80;
}

inline Bytes wireInflate(const Bytes& data) {
    Bytes out(1 << 20);
    uLongf size = out.size();
    EXPECT_EQ(uncompress(out.data(), &size, data.data(), static_cast<uLong>(data.size())), Z_OK);
    out.resize(size);
    return out;
}

inline std::string field(const std::string& value) { return std::to_string(value.size()) + "|" + value; }

// Reads the reply tokens of a system transaction: "0|" then key|len|value| pairs.
inline std::map<std::string, std::string> loginPairs(const std::string& reply) {
    std::map<std::string, std::string> pairs;
    std::size_t pos = 2;
    while (pos < reply.size()) {
        const auto keyEnd = reply.find('|', pos);
        const auto lengthEnd = reply.find('|', keyEnd + 1);
        const std::string key = reply.substr(pos, keyEnd - pos);
        const std::size_t length = std::stoul(reply.substr(keyEnd + 1, lengthEnd - keyEnd - 1));
        pairs[key] = reply.substr(lengthEnd + 1, length);
        pos = lengthEnd + 1 + length + 1;
    }
    return pairs;
}

// A blocking TLS client on raw OpenSSL, with a receive time-out so that a missing reply fails the
// test instead of hanging it.
class RawClient {
public:
    ~RawClient() {
        if (ssl_) SSL_free(ssl_);
        if (ctx_) SSL_CTX_free(ctx_);
        if (fd_ >= 0) ::close(fd_);
    }

    bool connect(std::uint16_t port, const std::string& caFile, const std::string& host = "localhost",
                 int maxVersion = 0) {
        ctx_ = SSL_CTX_new(TLS_client_method());
        SSL_CTX_load_verify_locations(ctx_, caFile.c_str(), nullptr);
        SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
        if (maxVersion) SSL_CTX_set_max_proto_version(ctx_, maxVersion);
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval timeout{10, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
        ssl_ = SSL_new(ctx_);
        SSL_set_fd(ssl_, fd_);
        SSL_set1_host(ssl_, host.c_str());
        SSL_set_tlsext_host_name(ssl_, host.c_str());
        const bool ok = SSL_connect(ssl_) == 1;
        ERR_clear_error();
        return ok;
    }

    void write(const Bytes& bytes) { ASSERT_EQ(SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size())), int(bytes.size())); }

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

    bool readExactly(std::uint8_t* out, std::size_t n) {
        while (n > 0) {
            const int got = SSL_read(ssl_, out, static_cast<int>(n));
            if (got <= 0) return false;
            out += got;
            n -= static_cast<std::size_t>(got);
        }
        return true;
    }

    std::optional<WireFrame> receive() {
        std::uint8_t header[32];
        if (!readExactly(header, 32)) return std::nullopt;
        std::int32_t v[8];
        for (int i = 0; i < 8; ++i) {
            v[i] = static_cast<std::int32_t>((std::uint32_t(header[i * 4]) << 24) | (std::uint32_t(header[i * 4 + 1]) << 16) |
                                             (std::uint32_t(header[i * 4 + 2]) << 8) | header[i * 4 + 3]);
        }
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

inline WireFrame request(std::int32_t app, std::int32_t argument, std::int32_t messageId, const std::string& body) {
    WireFrame f;
    f.applicationId = app;
    f.applicationArgument = argument;
    f.messageId = messageId;
    f.payload = bytesOf(body);
    return f;
}

inline WireFrame loginFrame(const std::string& user, const std::string& password, const std::string& vfob) {
    return request(0, 54, 1,
                   field(user) + "|" + field(password) + "|" + field(vfob) + "|" + field("iPhone9,1") + "|" +
                       field("16.1") + "|" + field("iOS") + "|");
}

class TestGatewayFixture : public ::testing::Test {
protected:
    // The raw client writes with OpenSSL's plain socket BIO: a refused connection must give an
    // error, not end the test process.
    static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }

    void SetUp() override {
        testgateway::User alice{"Alice", "pässword", "", 7, 42, "Ålice Ünïcode", "alice@example.com", false};
        testgateway::User bob{"bob", "pw", "", 1, 2, "Bob", "bob@example.com", true};
        testgateway::User carol{"carol", "pw", "123456", 1, 3, "Carol", "carol@example.com", false};
        gateway = TestGateway::create({.users = {alice, bob, carol}});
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
        EXPECT_TRUE(client.connect(port, caFile()));
        client.announce(device);
        auto reply = client.call(loginFrame("alice", "pässword", ""));
        EXPECT_TRUE(reply);
        return reply ? loginPairs(textOf(reply->payload))["secret"] : std::string();
    }

    testing_support::TempDir dir;
    std::shared_ptr<TestGateway> gateway;
    std::uint16_t port = 0;
};

}  // namespace gateway_test
