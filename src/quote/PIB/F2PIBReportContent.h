#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

// A report mail's content as the quote screen opens it: its attachments, the report first. The
// message store's adapter (F2PIBMessageSource) converts the mail engine's content to it.
class F2PIBReportContent : public platform::Object {
public:
    struct Attachment {
        std::string documentId;
        std::string descriptor;
        std::string displayName;
    };
    static std::shared_ptr<F2PIBReportContent> create(std::vector<Attachment> attachments) {
        auto content = std::shared_ptr<F2PIBReportContent>(new F2PIBReportContent());
        content->attachments = std::move(attachments);
        return content;
    }
    std::vector<Attachment> attachments;

private:
    F2PIBReportContent() = default;
};
