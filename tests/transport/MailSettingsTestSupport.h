#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/Communication/Requests/MSG/MSGSettingsRequest.h"
#include "src/transport/Communication/Requests/MSG9/GetMsg9SettingsRequest.h"
#include "src/transport/Communication/Requests/MSG9/Msg9Request.h"
#include "src/transport/Communication/Requests/MSG9/SetMsg9Request.h"
#include "src/transport/Communication/Requests/MSG9/SetMsg9SettingsRequest.h"
#include "src/transport/Communication/Responses/GenericResponse.h"
#include "src/transport/Communication/Responses/MSG/MSGSettingsResponse.h"
#include "src/transport/Communication/Responses/MSG9/GetMsg9AutoFwdResponse.h"
#include "src/transport/Communication/Responses/MSG9/GetMsg9OutCopyResponse.h"
#include "src/transport/Communication/Responses/MSG9/Msg9Response.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/msg/MessageUser.h"
#include "testing/gateway/MailSettingsServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

// The mail account's settings requests: their exact bodies, their replies (good, every setting
// code, malformed and cut short), and changes read back through the transaction layer over the
// test gateway.

namespace mail_settings_test {

constexpr const char* kMailTrSv = TransactionServerRequest::TYPE_NAME;

inline std::shared_ptr<const TransactionServerRequest> mailServerRequest(const Request& request,
                                                                  const std::string& serverType = kMailTrSv) {
    return std::dynamic_pointer_cast<const TransactionServerRequest>(request.getServerRequest(serverType));
}

inline std::string mailBodyOf(const Request& request) {
    auto serverRequest = mailServerRequest(request);
    return serverRequest ? serverRequest->serialise()->toString() : std::string("<none>");
}

// Big-endian binary, written here by hand so that the expectations do not share the writer.
struct MailBinary {
    std::string bytes;
    MailBinary& i16(int value) {
        bytes += static_cast<char>((value >> 8) & 0xFF);
        bytes += static_cast<char>(value & 0xFF);
        return *this;
    }
    MailBinary& i32(std::int64_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
        return *this;
    }
    MailBinary& i64(std::int64_t value) {
        for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
        return *this;
    }
    MailBinary& utf(const std::string& text) {
        i16(static_cast<int>(text.size()));
        bytes += text;
        return *this;
    }
};

// The code of the BackendErrorException that parsing raises, or 0 when it parses.
template <typename ResponseT>
inline int mailParseCode(ResponseT& response, const std::string& payload, std::string* message = nullptr,
                  const std::string& serverType = kMailTrSv) {
    try {
        response.initWithPayload(payload.data(), payload.size(), serverType);
        return 0;
    } catch (const BackendErrorException& e) {
        if (message) *message = e.reason();
        return e.errorCode();
    }
}

// ---------------------------------------------------------------------------------------------
// Request bodies

// A recipient as plain fields, to compare and print.
struct MailRecipientView {
    int type;
    int uuid;
    std::string address;
    std::string displayName;
};

inline MailRecipientView mailViewOf(const MessageUser& user) {
    return {user.type(), user.uuid(), user.email(), user.displayName()};
}

inline bool operator==(const MailRecipientView& a, const MailRecipientView& b) {
    return a.type == b.type && a.uuid == b.uuid && a.address == b.address && a.displayName == b.displayName;
}

inline std::ostream& operator<<(std::ostream& out, const MailRecipientView& v) {
    return out << "{" << v.type << "," << v.uuid << "," << v.address << "," << v.displayName << "}";
}

}  // namespace mail_settings_test
