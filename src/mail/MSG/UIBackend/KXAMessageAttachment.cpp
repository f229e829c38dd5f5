#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"

#include <cstdio>

namespace {

std::string unsupportedFunctionName(const std::string& function, bool cutAtBlank) {
    std::string command = function;
    if (cutAtBlank) command = command.substr(0, command.find(' '));
    return "Unsupported Function (" + command.substr(0, 4) + ")";
}

}  // namespace

KXAMessageAttachment::KXAMessageAttachment(const MSG::cAttachment& a)
    : attachment_(a), mimeType_(a.mimeType), descriptor_(a.descriptor), contents_(a.contents) {
    if (!a.function.empty() && !a.displayableName.empty()) {
        kxFunction_ = a.function;
        displayableName_ = a.displayableName;
    } else if (!a.documentId.empty()) {
        displayableName_ = a.displayableName;
        documentId_ = a.documentId;
        imageContentId_ = a.imageContentId;
        downloadable_ = true;
    } else if (a.function.empty()) {
        displayableName_ = a.mimeType == MSG::cAttachment::kZqType ? a.displayableName : "Unsupported Attachment";
    } else {
        displayableName_ = unsupportedFunctionName(a.function, true);
    }
    size_ = a.size;
    hidden_ = a.hidden;
}

std::shared_ptr<KXAMessageAttachment> KXAMessageAttachment::initWithAttachment(const MSG::cAttachment& attachment) {
    return std::make_shared<KXAMessageAttachment>(attachment);
}

std::shared_ptr<KXAMessageAttachment> KXAMessageAttachment::initWithAttachment(const MSG::cAttachment& attachment,
                                                                               const CommandCheck& commands) {
    auto result = initWithAttachment(attachment);
    result->processAttachmentsWithUserContext(commands);
    return result;
}

std::shared_ptr<KXAMessageAttachment> KXAMessageAttachment::attachmentWithStoryId(const std::string& storyId) {
    return initWithAttachment(MSG::cAttachment(storyId));
}

std::shared_ptr<KXAMessageAttachment> KXAMessageAttachment::attachmentWithCommand(const std::string& command,
                                                                                  const std::string& description) {
    return initWithAttachment(MSG::cAttachment(MSG::cAttachment::kFunctionType, command, description));
}

void KXAMessageAttachment::processAttachmentsWithUserContext(const CommandCheck& commands) {
    supported_ = false;
    showSize_ = false;
    if (mimeType_ == MSG::cAttachment::kFunctionType) {
        supported_ = kxFunction_ && commands && commands(*kxFunction_);
    } else if (mimeType_ == MSG::cAttachment::kNewsType || mimeType_ == MSG::cAttachment::kNewsAlertType ||
               mimeType_ == MSG::cAttachment::kZqType) {
        supported_ = true;
    } else {
        // The descriptor is always a text; an empty one still downloads (the file is then
        // named after the document id).
        supported_ = documentId_.has_value();
    }
    if (!supported_ && kxFunction_ && !kxFunction_->empty()) {
        displayableName_ = unsupportedFunctionName(*kxFunction_, false);
        return;
    }
    showSize_ = mimeType_ != MSG::cAttachment::kZqType;
}

std::string KXAMessageAttachment::displayableNameAndSize() const {
    if (attachment_.documentId.empty() || attachment_.size == 0) return displayableName_;
    const float n = static_cast<float>(attachment_.size);
    char buffer[64];
    if (n > 1048576.0f) std::snprintf(buffer, sizeof buffer, " (%.2f%s)", static_cast<double>(n / 1048576.0f), "MB");
    else if (n > 1024.0f) std::snprintf(buffer, sizeof buffer, " (%.2f%s)", static_cast<double>(n / 1024.0f), "KB");
    else std::snprintf(buffer, sizeof buffer, " (%.0f%s)", static_cast<double>(n), "B");
    return displayableName_ + buffer;
}

std::string KXAMessageAttachment::description() const {
    char base[48];
    std::snprintf(base, sizeof base, "<KXAMessageAttachment: %p>", static_cast<const void*>(this));
    return std::string(base) + " [mime: " + mimeType_ + " size:" + std::to_string(static_cast<std::int32_t>(size_)) +
           " descriptor: " + descriptor_ + " displayableName: " + displayableName_ + " contents: " + contents_ +
           " kxFunction: " + kxFunction_.value_or("(null)") + "]";
}
