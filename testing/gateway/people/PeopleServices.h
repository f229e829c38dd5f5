#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace Json {
class Value;
}

namespace testgateway {

class MailServices;
class SharedRequestServices;

// The people feature's demo services (docs/people.md):
// - 12345, "WQS-Service" "name" "mobpplsv": "Search" (pages of 10 over the mail directory and two
//   outside people, prefix match ignoring case) and the profiles "UuId" / "KxdpId". With a
//   dispatcher, 12345 stays its (the name "mobpplsv" is added to it); without one, the people
//   take 12345 and requests of another service name there are not answered.
// - 321 FON: "GetFonInfo" by "nameid" or "uuid", "GetPhotoId", "ImageId".
// - 316 PROS: "CheckPROSPrivilegeRequest".
// - 12347 "mobring": the two rights, forwarding per extension, call-from numbers, calls whose
//   status moves on with each poll.
// Every service can be scripted to refuse, stay silent, answer no JSON or leave its member out;
// every body is recorded.
class PeopleServices : public std::enable_shared_from_this<PeopleServices> {
public:
    static constexpr std::int32_t kDirectoryApplicationId = 12345;
    static constexpr std::int32_t kFonApplicationId = 321;
    static constexpr std::int32_t kProsApplicationId = 316;
    static constexpr std::int32_t kRingApplicationId = 12347;
    // The FON person whose photo bytes are no image.
    static constexpr std::uint32_t kBrokenPhotoId = 7003;
    static constexpr std::uint32_t kCleoPark = 1015;

    enum class Script { Answer, Refuse, Silent, NotJson, WithoutMember };

    // `mail`: the mail directory the search pages over and that presence cycles live in (Cleo Park
    // joins it); `dispatcher`: 12345's dispatcher, which the people's service name joins.
    static std::shared_ptr<PeopleServices> install(TestGateway& gateway, std::shared_ptr<MailServices> mail,
                                                   SharedRequestServices* dispatcher = nullptr);

    // Scripts one application's answers.
    void script(std::int32_t applicationId, Script script);
    // The PROS answer for every user (true by default); "Failure" forms: 0 none, 1 fatal,
    // 2 non-fatal, 3 both; `unwrapped`: the response without the request's name around it.
    void setProsAnswer(bool privileged, int failure = 0, bool unwrapped = false);
    void setRingRights(bool call, bool forward);
    std::vector<std::string> bodies(std::int32_t applicationId) const;

    struct Passkey {
        explicit Passkey() = default;
    };
    PeopleServices(const Passkey&, std::shared_ptr<MailServices> mail);

    std::optional<Reply> answer(std::int32_t applicationId, const GatewayFrame& request, const SessionInfo& session);

private:
    std::optional<std::string> answerDirectory(const Json::Value& service);
    std::optional<std::string> answerFon(const Json::Value& request);
    std::optional<std::string> answerPros();
    std::optional<std::string> answerRing(const Json::Value& call);
    Json::Value fonPerson(std::uint32_t uuid) const;
    Json::Value fonRecord(std::uint32_t uuid) const;

    const std::shared_ptr<MailServices> mail_;
    mutable std::mutex peopleMutex_;  // guards every field below
    std::map<std::int32_t, Script> scripts_;
    std::map<std::int32_t, std::vector<std::string>> bodies_;
    bool prosPrivileged_ = true;
    int prosFailure_ = 0;
    bool prosUnwrapped_ = false;
    bool ringCall_ = true;
    bool ringForward_ = true;
    std::map<std::string, std::string> forwardTargets_;  // extension number -> target type
    std::map<std::string, int> calls_;                   // call guid -> status polls so far
    std::set<std::string> cancelled_;
    int nextCall_ = 1;
};

}  // namespace testgateway
