#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace testgateway {

class TestGateway;

// The web-package privilege service of the test gateway (JSON on application 328; docs/web.md).
// "RifrIsValidUserRequest" and "StrqIsValidUserRequest" answer {"GeneralResponse": {"code": 0}}
// for the privileged users (STAFF at first; names without regard to case) and code 7 for anyone
// else. A test can script each request's answer and count the requests. Thread-safe.
class WebPackageServices : public std::enable_shared_from_this<WebPackageServices> {
public:
    static constexpr std::int32_t kApplicationId = 328;
    static constexpr std::int32_t kDeniedCode = 7;

    enum class Script {
        Normal,
        NoCode,    // {"GeneralResponse": {}}
        AsList,    // {"GeneralResponse": [{"code": 0}]}
        TextCode,  // {"GeneralResponse": {"code": "0"}} (or "7")
        Silent,    // no answer
    };

    static std::shared_ptr<WebPackageServices> install(TestGateway& gateway);

    void addPrivilegedUser(const std::string& user);
    void setScript(const std::string& requestName, Script script);
    std::size_t countRequests(const std::string& requestName) const;

    struct Passkey;
    explicit WebPackageServices(const Passkey&);

private:
    std::optional<std::string> answer(const std::string& body, const std::string& user);

    mutable std::mutex webPackageMutex_;  // guards every field below
    std::set<std::string> privileged_;    // lower-case user names
    std::map<std::string, Script> scripts_;
    std::map<std::string, std::size_t> counts_;
};

struct WebPackageServices::Passkey {
private:
    Passkey() = default;
    friend class WebPackageServices;
};

}  // namespace testgateway
