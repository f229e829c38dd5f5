#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;

// The sales statistics' demo on application 111 ('|' key/value transactions, docs/salesstats.md):
//   4  the areas (AMER, EMEA, APAC, LATAM), by net percentage;
//   5  the teams of one area ("GlobalRegionIds"), by net percentage;
//   2  the orders of one team ("GlobalRegion", "SalesTeam"), twenty to a page ("PageInfo/PageNum");
//   6  the privilege: "RESULT" "TRUE" for the users it grants (STAFF at first), "FALSE" otherwise.
// Counts follow the requested period ("TransactionDate", "DateType" WEEK or MONTH, the week from
// Saturday), so every week and month reads differently and the same period always the same;
// "NetPercent" only for months. Team "NY-1" of AMER has 45 orders (three pages). A malformed body
// gets "7|Malformed request|". Thread-safe.
class SalesStatsServices : public std::enable_shared_from_this<SalesStatsServices> {
public:
    static constexpr std::int32_t kApplicationId = 111;

    enum class Script {
        Normal,
        ErrorCode,  // the page carries "ErrorCode" 7
        Refusal,    // "5|Not permitted|"
        Silent,     // no answer (a test then drops the connection, if it wants)
        NoPages,    // the page says "TotalPages" 0
    };
    enum class PrivilegeScript { Normal, Refuse, NoPairs, Silent };

    static std::shared_ptr<SalesStatsServices> install(TestGateway& gateway, std::set<std::string> grantedUsers = {"STAFF"});

    void setScript(Script script);
    void setPrivilegeScript(PrivilegeScript script);
    // The bodies received, in order (the privilege's "6|" included).
    std::vector<std::string> requests() const;
    std::size_t privilegeRequests() const;

    // The answer to `body` from `user` (nothing: no answer).
    std::optional<std::string> answer(const std::string& body, const std::string& user);
    // A body's key/value pairs after its function id; none when it does not read.
    static std::optional<std::map<std::string, std::string>> readArguments(const std::string& body, std::int32_t& function);

    struct Passkey;
    SalesStatsServices(const Passkey&, std::set<std::string> grantedUsers);

private:
    mutable std::mutex salesStatsMutex_;  // guards every field below
    std::set<std::string> granted_;       // lower-case names
    Script script_ = Script::Normal;
    PrivilegeScript privilegeScript_ = PrivilegeScript::Normal;
    std::vector<std::string> requests_;
    std::size_t privilegeRequests_ = 0;
};

struct SalesStatsServices::Passkey {
private:
    Passkey() = default;
    friend class SalesStatsServices;
};

}  // namespace testgateway
