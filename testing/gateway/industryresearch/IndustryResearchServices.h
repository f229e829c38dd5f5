#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// The demo industry-research service on application 312 (docs/industryresearch.md): the seven
// JSON requests ("industryListRequest", "dashboardHierarchyRequest", "layoutRequest",
// "viewDataRequest", "chaptersRequest", "suidMetaRequest", "bulkSuidBitRequest") answered from one
// small dashboard: KQAUTO (GLOB, EU, NOAM) and a few more industries in sections of sectors.
// A grid request of the user kLockedUser gets "returnCode" -5 (the market-data lock).
// "suidMetaRequest" answers the chapter of an exhibit's story: "CH1" for "QJAUTO0001" and
// "QJAUTO0002", "CH3" ("Copper Outlook") for the news corpus's "NEWSDEMO0104", "QJMETL0002" and
// "QJMETL0003"; no chapter for any other story. The exhibits' stories are stories of the news
// corpus, their pictures (3101, 3301, 3302; 3303 is not found) images of its image service.
// "bulkSuidBitRequest" answers the bits of those stories and, for the news corpus's NEWSDEMO0001 to
// NEWSDEMO0003, an exhibit with picture 3302.
//
// Scripting (setFault): "error" (a root "error" text), "errorResponse" (code 42), "returnCode"
// (the reply member with returnCode 7), "notjson" (text that is no JSON), "refuse" (the gateway's
// error notice), "silent" (no answer) and "locked" (grids answer -5 whoever asks). Every body is
// recorded.
class IndustryResearchServices : public std::enable_shared_from_this<IndustryResearchServices> {
public:
    static constexpr std::int32_t kApplicationId = 312;
    static constexpr const char* kLockedUser = "LOCKED";

    static std::shared_ptr<IndustryResearchServices> install(TestGateway& gateway);

    std::vector<std::string> requests() const;
    void clearRequests();
    void setFault(const std::string& fault);

    std::optional<Reply> answer(const std::string& body, const std::string& user);

    struct Passkey;
    explicit IndustryResearchServices(const Passkey&);

private:
    mutable std::mutex industryResearchMutex_;  // guards the fields below
    std::vector<std::string> requests_;
    std::string fault_;
};

struct IndustryResearchServices::Passkey {
private:
    Passkey() = default;
    friend class IndustryResearchServices;
};

}  // namespace testgateway
