#pragma once

#include <memory>

#include "src/startup/RunLevel/F2RunLevelSession.h"

class F2MessageService;
class F2MessageUserMetricsSink;

// Makes the user's message service (which opens the user's mailboxes and folders), then pushes the
// service level. The level owns the service; the levels above and the user context borrow it.
// The file upload service belongs to a feature not in this build yet: its slot stays empty.
class F2RunLevelMessageService : public F2RunLevelSession {
public:
    static std::shared_ptr<F2RunLevelMessageService> create(F2RunLevelServices services);
    ~F2RunLevelMessageService() override;
    void enterFromPush() override;
    std::string className() const override { return "F2RunLevelMessageService"; }

    const std::shared_ptr<F2MessageService>& messageService() const { return messageService_; }

private:
    explicit F2RunLevelMessageService(F2RunLevelServices services);

    std::shared_ptr<F2MessageUserMetricsSink> metricsSink_;
    std::shared_ptr<F2MessageService> messageService_;
};
