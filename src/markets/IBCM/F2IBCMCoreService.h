#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/Value.h"
#include "src/markets/MarketData/F2MarketViewDataMaker.h"

class F2DataRequester;
class F2IBCMCoreServiceDelegate;
class F2IBCMCoverageMonitorServiceRequest;
class F2MarketDataViewServiceRequest;
class F2ServiceRequestImplementation;

// The coverage monitor's client of the coverage service (application 317: companies, groups, the
// grid's layout, a company's developments) and of the market view data service (324:
// the grid). The grid comes in two steps, layout then data; only the newest request of each step is
// answered, and stored replies are used only until a first grid has been delivered (the first
// fetch shows the stored grid at once, then the live one). Failures reach the delegate's
// `didEncounterError` with the requester's fail code; a failed spec or data request also ends the
// wait for a grid (`didNotGetCoverageMonitorData`). docs/markets.md.
class F2IBCMCoreService : public std::enable_shared_from_this<F2IBCMCoreService> {
public:
    static constexpr const char* kCaller = "IBCM";

    static std::shared_ptr<F2IBCMCoreService> create(std::shared_ptr<F2DataRequester> requester, F2MarketViewDataMaker maker,
                                                     std::weak_ptr<F2IBCMCoreServiceDelegate> delegate);
    F2IBCMCoreService(std::shared_ptr<F2DataRequester> requester, F2MarketViewDataMaker maker,
                      std::weak_ptr<F2IBCMCoreServiceDelegate> delegate);

    void requestCompanies();
    void requestUserGroups();
    // The grid of a period, grouped by the group id ("" for none).
    void requestCoverageMonitorForPeriod(std::int32_t period, const std::string& group);
    void refreshDevelopmentsForSecurity(const std::string& uniqueId);

    std::shared_ptr<F2IBCMCoreServiceDelegate> delegate() const;
    void setDelegate(std::weak_ptr<F2IBCMCoreServiceDelegate> delegate);
    bool hasCoverageMonitorDataBeenProvidedAtLeastOnce() const;
    const std::shared_ptr<F2DataRequester>& requester() const { return m_requester; }

    // What the replies hand on, when every level of their path is there: the companies, the
    // groups, the events of a company.
    static const platform::Value::Array* companiesInReply(const platform::Value& reply);
    static const platform::Value::Array* groupsInReply(const platform::Value& reply);
    static const platform::Value::Array* eventsInReply(const platform::Value& reply);

private:
    void requestCoverageMonitorViewSpecForPeriod(std::int32_t period, const std::string& group);
    void requestCoverageMonitorDataWithViewSpec(const platform::Value& viewSpec, const std::string& viewSpecKey, std::int32_t period,
                                                const std::string& group, bool canGetLiveResponse);
    void setInFlightSpecRequest(const std::shared_ptr<F2IBCMCoverageMonitorServiceRequest>& request);
    bool clearInFlightSpecRequest(const F2IBCMCoverageMonitorServiceRequest* request);
    void setInFlightDataRequest(const std::shared_ptr<F2MarketDataViewServiceRequest>& request);
    bool clearInFlightDataRequest(const F2MarketDataViewServiceRequest* request);
    void setCoverageMonitorDataDelivered(bool delivered);
    void deliverError(const std::string& message, int failCode);
    // Sends one of the service's list requests unless the same one is in flight (`what` names it in
    // the log); the reply's list goes to `deliver` with the delegate, a failure to the delegate as
    // `failure`.
    using ListDelivery = std::function<void(F2IBCMCoreServiceDelegate&, const platform::Value::Array&)>;
    using ListMissing = std::function<void(F2IBCMCoreServiceDelegate&)>;
    // `missing`, when given, is told after a failure's error and after a live reply without the list.
    void requestList(std::shared_ptr<F2ServiceRequestImplementation> request, const char* what, const char* failure,
                     const platform::Value::Array* (*listIn)(const platform::Value&), ListDelivery deliver,
                     ListMissing missing = {});
    void coverageDataFailed(const F2MarketDataViewServiceRequest* request, int failCode);

    const std::shared_ptr<F2DataRequester> m_requester;
    const F2MarketViewDataMaker m_maker;
    mutable std::mutex m_delegateMutex;
    std::weak_ptr<F2IBCMCoreServiceDelegate> m_delegate;
    mutable std::mutex m_specMutex;
    std::shared_ptr<F2IBCMCoverageMonitorServiceRequest> m_currentSpecRequest;
    mutable std::mutex m_dataMutex;
    std::shared_ptr<F2MarketDataViewServiceRequest> m_currentDataRequest;
    mutable std::mutex m_deliveredMutex;
    bool m_coverageMonitorDataDelivered = false;
};
