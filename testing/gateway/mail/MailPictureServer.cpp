#include "testing/gateway/mail/MailPictureServer.h"

#include <openssl/ssl.h>

#include <fstream>
#include <functional>
#include <map>

#include "testing/gateway/DemoPictures.h"
#include "testing/gateway/LoopbackHttpsServer.h"

namespace testgateway {

struct MailPictureServer::Impl : LoopbackHttpsServer {
    Options options;
    TestCertificates certificates;
    // Under stateMutex:
    std::map<std::string, Picture> pictures;
    std::vector<Received> received;

    ~Impl() override { shutdown(); }

    bool serve(SSL* ssl) override {
        static const std::string kPrefix = "/pictures/";
        auto head = readHead(ssl, 16384);
        if (!head || !head->complete) return false;
        Received entry{head->target, {}, 0};
        std::string body, type = "text/plain";
        {
            std::lock_guard lock(stateMutex);
            if (head->method != "GET" || head->target.rfind(kPrefix, 0) != 0) {
                entry.status = 400;
                body = "Bad request";
            } else {
                entry.name = percentDecode(head->target.substr(kPrefix.size()));
                const auto it = pictures.find(entry.name);
                entry.status = it == pictures.end() ? 404 : 200;
                body = it == pictures.end() ? "Not found" : it->second.bytes;
                if (it != pictures.end()) type = it->second.contentType;
            }
            received.push_back(entry);
        }
        if (stopping()) return false;
        const bool keep = !clientWaiting();
        std::string reply = "HTTP/1.1 " + std::to_string(entry.status) + " " + reasonPhrase(entry.status) + "\r\n";
        reply += "Content-Type: " + type + "\r\n";
        reply += "Content-Length: " + std::to_string(body.size()) + (keep ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
        reply += body;
        return writeAll(ssl, reply.data(), reply.size()) && keep;
    }
};

std::shared_ptr<MailPictureServer> MailPictureServer::create() { return create(Options{}); }

std::shared_ptr<MailPictureServer> MailPictureServer::create(Options options) {
    auto impl = std::make_shared<Impl>();
    impl->options = std::move(options);
    return std::make_shared<MailPictureServer>(std::move(impl));
}

MailPictureServer::MailPictureServer(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

MailPictureServer::~MailPictureServer() { stop(); }

std::uint16_t MailPictureServer::start() {
    impl_->certificates = impl_->options.certificates ? *impl_->options.certificates : TestCertificates::generate("localhost");
    impl_->startServing("mail picture server", impl_->certificates, impl_->options.port);
    return impl_->port();
}

void MailPictureServer::stop() { impl_->shutdown(); }

std::string MailPictureServer::baseUrl() const { return "https://localhost:" + std::to_string(impl_->port()) + "/pictures"; }

void MailPictureServer::writeCaFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << impl_->certificates.caCertificatePem;
}

void MailPictureServer::setPicture(const std::string& name, Picture picture) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->pictures[name] = std::move(picture);
}

std::string MailPictureServer::demoChartPng() {
    static const int bars[] = {40, 70, 55, 90, 65, 110, 85};
    return DemoPictures::png(240, 140, [](int x, int y) -> std::uint32_t {
        if (y == 130 || x == 10) return 0x888888;
        const int bar = (x - 20) / 30, inBar = (x - 20) % 30;
        if (x >= 20 && bar < 7 && inBar < 20 && y < 130 && y >= 130 - bars[bar]) return 0xf5a01a;
        return 0x1c1c1c;
    });
}

std::string MailPictureServer::demoBannerPng() {
    return DemoPictures::png(300, 60, [](int x, int y) -> std::uint32_t {
        const auto blue = static_cast<std::uint32_t>(80 + x * 150 / 300);
        return (y > 24 && y < 36 && x > 20 && x < 200) ? 0xffffff : (0x10u << 16) | (0x40u << 8) | blue;
    });
}

std::vector<MailPictureServer::Received> MailPictureServer::requests() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->received;
}

}  // namespace testgateway
