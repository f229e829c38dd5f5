#pragma once

#include <memory>
#include <string>

namespace platform {
struct Error;
}
class KXAResearchDocument;

// Told about the download of one document id, on the main queue. Every method is optional.
class KXAResearchDocumentObserver {
public:
    virtual ~KXAResearchDocumentObserver() = default;
    virtual void researchDownloadDidFinish(const std::shared_ptr<KXAResearchDocument>&) {}
    virtual void researchDownload(const std::shared_ptr<KXAResearchDocument>&, const platform::Error&) {}
    virtual void researchDownloadDidUpdateProgress(const std::shared_ptr<KXAResearchDocument>&) {}
    virtual void researchDownloadQueued(const std::shared_ptr<KXAResearchDocument>&) {}
    // The document id: the record may be gone already.
    virtual void researchDownloadUnqueued(const std::string&) {}
    virtual void researchDownloadDeleted(const std::string&) {}
};
