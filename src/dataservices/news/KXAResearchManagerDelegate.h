#pragma once

#include <memory>

class KXAResearchDocument;
class KXAResearchManager;

// Told about the manager's lists, on the main queue.
class KXAResearchManagerDelegate {
public:
    virtual ~KXAResearchManagerDelegate() = default;
    // A document was queued or unqueued, the next download started, or a download failed.
    virtual void downloadQueueChangedForResearchManager(KXAResearchManager& manager) = 0;
    // A document was purged, its download got a response, finished or failed, or it started.
    virtual void researchManager(KXAResearchManager& manager, const std::shared_ptr<KXAResearchDocument>& document) = 0;
};
