#include "src/transport/Communication/Responses/MSG9/Msg9Response.h"

#include <climits>
#include <utility>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/EOFException.h"
#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/logging/KXConsole.h"

std::shared_ptr<Msg9Response> Msg9Response::create(std::shared_ptr<const Request> request) {
    return std::make_shared<Msg9Response>(std::move(request));
}

Msg9Response::Msg9Response(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

Msg9Response::~Msg9Response() = default;

void Msg9Response::initWithPayload(const char* data, std::size_t length, const std::string& /*serverType*/) {
    if (data == nullptr || length == 0) throw BackendErrorException(-1, "No response from server");
    if (length > static_cast<std::size_t>(INT_MAX)) throw BackendErrorException(-1, "Reply too long");
    // The size only: greetings are people's own words and stay out of the logs.
    KXLOG_LONG(KXConsoleCategory::MESSAGE, LogLevelType::DEBUG, "Msg9Response::initWithPayload(): length: %d",
               static_cast<int>(length));
    Unmarshaller reader(reinterpret_cast<const unsigned char*>(data), static_cast<int>(length));
    try {
        processResponse(reader);
    } catch (const EOFException&) {
        throw BackendErrorException(-1, "Unexpected end of response data - possibly due to bad coverage");
    } catch (const IOException& e) {
        // A text announcing a negative length: the reply is malformed, not cut short.
        throw BackendErrorException(-1, e.reason());
    }
}

void Msg9Response::processResponse(Unmarshaller& reader) {
    const int status = reader.readInt();
    if (status != 0) {
        const std::string message = reader.readUTF();
        throw BackendErrorException(status, message);
    }
    const auto count = static_cast<std::int32_t>(reader.readLongLong());
    if (count != 0) items = std::make_shared<std::vector<Msg9Item>>();
    // Items are added as they are read, never reserved: the count comes from the reply.
    for (std::int32_t i = 0; i < count; ++i) {
        Msg9Item item;
        item.id = static_cast<std::int32_t>(reader.readLongLong());
        item.firstText = reader.readUTF();
        item.greeting = reader.readUTF();
        items->push_back(std::move(item));
    }
}
