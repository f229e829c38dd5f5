#include "src/transport/Communication/Responses/MSG9/GetMsg9AutoFwdResponse.h"

#include <utility>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/transport/msg/MessageUser.h"

std::shared_ptr<GetMsg9AutoFwdResponse> GetMsg9AutoFwdResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<GetMsg9AutoFwdResponse>(std::move(request));
}

GetMsg9AutoFwdResponse::GetMsg9AutoFwdResponse(std::shared_ptr<const Request> request)
    : Msg9SettingResponse(std::move(request)), recipients(std::make_shared<std::vector<std::shared_ptr<MessageUser>>>()) {}

GetMsg9AutoFwdResponse::~GetMsg9AutoFwdResponse() = default;

void GetMsg9AutoFwdResponse::readSetting(ByteArrayTokenizer& reader) {
    // Entries are added as they are read, never reserved: the count comes from the reply.
    const int count = reader.nextInt();
    for (int i = 0; i < count; ++i) {
        const int kind = reader.nextInt();
        switch (kind) {
            case MessageUser::EMAIL: {
                const auto address = reader.nextString();
                const auto displayName = reader.nextStringWithLength();
                recipients->push_back(MessageUser::createEmailUser(*address, *displayName, 0));
                break;
            }
            case MessageUser::SPDL: {
                const auto listName = reader.nextString();
                reader.nextStringWithLength();  // not kept
                recipients->push_back(MessageUser::createSPDLUser(0, *listName, 0));
                break;
            }
            case MessageUser::UUID: {
                const int uuid = reader.nextInt();
                const auto displayName = reader.nextStringWithLength();
                recipients->push_back(MessageUser::createUUIDUser(uuid, *displayName, 0));
                break;
            }
            default:
                throw BackendErrorException(-2, "Unsupported user type");
        }
    }
    lastFieldZero = reader.nextInt() == 0;
}
