#include "src/markets/IMAP/IMAPResponse.h"

#include "src/markets/IMAP/IMAPSubscriberResponse.h"

std::shared_ptr<IMAPResponse> IMAPResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<IMAPResponse>(std::move(request));
}

IMAPResponse::IMAPResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

void IMAPResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    m_entries.clear();
    // A failure part way leaves nothing behind: the entries read so far are dropped.
    try {
        IMAPSubscriberResponse reader(*this);
        reader.initWithPayload(data, length);
    } catch (...) {
        m_entries.clear();
        throw;
    }
}
