#include "src/transport/Communication/Requests/MSG9/GetMsg9SettingsRequest.h"

#include <utility>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/Communication/Responses/MSG9/GetMsg9AutoFwdResponse.h"
#include "src/transport/Communication/Responses/MSG9/GetMsg9OutCopyResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::shared_ptr<GetMsg9SettingsRequest> GetMsg9SettingsRequest::create(SettingType settingType) {
    return std::make_shared<GetMsg9SettingsRequest>(settingType);
}

GetMsg9SettingsRequest::GetMsg9SettingsRequest(int settingType) : settingType_(settingType) {}

GetMsg9SettingsRequest::~GetMsg9SettingsRequest() = default;

std::shared_ptr<Response> GetMsg9SettingsRequest::createResponse() const {
    switch (settingType_) {
        case OUT_COPY:
            return GetMsg9OutCopyResponse::create(shared_from_this());
        case AUTO_FWD:
            return GetMsg9AutoFwdResponse::create(shared_from_this());
        default:
            return nullptr;
    }
}

std::shared_ptr<const ServerRequest> GetMsg9SettingsRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    return TransactionServerRequest::createTransactionServerRequest(
        shared_from_this(), APP_ID, TransactionServerRequest::createByteBuffer(settingType_));
}
