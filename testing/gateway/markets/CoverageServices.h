#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// The demo coverage monitor (docs/markets.md): the coverage service on application 317
// ("companyDetailsRequest", "userGroupsRequest", "coverageMonitorRequest",
// "companySpecificEventsRequest") and the coverage grid of the market view data service on 324
// ("viewDataRequest" with the caller "IBCM"). The demo user covers six companies whose
// "companyID" is the ID059 the quote demo gives them ("ABC US Equity" among them); anyone else
// covers none. Groups "Sector" (SECTOR), "Banker" (BANKER) and one without a field; the covered
// companies' list is "COV:1". The grid has a row a company (values scaled by the asked range,
// walking at each request), top-group rows when grouped, width hints and parse keys. Events:
// three a company, one without "eventTime".
//
// Scripting per kind ("companyDetails", "userGroups", "coverageMonitor", "companySpecificEvents",
// "viewData"): an "error" reply, a reply without its key, a reply with its key but nothing in it
// (a success without the list), silence, or the market-data lock; for a delay hold the gateway's
// replies. Every body is recorded.
class CoverageServices : public std::enable_shared_from_this<CoverageServices> {
public:
    static constexpr std::int32_t kApplicationId = 317;
    static constexpr std::int32_t kViewDataApplicationId = 324;
    static constexpr const char* kDemoUser = "DEMO";
    static constexpr const char* kDemoNewsList = "COV:1";

    enum class Script { Normal, Error, NoReplyKey, Silent, Locked, NoList };

    static std::shared_ptr<CoverageServices> install(TestGateway& gateway);

    // The covered companies' securities, in grid order.
    static const std::vector<std::string>& demoCompanies();
    // The quote demo's ID059 of a security.
    static std::string companyIdFor(const std::string& security);

    void setScript(const std::string& kind, Script script);
    std::vector<std::string> requests() const;
    std::vector<std::string> requestsOfKind(const std::string& kind) const;
    // Users other than the demo one who cover the demo companies too.
    void addCoveringUser(const std::string& user);

    std::optional<Reply> answer(const std::string& body, const std::string& user);

    struct Passkey;
    explicit CoverageServices(const Passkey&);

private:
    mutable std::mutex coverageMutex_;  // guards the fields below
    std::vector<std::string> requests_;
    std::map<std::string, Script> scripts_;
    std::vector<std::string> coveringUsers_;
    int gridSteps_ = 0;
};

struct CoverageServices::Passkey {
private:
    Passkey() = default;
    friend class CoverageServices;
};

}  // namespace testgateway
