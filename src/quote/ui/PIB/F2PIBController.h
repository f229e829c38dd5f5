#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "src/quote/PIB/F2PIBServiceDelegate.h"
#include "src/quote/ui/PIB/F2PIBViewModel.h"

class F2KVObserver;
class F2PIBService;
class F2PIBSettings;
class F2PIBTopicDetailsListModel;

// The model of one report request for one security: loads the topics and their details, keeps the
// choice (the saved one, else the service's defaults), says what is loading, how many are chosen
// and whether a report can be asked for, asks for it and saves the choice then. Observable under
// "securityName", "topicsListModel", "loadingTopics", "sendingRequest", "error",
// "canGenerateReport", "numTopicsSelected", "numTopicsTotal" and "requestToken". Main thread only.
//
// A topic whose details the details reply left out can no longer be chosen, and loading ends
// anyway: waiting for details that will not come would leave the screen spinning for ever.
class F2PIBController : public F2PIBViewModel,
                        public F2PIBServiceDelegate,
                        public std::enable_shared_from_this<F2PIBController> {
public:
    static std::shared_ptr<F2PIBController> initWithSecurity(std::shared_ptr<Security> security,
                                                            std::shared_ptr<F2PIBService> service,
                                                            std::shared_ptr<F2PIBSettings> settings);
    F2PIBController(std::shared_ptr<Security> security, std::shared_ptr<F2PIBService> service,
                    std::shared_ptr<F2PIBSettings> settings);
    ~F2PIBController() override;

    void start();
    void selectItem(const std::shared_ptr<F2PIBTopicListItem>& item) override;
    void deselectItem(const std::shared_ptr<F2PIBTopicListItem>& item) override;
    void generateReport() override { generateReport(nullptr); }
    void generateReport(std::shared_ptr<F2PIBServiceDelegate> delegate);

    const std::string& securityName() const override { return securityName_; }
    bool isLoadingTopics() const override { return loadingTopics_; }
    bool isSendingRequest() const override { return sendingRequest_; }
    bool canGenerateReport() const override { return canGenerateReport_; }
    const std::optional<platform::Error>& error() const override { return error_; }
    const std::shared_ptr<F2PIBTopicListModel>& topicsListModel() const override { return topicsListModel_; }
    std::uint64_t numTopicsSelected() const override { return numTopicsSelected_; }
    std::uint64_t numTopicsTotal() const override { return numTopicsTotal_; }
    const std::string& requestToken() const override { return requestToken_; }
    const std::shared_ptr<Security>& security() const { return security_; }
    const std::shared_ptr<F2PIBTopicDetailsListModel>& topicDetailsListModel() const { return topicDetailsListModel_; }

    void pibServiceDidGetTopics(const std::shared_ptr<F2PIBService>& service, const std::vector<std::shared_ptr<F2PIBTopic>>& topics,
                                const std::shared_ptr<Security>& security) override;
    void pibServiceDidUpdateTopicDetails(const std::shared_ptr<F2PIBService>& service,
                                         const std::vector<std::shared_ptr<F2PIBTopicDetails>>& details,
                                         const std::shared_ptr<Security>& security) override;
    void pibServiceDidFinishWithError(const std::shared_ptr<F2PIBService>& service, const platform::Error& error,
                                      const std::shared_ptr<Security>& security) override;
    void pibServiceDidGenerateReportForSecurity(const std::shared_ptr<F2PIBService>& service,
                                                const std::shared_ptr<Security>& security, const std::string& token) override;

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

private:
    void setBool(const char* key, bool& field, bool value);
    void setCount(const char* key, std::uint64_t& field, std::uint64_t value);
    void recompute();

    std::shared_ptr<Security> security_;
    std::shared_ptr<F2PIBService> service_;
    std::shared_ptr<F2PIBSettings> settings_;
    std::shared_ptr<F2PIBTopicDetailsListModel> topicDetailsListModel_;
    std::shared_ptr<F2PIBServiceDelegate> reportRequestDelegate_;
    std::unique_ptr<F2KVObserver> securityObserver_;
    std::string securityName_;
    std::shared_ptr<F2PIBTopicListModel> topicsListModel_;
    bool loadingTopics_ = false;
    bool sendingRequest_ = false;
    bool canGenerateReport_ = false;
    std::optional<platform::Error> error_;
    std::uint64_t numTopicsSelected_ = 0;
    std::uint64_t numTopicsTotal_ = 0;
    std::string requestToken_;
    platform::KeyValueObservable observable_;
};
