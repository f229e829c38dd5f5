/*
 * Adds the alert's queue to a content request, so that code handling the reply can ask the request
 * itself which queue it concerns.
 */
#pragma once

#include <memory>

#include "src/alerts/DataLayer/AppQueue.h"
#include "src/alerts/Server/ACRequest.h"

namespace F2ACSettingsModelInternal {

// The content request of one alert, with the queue the alert belongs to.
class ACRequestGetAlertContent : public ACRequest {
public:
    static std::shared_ptr<ACRequestGetAlertContent> create(AppId appId, const DurirUzidido::DataLayer::AppQueue& queue,
                                                            const std::string& text) {
        return std::make_shared<ACRequestGetAlertContent>(appId, queue, text);
    }
    // Public because std::make_shared in create calls it from outside the class.
    ACRequestGetAlertContent(AppId appId, const DurirUzidido::DataLayer::AppQueue& queue, const std::string& text)
        : ACRequest(appId, text), m_queue(queue) {}
    const DurirUzidido::DataLayer::AppQueue& GetAppQueue() const { return m_queue; }

private:
    // A const copy, not a reference, so the request does not depend on the caller's queue object
    // living on.
    const DurirUzidido::DataLayer::AppQueue m_queue;
};

}  // namespace F2ACSettingsModelInternal
