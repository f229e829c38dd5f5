#pragma once

#include <memory>
#include <string>

#include "src/shell/Interfaces/F2Interface.h"

class F2Segue;
class KXAResearchDocument;

// Offered by the mail app: new messages that carry a document.
class F2DocumentAttachmentInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2DocumentAttachmentInterface";
    // Mail compose with the document (a mail attachment or a file of the file app) attached by
    // reference, and nothing else filled in.
    virtual std::shared_ptr<F2Segue> composeSegueWithFileDocument(const std::shared_ptr<KXAResearchDocument>& document) = 0;
    // Mail compose that uploads the local file at `fileUrl` as an attachment named `displayName`;
    // the file stays where it is.
    virtual std::shared_ptr<F2Segue> composeSegueUploadingAttachment(const std::string& fileUrl,
                                                                     const std::string& displayName) = 0;
};
