#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Error.h"
#include "src/company/Management/F2MGMTExecutive.h"
#include "src/dataservices/Request/F2ServiceRequest.h"

class F2DataRequester;
class F2MGMTCoreService;

// {"mgmt": {"requestType": 0, "language": 1, "kxid": "<company id>"}} on the management service;
// a kept reply may answer first and never expires. A success holds "mgmt".
class F2MGMTExecutivesRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 354;
    explicit F2MGMTExecutivesRequest(std::int32_t appId = kApplicationId) : F2ServiceRequest(appId) {}
    void prepareMGMTExecutivesRequestForCompany(const std::string& kxid);
    bool isSuccessResponse(const platform::Value& response) const override { return response.contains("mgmt"); }
    bool canStoreOfflineResponse(const platform::Value&) const override { return true; }
    std::string className() const override { return "F2MGMTExecutivesRequest"; }
};

class F2MGMTCoreServiceDelegate {
public:
    virtual ~F2MGMTCoreServiceDelegate() = default;
    virtual void mgmtCoreServiceDidGetExecutives(F2MGMTCoreService& service, const platform::Value& reply, const std::string& kxid) = 0;
    virtual void mgmtCoreServiceDidEncounterError(F2MGMTCoreService& service, const std::string& message,
                                                  const platform::Error& error) = 0;
};

// The management service's request and first outcome. Each request's callbacks hold the delegate
// until they run; a kept reply arrives on the calling thread before the call returns, a live one
// later on a background queue.
class F2MGMTCoreService {
public:
    virtual ~F2MGMTCoreService() = default;
    virtual void requestExecutivesForCompany(const std::string& kxid, const std::shared_ptr<F2MGMTCoreServiceDelegate>& delegate) = 0;
};

class F2MGMTCoreServiceImpl : public F2MGMTCoreService, public std::enable_shared_from_this<F2MGMTCoreServiceImpl> {
public:
    static constexpr const char* kLoadFailed = "Could not load Management information";
    explicit F2MGMTCoreServiceImpl(std::shared_ptr<F2DataRequester> dataRequester) : dataRequester_(std::move(dataRequester)) {}
    void requestExecutivesForCompany(const std::string& kxid, const std::shared_ptr<F2MGMTCoreServiceDelegate>& delegate) override;

private:
    std::shared_ptr<F2DataRequester> dataRequester_;
};

class F2MGMTCore;

class F2MGMTCoreDelegate {
public:
    virtual ~F2MGMTCoreDelegate() = default;
    virtual void mgmtCoreDidGetExecutives(F2MGMTCore& core, const std::vector<F2MGMTExecutive>& executives) = 0;
    virtual void mgmtCoreDidGetErrorResponse(F2MGMTCore& core, const platform::Error& error) = 0;
};

// Fetches a company's executives: each outcome (a kept reply, then the live one) reaches the
// delegate separately.
class F2MGMTCore {
public:
    virtual ~F2MGMTCore() = default;
    virtual void fetchExecutives(const std::string& kxid, const std::shared_ptr<F2MGMTCoreDelegate>& delegate) = 0;
};

class F2MGMTCoreImpl : public F2MGMTCore, public std::enable_shared_from_this<F2MGMTCoreImpl> {
public:
    explicit F2MGMTCoreImpl(std::shared_ptr<F2MGMTCoreService> coreService) : coreService_(std::move(coreService)) {}
    void fetchExecutives(const std::string& kxid, const std::shared_ptr<F2MGMTCoreDelegate>& delegate) override;
    const std::shared_ptr<F2MGMTCoreService>& coreService() const { return coreService_; }

private:
    std::shared_ptr<F2MGMTCoreService> coreService_;
};

// The adapter of one fetch: reads the reply into executives and tells the core's delegate.
class F2MGMTCoreModel : public F2MGMTCoreServiceDelegate {
public:
    static constexpr const char* kFailedToGet = "Failed to get executives";
    static std::shared_ptr<F2MGMTCoreModel> modelWithCore(const std::shared_ptr<F2MGMTCore>& core,
                                                          std::shared_ptr<F2MGMTCoreDelegate> delegate);
    F2MGMTCoreModel(const std::shared_ptr<F2MGMTCore>& core, std::shared_ptr<F2MGMTCoreDelegate> delegate)
        : core_(core), delegate_(std::move(delegate)) {}

    // "07/2013" for 20130715, "2013" for a month 0 or above 12, "" before 1900.
    static std::string dateFromInteger(std::uint64_t value);
    // The executives of a reply in order, or the "Failed to get executives" error.
    static std::variant<std::vector<F2MGMTExecutive>, platform::Error> executivesFromReply(const platform::Value& reply);

    void mgmtCoreServiceDidGetExecutives(F2MGMTCoreService& service, const platform::Value& reply, const std::string& kxid) override;
    void mgmtCoreServiceDidEncounterError(F2MGMTCoreService& service, const std::string& message, const platform::Error& error) override;

private:
    std::weak_ptr<F2MGMTCore> core_;
    std::shared_ptr<F2MGMTCoreDelegate> delegate_;
};
