#pragma once

#include <memory>
#include <string>

#include "src/startup/RunLevel/F2RunLevelSession.h"

class F2FileUploadService;
class F2MessageContentFetcher;
class F2MessageService;
class F2MessageUserMetricsSink;

// Makes the user's message service (which opens the user's mailboxes and folders), starts fetching
// the content of the inbox message a tapped mail push launched the application for (when the
// user's settings ask for it), then pushes the service level. The level owns the service; the levels above and the user context borrow it.
// It also makes the user's upload service (when there is a secure upload channel), which the
// message service's compose observer watches; leaving the level stops it.
class F2RunLevelMessageService : public F2RunLevelSession {
public:
    static std::shared_ptr<F2RunLevelMessageService> create(F2RunLevelServices services);
    ~F2RunLevelMessageService() override;
    void enterFromPush() override;
    void willPop() override;
    std::string className() const override { return "F2RunLevelMessageService"; }

    const std::shared_ptr<F2MessageService>& messageService() const { return messageService_; }
    const std::shared_ptr<F2MessageContentFetcher>& contentFetcher() const { return contentFetcher_; }
    const std::shared_ptr<F2FileUploadService>& fileUploadService() const { return fileUploadService_; }
    // The early fetch of one inbox message's content, with its events.
    void fetchContentForMessageId(const std::string& messageId);
    // The message id of a launching mail push's command ("MSG1 /ID <id>", any case), or "".
    static std::string launchMessageId(const std::string& command);

private:
    explicit F2RunLevelMessageService(F2RunLevelServices services);

    std::shared_ptr<F2MessageUserMetricsSink> metricsSink_;
    std::shared_ptr<F2MessageService> messageService_;
    std::shared_ptr<F2MessageContentFetcher> contentFetcher_;
    std::shared_ptr<F2FileUploadService> fileUploadService_;
};
