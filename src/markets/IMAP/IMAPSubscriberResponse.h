#pragma once

#include <cstdint>

#include "src/markets/IMAP/IMAPResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerResponse.h"

// Reads the member records of one index market map reply into its IMAPResponse: "SECURITY",
// the security, then field items "F", code, value. The record under construction carries over
// from one member to the next, so a member that leaves out a field takes the previous member's
// value. Lives only while one payload is read.
class IMAPSubscriberResponse : public TransactionServerResponse {
public:
    explicit IMAPSubscriberResponse(IMAPResponse& response) : m_response(response) {}

    void processResponse(ByteArrayTokenizer& reader) override;

    // The decimal number at the start of `text` (leading white space skipped), 0 when there is
    // none; read without the process locale.
    static float leadingNumber(const std::string& text);

private:
    IMAPResponse& m_response;
    IMAPResponse::Entry m_record;
    std::int32_t m_securityCount = 0;
};
