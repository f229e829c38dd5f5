#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "src/transport/appframe/Request.h"

// One usage hit of the hand-over to the radio app ("TrakHitRequest" on application 301): whether
// the radio app itself or its store page was opened, and when. Persistent, sent once; nobody
// waits for the answer.
class RadioMetricTrakRequest : public Request, public std::enable_shared_from_this<RadioMetricTrakRequest> {
public:
    static constexpr int kApplicationId = 301;
    static constexpr const char* kAppFoundId = "TRAK_766914";
    static constexpr const char* kAppNotFoundId = "TRAK_766912";

    static std::shared_ptr<RadioMetricTrakRequest> createRequestForSonavoxAppFound();
    static std::shared_ptr<RadioMetricTrakRequest> createRequestForSonavoxAppNotFound();
    // A hit with this id at this moment (its time is written in the device's zone).
    static std::shared_ptr<RadioMetricTrakRequest> create(std::string id, platform::Date at);

    const std::string& id() const { return id_; }
    const std::string& time() const { return time_; }
    // The body: compact JSON in UTF-8.
    std::string body() const;

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }
    int cacheRefreshTime() const override { return -1; }
    bool isPersistent() const override { return true; }
    std::string getPersistentRequestType() const override { return "TrakHitRequest"; }
    bool responseObjectMemoryCachable() const override { return false; }

private:
    RadioMetricTrakRequest(std::string id, std::string time) : id_(std::move(id)), time_(std::move(time)) {}
    std::string id_;
    std::string time_;
};
