#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;

// The demo company-management service, application kApplicationId (docs/company.md):
// {"mgmt": {"requestType": 0, "language": 1, "kxid": "<company id>"}} is answered
// {"mgmt": {"responseExecutive": {"listOfExecutive": [{"mgmtRecord": {"personRecord":
// {"name", "personId"}, "careerRecord": {"title", "startDate"}}}, ...]}}} with eight executives
// for every company id (the default company "101695" and the demo equity's among them): one
// started in month 0, one in 1899, one with a people id above 2^31.
//
// Scripting (every request until changed): "noMgmt" (a reply without "mgmt"), "noCareer" (the
// second element without "careerRecord"), "empty" (no executives), "error" ({"error"}),
// "silent" (no answer); empty for none.
class ManagementServices : public std::enable_shared_from_this<ManagementServices> {
public:
    static constexpr std::int32_t kApplicationId = 354;
    static constexpr int kExecutiveCount = 8;

    static std::shared_ptr<ManagementServices> install(TestGateway& gateway);
    // The people id of the demo executive at `index` of a company.
    static std::uint32_t personId(int index);
    // The demo executive of a people id, for the demo people directory to know: name and title.
    struct Executive {
        std::string name;
        std::string title;
    };
    static std::optional<Executive> executiveWithPersonId(std::uint32_t personId);

    std::vector<std::string> requests() const;
    void setFault(std::string fault);
    std::optional<std::string> answer(const std::string& body);

    struct Passkey;
    explicit ManagementServices(const Passkey&);

private:
    mutable std::mutex mManagementMutex;  // guards both fields
    std::vector<std::string> mRequests;
    std::string mFault;
};

struct ManagementServices::Passkey {
private:
    Passkey() = default;
    friend class ManagementServices;
};

}  // namespace testgateway
