#pragma once

#include <memory>

#include "src/alerts/Core/Scheduler.h"
#include "src/alerts/Server/ACTransactionManager.h"

class F2ACGetAlertContentDelegate;

namespace F2ACSettingsModelInternal {

// Fetches one alert by queue and id: the reply is read on the reply thread into an alert record,
// which reaches the receiver on the main thread.
class ServerRequesterGetAlertContent : public ACTransactionManager::IRequester {
public:
    static constexpr const char* kInvalidResponse = "Invalid response (cannot process alert data)";

    explicit ServerRequesterGetAlertContent(std::weak_ptr<F2ACGetAlertContentDelegate> receiver);
    void onTransactionSuccess(std::shared_ptr<ACResponse> response) override;
    void onTransactionError(std::shared_ptr<ACRequest> request, const std::string& message) override;

    // Writes the request for that alert id and queue name and submits it; false when the queue
    // name is not one of an alert queue or the transaction could not start.
    static bool fetch(const std::shared_ptr<ServerRequesterGetAlertContent>& requester, const std::string& alertId,
                      const std::string& queueName);

private:
    std::shared_ptr<DurirUzidido::Core::MainMultiScheduler> m_scheduler;
    std::weak_ptr<F2ACGetAlertContentDelegate> m_receiver;
};

}  // namespace F2ACSettingsModelInternal
