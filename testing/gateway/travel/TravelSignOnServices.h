#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "testing/gateway/TestCertificates.h"

namespace testgateway {

class TestGateway;

// The travel sign-on's demo (docs/info.md): application 339 answers "GetSamlForGetThere" for the
// users it knows (STAFF, firm 9001, at first) with rCode 0, the consumer address of the demo
// travel site beside the gateway (HTTPS on loopback) and a Base64 assertion holding '+', '/' and
// '='; anyone else gets rCode 10 and a text naming the travel desk's telephone number.
// The site's "/saml/consumer" takes the POST ("SAMLResponse=…", form-encoded), records it and
// answers the signed-in page "Trip Booking" when the assertion is the one handed out, else
// "Sign-on Failed". Thread-safe.
class TravelSignOnServices : public std::enable_shared_from_this<TravelSignOnServices> {
public:
    static constexpr std::int32_t kApplicationId = 339;
    static constexpr const char* kConsumerPath = "/saml/consumer";
    static constexpr const char* kDeniedMessage = "Your travel profile is not set up. Please call the travel desk on +1 212 555 0139.";

    enum class Script {
        Normal,
        Denied,        // rCode 10 with kDeniedMessage
        OtherCode,     // rCode 3
        TopLevelError, // {"error": "Service unavailable"}
        NotJson,
        Empty,
        HttpConsumer,  // rCode 0 with an http:// consumer address
        Silent,        // no answer
    };

    struct Options {
        std::optional<TestCertificates> certificates{};  // the site's; default: made at start for "localhost"
        std::set<std::string> users{"STAFF"};            // who signs on (names without regard to case)
    };

    struct Posted {
        std::string target;
        std::string contentType;
        std::string body;       // as received
        std::string assertion;  // the decoded "SAMLResponse"
    };

    // Installs 339 on the gateway and starts the site (any free port). Throws std::runtime_error.
    static std::shared_ptr<TravelSignOnServices> install(TestGateway& gateway, Options options);
    ~TravelSignOnServices();
    void stop();

    // The demo assertion (Base64, with '+', '/' and '=').
    static std::string demoAssertion();
    std::string consumerUrl() const;
    void setScript(Script script);
    // The bodies received on 339, in order.
    std::vector<std::string> requests() const;
    std::vector<Posted> posted() const;

    // The answer to one request of `user` (nothing: no answer).
    std::optional<std::string> answer(const std::string& body, const std::string& user);

    struct Impl;
    explicit TravelSignOnServices(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace testgateway
