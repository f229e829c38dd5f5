#include "src/transport/Communication/Responses/MSG9/GetMsg9AutoFwdResponse.h"

#include <climits>
#include <utility>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/NoSuchElementException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/msg/MessageUser.h"

std::shared_ptr<GetMsg9AutoFwdResponse> GetMsg9AutoFwdResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<GetMsg9AutoFwdResponse>(std::move(request));
}

GetMsg9AutoFwdResponse::GetMsg9AutoFwdResponse(std::shared_ptr<const Request> request)
    : Response(std::move(request)), recipients(std::make_shared<std::vector<std::shared_ptr<MessageUser>>>()) {}

GetMsg9AutoFwdResponse::~GetMsg9AutoFwdResponse() = default;

void GetMsg9AutoFwdResponse::initWithPayload(const char* data, std::size_t length, const std::string& serverType) {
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
    } catch (const ParsingException& e) {
        // Where it failed and how much there was; the reply names people, so its text stays out.
        KXLOG_WARN(KXConsoleCategory::LOG, "ParsingException at position %d of %d bytes", e.position(),
                   static_cast<int>(length));
        throw BackendErrorException(-3, "Bad response");
    } catch (const NoSuchElementException&) {
        throw BackendErrorException(-4, "Unexpected end of response data - possibly due to bad coverage");
    }
}
