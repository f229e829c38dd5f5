#pragma once

#include <cstdint>
#include <string>

#include <openssl/types.h>

namespace testgateway {

struct TestCertificates;

// The TLS side of a test server on loopback (the test gateway, the document and upload servers):
// a server context for the test certificates (TLS 1.2 at least; the certificates after the leaf go
// along as its chain) and a socket listening on 127.0.0.1. Owns both; not copyable.
class TlsListener {
public:
    // `port` 0 takes a free one; `nonBlocking` makes the listening socket non-blocking. Throws
    // std::runtime_error starting with `owner` ("test gateway: cannot bind 127.0.0.1:8443: ...")
    // when the certificate, the key or the socket cannot be had.
    TlsListener(const std::string& owner, const TestCertificates& certificates, std::uint16_t port, bool nonBlocking);
    ~TlsListener();
    TlsListener(const TlsListener&) = delete;
    TlsListener& operator=(const TlsListener&) = delete;

    SSL_CTX* context() const { return context_; }
    int fd() const { return fd_; }
    std::uint16_t port() const { return port_; }

private:
    void makeContext(const std::string& owner, const TestCertificates& certificates);
    void listen(const std::string& owner, std::uint16_t port, bool nonBlocking);
    void release();

    SSL_CTX* context_ = nullptr;
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace testgateway
