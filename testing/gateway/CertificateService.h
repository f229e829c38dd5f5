#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace testgateway {

class MicrosessionAuthority;
class TestGateway;

// The microsession certificate service (application 303): reads the request's signing request,
// checks it against the session, and answers the chain of a new leaf issued by the microsession
// CA (see docs/upload.md). Refusals are error replies "<code>|<reason>": 403 refused, 400
// unreadable. Faults can be scripted for the next replies.
class CertificateService {
public:
    static constexpr std::int32_t kApplicationId = 303;

    enum class Fault {
        None,
        NoChain,        // a reply without "certificates"
        EmptyArray,     // "certificates": []
        Garbage,        // a reply that is not JSON
        UnknownCa,      // a leaf issued by an authority none of the roots knows
        Expired,        // a leaf whose validity ended a minute ago
        NotYetValid,    // a leaf valid from five minutes on
        AnotherKey,     // a leaf certifying another key
        Error,          // an error reply "500|scripted failure"
    };

    struct Options {
        std::map<std::string, std::int64_t> uuids;        // user name → numeric uuid
        std::vector<std::string> allowedAppIds{"306", "2", "1", "148", "201"};
    };

    static std::shared_ptr<CertificateService> create(std::shared_ptr<MicrosessionAuthority> authority, Options options);
    ~CertificateService();

    void install(TestGateway& gateway);
    void setUserUuid(const std::string& user, std::int64_t uuid);
    // The fault applies to every following request until set back to None.
    void setFault(Fault fault);
    int requestCount() const;
    int refusedCount() const;

    struct Impl;
    explicit CertificateService(std::shared_ptr<Impl> impl);

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace testgateway
