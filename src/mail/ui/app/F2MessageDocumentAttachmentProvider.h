#pragma once

#include <memory>

#include "src/uihelpers/DocumentViewer/F2DocumentAttachmentInterface.h"

class F2UserContext;

// New messages that carry a document, for the document viewer: a mail attachment or a file of the
// user's server files goes by reference; any other document is uploaded. Without an upload service
// the person is told "Not available in this build" rather than given a message without the file.
class F2MessageDocumentAttachmentProvider : public F2DocumentAttachmentInterface {
public:
    explicit F2MessageDocumentAttachmentProvider(const std::shared_ptr<F2UserContext>& userContext) : userContext_(userContext) {}

    std::shared_ptr<F2Segue> composeSegueWithFileDocument(const std::shared_ptr<KXAResearchDocument>& document) override;
    std::shared_ptr<F2Segue> composeSegueUploadingAttachment(const std::string& fileUrl, const std::string& displayName) override;

private:
    std::weak_ptr<F2UserContext> userContext_;
};
