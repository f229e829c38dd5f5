#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class F2DataRequester;
class F2MonSvCoreServiceDelegate;
class F2MonSvGridDetailsRequest;
class F2MonSvOption;

// Sends the layouts, layout-details and grid-details requests of one monitor-service core
// through its data requester and turns every answer and failure into delegate calls. A request
// already in flight is dropped (logged); one grid-details request is kept in flight, and the
// live answer of an older one is thrown away, so an older grid never replaces a newer one.
// The delegate is called on the requester's answering thread; without a requester every request
// fails at once (code 1). docs/markets.md.
class F2MonSvCoreService : public std::enable_shared_from_this<F2MonSvCoreService> {
public:
    static std::shared_ptr<F2MonSvCoreService> create(std::shared_ptr<F2DataRequester> requester,
                                                      std::weak_ptr<F2MonSvCoreServiceDelegate> delegate);

    void requestLayoutsForComponent(const std::string& componentID, const std::optional<std::string>& security);
    void requestLayoutDetails(const std::string& layoutID, const std::string& componentID,
                              const std::optional<std::string>& security);
    void requestGridDetails(const std::string& gridID, const std::optional<std::string>& subscriptionID,
                            const std::string& componentID, const std::string& layoutID,
                            const std::vector<F2MonSvOption>& options, const std::optional<std::string>& security,
                            bool isAutoRefresh);
    void deliverError(const std::string& message, int failCode);

    // The in-flight slot: compared by identity (the same request object).
    void setInFlightGridDetailsRequest(const std::shared_ptr<F2MonSvGridDetailsRequest>& request);
    bool clearInFlightGridDetailsRequest(const std::shared_ptr<F2MonSvGridDetailsRequest>& request);

    std::shared_ptr<F2MonSvCoreServiceDelegate> delegate() const;
    void setDelegate(std::weak_ptr<F2MonSvCoreServiceDelegate> delegate);
    const std::shared_ptr<F2DataRequester>& dataRequester() const { return m_dataRequester; }

private:
    F2MonSvCoreService() = default;

    // A grid-details request still waiting for its live answer, by request key: a request suppressed
    // as a duplicate hands the slot back to this twin, whose answer is then the one the caller gets.
    std::shared_ptr<F2MonSvGridDetailsRequest> gridRequestOut(const std::string& key) const;
    void forgetGridRequestOut(const std::shared_ptr<F2MonSvGridDetailsRequest>& request);

    std::shared_ptr<F2DataRequester> m_dataRequester;
    mutable std::mutex serviceMutex_;  // guards the three fields below
    std::shared_ptr<F2MonSvGridDetailsRequest> m_inflightGridDetailsRequest;
    std::map<std::string, std::weak_ptr<F2MonSvGridDetailsRequest>> gridRequestsOut_;
    std::weak_ptr<F2MonSvCoreServiceDelegate> delegate_;
};
