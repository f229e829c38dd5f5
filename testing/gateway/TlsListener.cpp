#include "testing/gateway/TlsListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "testing/gateway/TestCertificates.h"

namespace testgateway {

TlsListener::TlsListener(const std::string& owner, const TestCertificates& certificates, std::uint16_t port,
                         bool nonBlocking) {
    try {
        makeContext(owner, certificates);
        listen(owner, port, nonBlocking);
    } catch (...) {
        release();
        throw;
    }
}

TlsListener::~TlsListener() { release(); }

void TlsListener::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (context_) SSL_CTX_free(context_);
    context_ = nullptr;
}

void TlsListener::makeContext(const std::string& owner, const TestCertificates& certificates) {
    context_ = SSL_CTX_new(TLS_server_method());
    if (!context_) throw std::runtime_error(owner + ": no TLS context");
    auto fail = [&owner](const std::string& what) {
        ERR_clear_error();
        throw std::runtime_error(owner + ": " + what);
    };
    SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
    const std::string& certificatePem = certificates.certificatePem;
    BIO* certBio = BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size()));
    X509* leaf = certBio ? PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr) : nullptr;
    const bool leafOk = leaf && SSL_CTX_use_certificate(context_, leaf) == 1;
    X509_free(leaf);
    // Further certificates in the text are the chain up to the authority.
    while (leafOk) {
        X509* chain = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
        if (!chain) break;
        if (SSL_CTX_add0_chain_cert(context_, chain) != 1) X509_free(chain);
    }
    BIO_free(certBio);
    if (!leafOk) fail("the server certificate is unusable");
    ERR_clear_error();
    const std::string& keyPem = certificates.privateKeyPem;
    BIO* keyBio = BIO_new_mem_buf(keyPem.data(), static_cast<int>(keyPem.size()));
    EVP_PKEY* key = keyBio ? PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(keyBio);
    const bool keyOk = key && SSL_CTX_use_PrivateKey(context_, key) == 1 && SSL_CTX_check_private_key(context_) == 1;
    EVP_PKEY_free(key);
    if (!keyOk) fail("the server key is unusable or does not match the certificate");
}

void TlsListener::listen(const std::string& owner, std::uint16_t port, bool nonBlocking) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
    if (fd_ < 0) throw std::runtime_error(owner + ": no socket");
    const int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error(owner + ": cannot bind 127.0.0.1:" + std::to_string(port) + ": " +
                                 std::strerror(errno));
    }
    if (::listen(fd_, 64) != 0) throw std::runtime_error(owner + ": cannot listen");
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

}  // namespace testgateway
