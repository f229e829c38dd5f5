#include "testing/gateway/DataRequestServices.h"

#include <json/json.h>

#include <optional>
#include <utility>

#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/MarketDataLockServices.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

std::shared_ptr<DataRequestServices> DataRequestServices::install(TestGateway& gateway) {
    auto services = std::make_shared<DataRequestServices>(Passkey());
    gateway.setServiceHandler(
        kApplicationId, services,
        [](DataRequestServices& self, const GatewayFrame& request, const SessionInfo& session) {
            return self.answer(request.bodyText(), session.user);
        });
    return services;
}

DataRequestServices::DataRequestServices(const Passkey&) {}

std::vector<std::string> DataRequestServices::requests() const {
    std::lock_guard guard(dataRequestMutex_);
    return requests_;
}

void DataRequestServices::setFault(const std::string& fault) {
    std::lock_guard guard(dataRequestMutex_);
    fault_ = fault;
}

void DataRequestServices::setMarketDataLock(const std::shared_ptr<MarketDataLockServices>& lock) {
    std::lock_guard guard(dataRequestMutex_);
    marketDataLock_ = lock;
}

std::optional<Reply> DataRequestServices::answer(const std::string& body, const std::string& user) {
    std::lock_guard guard(dataRequestMutex_);
    requests_.push_back(body);
    const auto parsed = GatewayJson::parse(body);
    const Json::Value* snapshot = parsed && parsed->isObject() && (*parsed)["snapshot"].isObject()
                                      ? &(*parsed)["snapshot"]
                                      : nullptr;
    if (!snapshot || !(*snapshot)["security"].isString())
        return Reply::ofText(R"({"error":{"code":1,"message":"Unknown request"}})");
    const std::string security = (*snapshot)["security"].asString();
    std::string fault = fault_;
    if (fault.empty() && (*snapshot)["fault"].isString()) fault = (*snapshot)["fault"].asString();
    Json::Value out(Json::objectValue);
    if (fault.empty()) {
        if (auto marketDataLock = marketDataLock_.lock(); marketDataLock && marketDataLock->isLocked(user)) {
            out["errorMarketDataLocked"]["message"] = MarketDataLockServices::kLockedMessage;
            return Reply::ofText(GatewayJson::write(out));
        }
    }

    if (fault == "silent") return std::nullopt;
    if (fault == "notice") {
        Reply notice = Reply::ofText("Request refused");
        notice.requestType = 158;  // the gateway's error reply
        return notice;
    }
    if (fault == "array") return Reply::ofText("[1,2,3]");
    if (fault == "locked") {
        out["errorMarketDataLocked"]["message"] = "Market data is locked for " + security;
    } else if (fault == "error") {
        out["error"]["code"] = 2;
        out["error"]["message"] = "Snapshot unavailable";
    } else {
        ++served_;
        unsigned hash = 0;
        for (unsigned char c : security) hash = hash * 31 + c;
        out["snapshot"]["security"] = security;
        out["snapshot"]["last"] = 50.0 + static_cast<double>(hash % 10000) / 100.0 + static_cast<double>(served_ % 7) / 10.0;
        out["snapshot"]["served"] = static_cast<Json::Int64>(served_);
    }
    return Reply::ofText(GatewayJson::write(out));
}

}  // namespace testgateway
