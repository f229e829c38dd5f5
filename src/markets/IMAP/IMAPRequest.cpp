/*
 * Turns a security into an index map request: its parse key is cut to a ticker, the ticker is
 * checked, and the body is built around it when the server request is asked for.
 */
#include "src/markets/IMAP/IMAPRequest.h"

#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/markets/IMAP/IMAPResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::shared_ptr<IMAPRequest> IMAPRequest::create(std::string ticker) {
    return std::shared_ptr<IMAPRequest>(new IMAPRequest(std::move(ticker)));
}

// "ABC Index" gives "ABC". Without a separator the search returns npos and the whole key is taken.
std::string IMAPRequest::tickerFromParseKey(const std::string& parseKey) {
    const auto end = parseKey.find_first_of(" \t:");
    return parseKey.substr(0, end);
}

bool IMAPRequest::isSendableTicker(const std::string& ticker) {
    for (const char c : ticker) {
        // Compared unsigned, because where char is signed a byte from 0x80 up would be negative
        // and count as a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '|' || byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

std::shared_ptr<IMAPRequest> IMAPRequest::createRequest(const Security* security) {
    if (!security) return nullptr;
    std::string ticker = tickerFromParseKey(security->parsekeyable());
    if (!isSendableTicker(ticker)) {
        KXLOG_WARN(KXConsoleCategory::IMAP, "IMAP request not sent: the ticker holds a separator or a control character");
        return nullptr;
    }
    return create(std::move(ticker));
}

std::string IMAPRequest::body() const { return "SECURITY|" + m_ticker + " Index"; }

std::shared_ptr<Response> IMAPRequest::createResponse() const { return IMAPResponse::create(shared_from_this()); }

std::shared_ptr<const ServerRequest> IMAPRequest::getServerRequest(const std::string&) const {
    // Checked again here because create() takes any ticker unchecked.
    if (!isSendableTicker(m_ticker)) {
        KXLOG_WARN(KXConsoleCategory::IMAP, "IMAP request not sent: the ticker holds a separator or a control character");
        return nullptr;
    }
    // The fixed text takes 15 bytes, 9 for "SECURITY|" and 6 for " Index", so 16 leaves one to
    // spare: "ABC" makes an 18-byte body in a buffer of 19.
    auto buffer = std::make_shared<ByteBuffer>(static_cast<int>(m_ticker.size()) + 16);
    buffer->put(body());
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), kAppId, buffer);
}
