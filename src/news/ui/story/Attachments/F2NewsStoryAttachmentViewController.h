#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "src/dataservices/news/F2DocumentDownloadControllerDelegate.h"

class F2DocumentDownloadController;
class F2NewsStoryAttachmentView;
class F2UserContext;
class KXAResearchDocument;

// Told to open a downloaded attachment.
class F2NewsStoryAttachmentViewControllerDelegate {
public:
    virtual ~F2NewsStoryAttachmentViewControllerDelegate() = default;
    virtual void openDocument(const std::shared_ptr<KXAResearchDocument>& document) = 0;
};

// One attachment of a story: its tile and the download controller that follows its document in
// the user's research manager. A tap downloads, retries or opens the document by its state; the
// tile shows every state change. Main thread only.
class F2NewsStoryAttachmentViewController : public platform::Object, public F2DocumentDownloadControllerDelegate {
public:
    // The tile named `name`, following `document` (watched from the start, so a document already
    // downloaded shows so at once).
    static std::shared_ptr<F2NewsStoryAttachmentViewController> initWithName(const std::string& name,
                                                                              const std::shared_ptr<KXAResearchDocument>& document,
                                                                              const std::shared_ptr<F2UserContext>& userContext);
    F2NewsStoryAttachmentViewController(const std::shared_ptr<F2UserContext>& userContext, const std::string& name);

    const std::shared_ptr<F2NewsStoryAttachmentView>& attachmentView() const { return attachmentView_; }
    const std::shared_ptr<F2DocumentDownloadController>& downloadController() const { return downloadController_; }
    const std::string& documentId() const;
    void setDelegate(std::weak_ptr<F2NewsStoryAttachmentViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Opens a downloaded document, queues one not downloaded, retries a failed one; in progress,
    // nothing.
    void didTapDocument();
    void documentControllerDidChangeState(F2DocumentDownloadController& controller) override;
    void updateName(const std::string& name);

private:
    void fitFileNameToType(KXAResearchDocument& document);

    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<F2NewsStoryAttachmentView> attachmentView_;
    std::shared_ptr<F2DocumentDownloadController> downloadController_;
    std::weak_ptr<F2NewsStoryAttachmentViewControllerDelegate> delegate_;
};
