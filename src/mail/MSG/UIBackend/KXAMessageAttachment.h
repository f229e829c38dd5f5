#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/mail/MSGManager/cAttachment.h"

// One attachment as the screens show and open it, over the engine attachment that travels in
// drafts and compose requests. Setting the display values never changes that engine attachment.
class KXAMessageAttachment {
public:
    // Whether the command system can parse a terminal command.
    using CommandCheck = std::function<bool(const std::string& command)>;

    static std::shared_ptr<KXAMessageAttachment> initWithAttachment(const MSG::cAttachment& attachment);
    static std::shared_ptr<KXAMessageAttachment> initWithAttachment(const MSG::cAttachment& attachment,
                                                                    const CommandCheck& commands);
    static std::shared_ptr<KXAMessageAttachment> attachmentWithStoryId(const std::string& storyId);
    static std::shared_ptr<KXAMessageAttachment> attachmentWithCommand(const std::string& command,
                                                                       const std::string& description);
    explicit KXAMessageAttachment(const MSG::cAttachment& attachment);

    void processAttachmentsWithUserContext(const CommandCheck& commands);

    MSG::cAttachment cAttachment() const { return attachment_; }
    const std::string& mimeType() const { return mimeType_; }
    const std::string& descriptor() const { return descriptor_; }
    const std::string& displayableName() const { return displayableName_; }
    void setDisplayableName(std::string name) { displayableName_ = std::move(name); }
    const std::optional<std::string>& documentId() const { return documentId_; }
    const std::optional<std::string>& imageContentId() const { return imageContentId_; }
    std::uint32_t size() const { return size_; }
    void setSize(std::uint32_t size) { size_ = size; }
    const std::string& contents() const { return contents_; }
    const std::optional<std::string>& kxFunction() const { return kxFunction_; }
    bool downloadable() const { return downloadable_; }
    void setDownloadable(bool value) { downloadable_ = value; }
    bool hidden() const { return hidden_; }
    void setHidden(bool value) { hidden_ = value; }
    bool showSize() const { return showSize_; }
    bool isSupportedAttachment() const { return supported_; }

    std::string displayableNameAndSize() const;
    std::string description() const;

private:
    const MSG::cAttachment attachment_;
    std::string mimeType_;
    std::string descriptor_;
    std::string displayableName_;
    std::optional<std::string> documentId_;
    std::optional<std::string> imageContentId_;
    std::uint32_t size_ = 0;
    std::string contents_;
    std::optional<std::string> kxFunction_;
    bool downloadable_ = false;
    bool hidden_ = false;
    bool showSize_ = false;
    bool supported_ = false;
};
