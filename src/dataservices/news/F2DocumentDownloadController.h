#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/dataservices/news/KXAResearchDocumentObserver.h"

class F2DocumentDownloadControllerDelegate;
class KXAResearchManager;

// Follows, for one view, the download state of one document of the manager: 0 none (or neither
// complete, failed nor queued), 1 failed, 2 queued, 4 complete; 3 is never set. Main thread.
class F2DocumentDownloadController : public KXAResearchDocumentObserver,
                                     public std::enable_shared_from_this<F2DocumentDownloadController> {
public:
    enum State : int { kStateNone = 0, kStateFailed = 1, kStateQueued = 2, kStateComplete = 4 };

    // Keeps the manager weakly.
    static std::shared_ptr<F2DocumentDownloadController> create(const std::shared_ptr<KXAResearchManager>& manager);
    ~F2DocumentDownloadController() override;

    // The manager's record of the current id, looked up anew on every call.
    std::shared_ptr<KXAResearchDocument> document() const;
    const std::string& documentId() const { return documentId_; }
    // An empty id watches nothing.
    void setDocumentId(const std::string& documentId);
    int state() const { return state_; }

    void addObserver(const std::shared_ptr<F2DocumentDownloadControllerDelegate>& observer);
    void removeObserver(const std::shared_ptr<F2DocumentDownloadControllerDelegate>& observer);

    void researchDownloadDidFinish(const std::shared_ptr<KXAResearchDocument>&) override { updateState(); }
    void researchDownload(const std::shared_ptr<KXAResearchDocument>&, const platform::Error&) override { updateState(); }
    void researchDownloadDidUpdateProgress(const std::shared_ptr<KXAResearchDocument>&) override { updateState(); }
    void researchDownloadQueued(const std::shared_ptr<KXAResearchDocument>&) override { updateState(); }
    void researchDownloadUnqueued(const std::string&) override { updateState(); }
    void researchDownloadDeleted(const std::string&) override { updateState(); }

    struct Passkey;
    F2DocumentDownloadController(const Passkey&, std::weak_ptr<KXAResearchManager> manager);

private:
    void updateState();

    const std::weak_ptr<KXAResearchManager> manager_;
    std::string documentId_;
    int state_ = kStateNone;
    std::vector<std::weak_ptr<F2DocumentDownloadControllerDelegate>> observers_;
};

struct F2DocumentDownloadController::Passkey {
private:
    Passkey() = default;
    friend class F2DocumentDownloadController;
};
