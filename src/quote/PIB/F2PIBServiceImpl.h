#pragma once

#include <memory>

#include "src/quote/PIB/F2PIBService.h"

class F2DataRequester;
class F2PIBCoreService;

// The report-topics service's façade, owned by the quote screen: each call makes one F2PIBCore for
// its delegate and passes the security's parse key to the core service.
class F2PIBServiceImpl : public F2PIBService, public std::enable_shared_from_this<F2PIBServiceImpl> {
public:
    // The screen passes the session's requester (F2PIBCoreService::makeDataRequester); without one
    // every call fails as undelivered.
    static std::shared_ptr<F2PIBServiceImpl> create(std::shared_ptr<F2DataRequester> requester);
    explicit F2PIBServiceImpl(std::shared_ptr<F2DataRequester> requester);
    ~F2PIBServiceImpl() override;

    void fetchTopicsForSecurity(const std::shared_ptr<Security>& security, bool userTemplate,
                                std::shared_ptr<F2PIBServiceDelegate> delegate) override;
    void fetchTopicsDetailsForSecurity(const std::shared_ptr<Security>& security, const std::optional<std::string>& ticker,
                                       const std::optional<std::string>& exchange, const std::vector<std::string>& topics,
                                       std::shared_ptr<F2PIBServiceDelegate> delegate) override;
    void generateReportForSecurity(const std::shared_ptr<Security>& security,
                                   const std::vector<std::shared_ptr<F2PIBTopicDetails>>& topicDetails,
                                   std::shared_ptr<F2PIBServiceDelegate> delegate) override;

    const std::shared_ptr<F2PIBCoreService>& coreService() const { return coreService_; }

private:
    std::shared_ptr<F2PIBCoreService> coreService_;
};
