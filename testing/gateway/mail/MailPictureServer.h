#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestCertificates.h"

namespace testgateway {

// The outside web server that pictures of internet mail point at, on loopback HTTPS (see
// docs/mail.md): GET /pictures/<name> answers the picture's bytes, an unknown name 404. Every
// request is logged, so a test sees whether a message fetched anything before its reader allowed
// it. One connection at a time, kept while no other client waits.
class MailPictureServer {
public:
    struct Options {
        std::optional<TestCertificates> certificates{};  // default: made at start for "localhost"
        std::uint16_t port = 0;                           // 0: any free port
    };
    struct Picture {
        std::string bytes;
        std::string contentType = "image/png";
    };
    struct Received {
        std::string target;
        std::string name;  // the decoded picture name
        int status = 0;
    };

    static std::shared_ptr<MailPictureServer> create();
    static std::shared_ptr<MailPictureServer> create(Options options);
    ~MailPictureServer();

    std::uint16_t start();
    void stop();
    // "https://localhost:<port>/pictures"
    std::string baseUrl() const;
    void writeCaFile(const std::string& path) const;

    void setPicture(const std::string& name, Picture picture);
    std::vector<Received> requests() const;

    struct Impl;
    explicit MailPictureServer(std::shared_ptr<Impl> impl);

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace testgateway
