#include "src/transport/Communication/Requests/MSG9/SetMsg9SettingsRequest.h"

#include <string>
#include <utility>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/Communication/Responses/MSG9/GetMsg9AutoFwdResponse.h"
#include "src/transport/Communication/Responses/MSG9/GetMsg9OutCopyResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/msg/MessageUser.h"

namespace {

void setMsg9PutRecipient(ByteBuffer& body, const MessageUser& recipient) {
    const int kind = recipient.getSupportedType();
    body.put(kind).put('|');
    switch (kind) {
        case MessageUser::EMAIL:
            body.putLengthPrepended(recipient.email(), "|").put('|');
            break;
        case MessageUser::SPDL:
            body.putLengthPrepended(recipient.spdl(), "|").put('|');
            break;
        case MessageUser::UUID:
            body.putLengthPrepended(std::to_string(recipient.uuid()), "|").put('|');
            break;
        default:
            break;
    }
}

}  // namespace

std::shared_ptr<SetMsg9SettingsRequest> SetMsg9SettingsRequest::createOutCopyRequest(
    std::shared_ptr<MessageUser> recipient) {
    auto recipients = std::make_shared<Recipients>();
    if (recipient) recipients->push_back(std::move(recipient));
    return std::make_shared<SetMsg9SettingsRequest>(OUT_COPY, std::move(recipients));
}

std::shared_ptr<SetMsg9SettingsRequest> SetMsg9SettingsRequest::createAutoFwdRequest(
    std::shared_ptr<Recipients> recipients) {
    return std::make_shared<SetMsg9SettingsRequest>(AUTO_FWD, std::move(recipients));
}

SetMsg9SettingsRequest::SetMsg9SettingsRequest(int settingType, std::shared_ptr<Recipients> recipients)
    : recipients_(std::move(recipients)), settingType_(settingType) {}

SetMsg9SettingsRequest::~SetMsg9SettingsRequest() = default;

std::shared_ptr<Response> SetMsg9SettingsRequest::createResponse() const {
    switch (settingType_) {
        case OUT_COPY:
            return GetMsg9OutCopyResponse::create(shared_from_this());
        case AUTO_FWD:
            return GetMsg9AutoFwdResponse::create(shared_from_this());
        default:
            return nullptr;
    }
}

std::shared_ptr<const ServerRequest> SetMsg9SettingsRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    // Empty entries of the list are not recipients: they are neither counted nor sent.
    std::vector<const MessageUser*> sendable;
    if (recipients_) {
        for (const auto& recipient : *recipients_) {
            if (recipient) sendable.push_back(recipient.get());
        }
    }
    auto body = TransactionServerRequest::createByteBuffer(settingType_);
    const bool sendEnabled = enabled && !sendable.empty();
    body->put(sendEnabled ? 1 : 0).put('|');
    if (sendEnabled) {
        if (settingType_ == OUT_COPY) {
            body->put(includeInternetMessages ? 1 : 0).put('|');
            setMsg9PutRecipient(*body, *sendable.front());
        } else if (settingType_ == AUTO_FWD) {
            body->put(static_cast<int>(sendable.size())).put('|');
            for (const auto* recipient : sendable) setMsg9PutRecipient(*body, *recipient);
        }
    }
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID, std::move(body));
}
