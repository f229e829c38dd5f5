#include "src/transport/Communication/Responses/FON/FonProfileResponse.h"

#include <climits>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/foundation/Value.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/Communication/Requests/FON/FonProfileRequest.h"
#include "src/uihelpers/xml/XMLReaderNavigation.h"
#include "src/uihelpers/xml/XMLToDictionary.h"

namespace {

// The leading decimal integer of a text (white space, an optional sign, digits), held to the
// 32-bit range; 0 for anything that is not a text starting with a number.
long long fonProfileNumber(const platform::Value& record, std::string_view key) {
    const platform::Value* value = record.find(key);
    const std::string* text = value ? value->string() : nullptr;
    if (text == nullptr) return 0;
    std::size_t at = 0;
    while (at < text->size() && ((*text)[at] == ' ' || ((*text)[at] >= '\t' && (*text)[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text->size() && ((*text)[at] == '-' || (*text)[at] == '+')) negative = (*text)[at++] == '-';
    std::int64_t magnitude = 0;
    for (; at < text->size() && (*text)[at] >= '0' && (*text)[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + ((*text)[at] - '0');
        if (magnitude > static_cast<std::int64_t>(INT_MAX) + 1) break;  // saturates below
    }
    std::int64_t number = negative ? -magnitude : magnitude;
    if (number > INT_MAX) number = INT_MAX;
    if (number < INT_MIN) number = INT_MIN;
    return static_cast<long long>(static_cast<std::int32_t>(number));
}

// The value when it is a text; empty for a missing key or a value of any other kind.
std::string fonProfileText(const platform::Value& record, std::string_view key) {
    const platform::Value* value = record.find(key);
    const std::string* text = value ? value->string() : nullptr;
    return text ? *text : std::string();
}

void fonProfileAddPhone(const platform::Value& entry, FonProfileResponse::PhoneNumbers& out) {
    if (!entry.isDictionary()) return;
    const platform::Value* type = entry.find("Type");
    const platform::Value* number = entry.find("Number");
    if (type && number && type->isString() && number->isString()) out.emplace_back(*type->string(), *number->string());
}

}  // namespace

std::shared_ptr<FonProfileResponse> FonProfileResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<FonProfileResponse>(std::move(request));
}

FonProfileResponse::FonProfileResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

FonProfileResponse::~FonProfileResponse() = default;

void FonProfileResponse::initWithPayload(const char* data, std::size_t length, const std::string& /*serverType*/) {
    if (data == nullptr || length == 0) throw BackendErrorException(-1, "No response from server");
    // Only the size: the payload is a person's profile.
    KXLOG_DEBUG(KXConsoleCategory::LOG, "FonProfileResponse::initWithPayload(): length: %d",
                static_cast<long long>(length));

    const platform::Value document = XMLToDictionary::dictionaryForXMLData(std::string_view(data, length));
    if (!document.isDictionary()) return;

    const auto request = std::dynamic_pointer_cast<const FonProfileRequest>(getRequest());
    const bool byId = request && request->lookupKind() == FonProfileRequest::LOOKUP_BY_ID;
    const platform::Value record = XMLReaderNavigation::retrieveForPath(document, byId ? BY_ID_PATH : BY_UUID_PATH);
    if (!record.isDictionary()) return;

    mId = fonProfileNumber(record, "ID");
    mUuid = fonProfileNumber(record, "UUID");
    mPictureId = fonProfileNumber(record, "PictureID");
    mFirstName = fonProfileText(record, "FirstName");
    mLastName = fonProfileText(record, "LastName");
    mAltFirstName = fonProfileText(record, "AltFirstName");
    mAltLastName = fonProfileText(record, "AltLastName");
    mOfficeDescription = fonProfileText(record, "OfficeDescription");
    mManagerName = fonProfileText(record, "ManagerName");
    mManagerNameId = fonProfileNumber(record, "ManagerNameID");
    mDeptCode = fonProfileText(record, "DeptCode");
    mDeptCodeDescription = fonProfileText(record, "DeptCodeDescription");
    mDepartment = fonProfileText(record, "Department");
    mDepartmentId = fonProfileNumber(record, "DepartmentID");
    mBadge = fonProfileText(record, "Badge");
    mOutCode = fonProfileText(record, "OUTCode");
    mEmailAddress = fonProfileText(record, "EmailAddress");

    if (const platform::Value* phones = record.find("PhoneNumbers")) {
        if (const auto* list = phones->arrayPtr()) {
            for (const auto& entry : *list) fonProfileAddPhone(entry, mPhoneNumbers);
        } else {
            fonProfileAddPhone(*phones, mPhoneNumbers);
        }
    }
}
