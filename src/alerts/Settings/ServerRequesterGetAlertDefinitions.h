#pragma once

#include <memory>

#include "src/alerts/Core/Scheduler.h"
#include "src/alerts/Server/ACTransactionManager.h"

class F2ACSettingsModel;

namespace F2ACSettingsModelInternal {

// Receives definitions replies on the reply thread and applies them to the settings model on the
// main thread ("acServerRequesterGetAlertDefinitions").
class ServerRequesterGetAlertDefinitions : public ACTransactionManager::IRequester {
public:
    explicit ServerRequesterGetAlertDefinitions(std::weak_ptr<F2ACSettingsModel> model);
    void onTransactionSuccess(std::shared_ptr<ACResponse> response) override;
    void onTransactionError(std::shared_ptr<ACRequest> request, const std::string& message) override;

private:
    std::shared_ptr<DurirUzidido::Core::MainMultiScheduler> m_scheduler;
    std::weak_ptr<F2ACSettingsModel> m_model;
};

}  // namespace F2ACSettingsModelInternal
