#include "src/mail/MSGManager/cAttachment.h"

#include <json/json.h>

#include <vector>

#include "src/foundation/kxcpplib/HelperFunctions.h"
#include "src/mail/MSGManager/JsonRead.h"

namespace MSG {

using JsonRead::isText;
using JsonRead::member;
using JsonRead::text;

cAttachment::cAttachment(std::string type, std::string desc, std::string name)
    : mimeType(std::move(type)), descriptor(std::move(desc)), displayableName(std::move(name)) {
    SetKestrolanFunction();
}

cAttachment::cAttachment(const std::string& storyId)
    : mimeType(kNewsType), descriptor(storyId + "  25 88 "), displayableName("News Story") {
    SetKestrolanFunction();
}

cAttachment::cAttachment(const Json::Value& json) {
    if (isText(member(json, "mimeType"))) mimeType = text(member(json, "mimeType"));
    if (isText(member(json, "descriptor"))) descriptor = text(member(json, "descriptor"));
    const std::string name = text(member(json, "displayableName"));
    if (mimeType == kFunctionType) {
        displayableName = descriptor.rfind("ZIVU REST#", 0) == 0 ? "Zivu Restaurant" : name;
    } else if (mimeType == kNewsType || mimeType == kNewsAlertType) {
        displayableName = "News Story";
    } else if (mimeType == kZqType) {
        displayableName = "ZQ Chat";
    } else {
        displayableName = name;
    }
    documentId = text(member(json, "documentId"));
    imageContentId = text(member(json, "imageContentId"));
    imageContentType = text(member(json, "imageContentType"));
    imageContentEncoding = text(member(json, "imageContentEncoding"));
    imageContentIdAsFilename = text(member(json, "imageContentIdAsFilename"));
    SetKestrolanFunction();
    size = JsonRead::unsigned32(member(json, "size"));
    contents = text(member(json, "contents"));
    hidden = JsonRead::boolean(member(json, "hidden"));
}

cAttachment cAttachment::fromLegacyRow(const std::string& type, const std::string& desc, const std::string& name) {
    cAttachment a;
    a.mimeType = type;
    a.descriptor = desc;
    a.displayableName = name;
    if (type == "6" || type == "15" || type == "26") {
        a.mimeType = std::string(kUnknownTypePrefix) + type;
        a.displayableName = desc;
    }
    a.SetKestrolanFunction();
    return a;
}

void cAttachment::SetKestrolanFunction() {
    if (mimeType == kFunctionType) {
        function = descriptor;
    } else if (mimeType == kNewsType || mimeType == kNewsAlertType) {
        std::string trimmed = descriptor;
        helpers::trim(trimmed);
        std::vector<std::string> pieces;
        helpers::tokenize(trimmed, pieces, " ", false);
        function = "NSN " + (pieces.empty() ? std::string() : pieces.front());
    }
}

}  // namespace MSG
