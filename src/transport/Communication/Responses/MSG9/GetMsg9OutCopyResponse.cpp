#include "src/transport/Communication/Responses/MSG9/GetMsg9OutCopyResponse.h"

#include <utility>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/transport/msg/MessageUser.h"

std::shared_ptr<GetMsg9OutCopyResponse> GetMsg9OutCopyResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<GetMsg9OutCopyResponse>(std::move(request));
}

GetMsg9OutCopyResponse::GetMsg9OutCopyResponse(std::shared_ptr<const Request> request)
    : Msg9SettingResponse(std::move(request)) {}

GetMsg9OutCopyResponse::~GetMsg9OutCopyResponse() = default;

void GetMsg9OutCopyResponse::readSetting(ByteArrayTokenizer& reader) {
    includeInternetMessages = reader.nextInt() == 1;
    const int kind = reader.nextInt();
    if (kind < 1) return;
    switch (kind) {
        case MessageUser::USER: {
            const int number1 = reader.nextInt();
            const int uuid = reader.nextInt();
            const int number3 = reader.nextInt();
            const auto address = reader.nextStringWithLength();
            const auto displayName = reader.nextStringWithLength();
            const auto extraText = reader.nextStringWithLength();
            recipient = MessageUser::createKXUser(number1, uuid, number3, *address, *displayName, *extraText, 0);
            break;
        }
        case MessageUser::EMAIL: {
            const auto address = reader.nextStringWithLength();
            const auto displayName = reader.nextStringWithLength();
            recipient = MessageUser::createEmailUser(*address, *displayName, 0);
            break;
        }
        case MessageUser::UUID: {
            const int uuid = reader.nextInt();
            const auto displayName = reader.nextStringWithLength();
            recipient = MessageUser::createUUIDUser(uuid, *displayName, 0);
            break;
        }
        default:
            throw BackendErrorException(-2, "Unsupported user type");
    }
}
