#include "src/transport/Communication/Responses/MSG9/GetMsg9OutCopyResponse.h"

#include <climits>
#include <utility>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/NoSuchElementException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/msg/MessageUser.h"

std::shared_ptr<GetMsg9OutCopyResponse> GetMsg9OutCopyResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<GetMsg9OutCopyResponse>(std::move(request));
}

GetMsg9OutCopyResponse::GetMsg9OutCopyResponse(std::shared_ptr<const Request> request)
    : Response(std::move(request)) {}

GetMsg9OutCopyResponse::~GetMsg9OutCopyResponse() = default;

void GetMsg9OutCopyResponse::initWithPayload(const char* data, std::size_t length, const std::string& serverType) {
    if (data == nullptr || length == 0) throw BackendErrorException(-1, "No response from server");
    if (serverType != TransactionServerRequest::TYPE_NAME) return;
    if (length > static_cast<std::size_t>(INT_MAX)) throw BackendErrorException(-3, "Bad response");
    ByteArrayTokenizer reader(data, static_cast<int>(length));
    try {
        const int status = reader.nextInt();
        if (status != 0) throw BackendErrorException(status, "Server gave an error");
        if (reader.nextInt() != 0) throw BackendErrorException(-1, "Unsupported version");
        const int flag = reader.nextInt();
        enabled = flag == 1;
        if (flag != 1) return;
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
    } catch (const ParsingException& e) {
        // Where it failed and how much there was; the reply names people, so its text stays out.
        KXLOG_WARN(KXConsoleCategory::LOG, "ParsingException at position %d of %d bytes", e.position(),
                   static_cast<int>(length));
        throw BackendErrorException(-3, "Bad response");
    } catch (const NoSuchElementException&) {
        throw BackendErrorException(-4, "Unexpected end of response data - possibly due to bad coverage");
    }
}
