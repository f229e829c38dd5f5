#include "src/transport/Communication/Responses/MSG9/Msg9SettingResponse.h"

#include <climits>
#include <utility>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/NoSuchElementException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

Msg9SettingResponse::Msg9SettingResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

Msg9SettingResponse::~Msg9SettingResponse() = default;

void Msg9SettingResponse::initWithPayload(const char* data, std::size_t length, const std::string& serverType) {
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
        readSetting(reader);
    } catch (const ParsingException& e) {
        // Where it failed and how much there was; the reply names people, so its text stays out.
        KXLOG_WARN(KXConsoleCategory::LOG, "ParsingException at position %d of %d bytes", e.position(),
                   static_cast<int>(length));
        throw BackendErrorException(-3, "Bad response");
    } catch (const NoSuchElementException&) {
        throw BackendErrorException(-4, "Unexpected end of response data - possibly due to bad coverage");
    }
}
