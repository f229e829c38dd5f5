/*
 * Answers company-management requests from one fixed table of executives, altered by whatever
 * fault is scripted. install() registers the service with the gateway; its handler passes the body
 * text to answer() and wraps the returned text in a reply, while an empty optional goes back as no
 * reply. answer() records the body and copies the fault under the mutex, then builds the JSON
 * without holding it. The ids in that JSON come from personId(), which executiveWithPersonId()
 * searches in reverse, so both agree on whom an id means.
 */
#include "testing/gateway/company/ManagementServices.h"

#include <json/json.h>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

struct DemoExecutive {
    const char* name;
    const char* title;
    std::uint32_t startDate;
};

// Order matters: personId() derives each id from the position in this table, and "noCareer" strips
// the career of the entry at index 1.
constexpr DemoExecutive kExecutives[ManagementServices::kExecutiveCount] = {
    {"Ada Brightwater", "Chief Executive Officer", 20110824},
    {"Marcus Ellery", "Chief Financial Officer", 20140501},
    {"Priya Nandakumar", "Chief Operating Officer", 20150300},  // month 0: the year alone
    {"Jonas Whitfield", "General Counsel", 18990101},           // before 1900: no date
    {"Helena Okafor", "Senior Vice President, Retail", 20190715},
    {"Tomasz Wierzbicki", "Senior Vice President, Engineering", 20121231},
    {"Claire Dumont", "Chief Marketing Officer", 20201301},  // month 13: the year alone
    {"Samuel Ortega", "Vice President, Investor Relations", 20170209},
};

}  // namespace

std::shared_ptr<ManagementServices> ManagementServices::install(TestGateway& gateway) {
    auto services = std::make_shared<ManagementServices>(Passkey{});
    gateway.setServiceHandler(kApplicationId, services,
                              [](ManagementServices& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
                                  auto answer = self.answer(request.bodyText());
                                  if (!answer) return std::nullopt;
                                  return Reply::ofText(*answer);
                              });
    return services;
}

ManagementServices::ManagementServices(const Passkey&) {}

// Indexes 0 to 6 give 14000001, 14000008 and so on in steps of 7 up to 14000043; index 7 gives
// 3000000001.
std::uint32_t ManagementServices::personId(int index) {
    // The last one's id does not fit a signed 32-bit number.
    return index == kExecutiveCount - 1 ? 3000000001u : 14000001u + static_cast<std::uint32_t>(index) * 7u;
}

std::optional<ManagementServices::Executive> ManagementServices::executiveWithPersonId(std::uint32_t id) {
    for (int i = 0; i < kExecutiveCount; ++i)
        if (personId(i) == id) return Executive{kExecutives[i].name, kExecutives[i].title};
    return std::nullopt;
}

std::vector<std::string> ManagementServices::requests() const {
    std::lock_guard lock(mManagementMutex);
    return mRequests;
}

void ManagementServices::setFault(std::string fault) {
    std::lock_guard lock(mManagementMutex);
    mFault = std::move(fault);
}

std::optional<std::string> ManagementServices::answer(const std::string& body) {
    std::string fault;
    {
        std::lock_guard lock(mManagementMutex);
        // Recorded ahead of every fault and check, so requests() also lists bodies that were
        // malformed or left unanswered.
        mRequests.push_back(body);
        fault = mFault;
    }
    // These three faults are decided before parsing, so a malformed body gets them as well.
    if (fault == "silent") return std::nullopt;
    if (fault == "error") return GatewayJson::error("Management unavailable");
    if (fault == "noMgmt") return GatewayJson::answer("other", Json::Value(Json::objectValue));
    auto parsed = GatewayJson::parse(body);
    // The company id must be a string, but its value is not looked at: each company gets the same
    // list.
    if (!parsed || !(*parsed)["mgmt"]["kxid"].isString()) return GatewayJson::error("Malformed management request");
    Json::Value list(Json::arrayValue);
    // "empty" ends the loop before its first pass, which leaves "listOfExecutive" an empty array,
    // not a missing member.
    for (int i = 0; fault != "empty" && i < kExecutiveCount; ++i) {
        Json::Value record(Json::objectValue);
        record["personRecord"]["name"] = kExecutives[i].name;
        record["personRecord"]["personId"] = static_cast<Json::UInt64>(personId(i));
        if (!(fault == "noCareer" && i == 1)) {
            record["careerRecord"]["title"] = kExecutives[i].title;
            record["careerRecord"]["startDate"] = kExecutives[i].startDate;
        }
        Json::Value element(Json::objectValue);
        element["mgmtRecord"] = record;
        list.append(element);
    }
    Json::Value mgmt(Json::objectValue);
    mgmt["responseExecutive"]["listOfExecutive"] = list;
    return GatewayJson::answer("mgmt", mgmt);
}

}  // namespace testgateway
