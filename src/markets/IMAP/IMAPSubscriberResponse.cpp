#include "src/markets/IMAP/IMAPSubscriberResponse.h"

#include <charconv>
#include <cmath>

#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"

float IMAPSubscriberResponse::leadingNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r' ||
                                text[at] == '\f' || text[at] == '\v'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // Only a decimal number: digits or a point first ("inf" and "nan" are no numbers here).
    if (at >= text.size() || !((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) return 0;
    double value = 0;
    const auto result = std::from_chars(text.data() + at, text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) return negative ? -HUGE_VALF : HUGE_VALF;
    if (result.ec != std::errc()) return 0;
    return static_cast<float>(negative ? -value : value);
}

void IMAPSubscriberResponse::processResponse(ByteArrayTokenizer& reader) {
    while (reader.hasMoreTokens()) {
        const std::string token = *reader.nextString();
        if (token == "SECURITY") {
            if (m_securityCount > 0) m_response.m_entries.push_back(m_record);
            ++m_securityCount;
            m_record.security = *reader.nextString();
        } else if (token == "F" && m_securityCount > 0) {
            const std::string code = *reader.nextString();
            const std::string value = *reader.nextString();
            if (code == "DS192") m_record.name = value;
            else if (code == "DS199") m_record.sector = value;
            else if (code == "DS202") m_record.group = value;
            else if (code == "PR005") m_record.lastPrice = leadingNumber(value);
            else if (code == "PR051") m_record.change = leadingNumber(value);
            // Any other code: its value is read and dropped.
        }
        // Any other token (and "F" before the first member) is skipped on its own.
    }
    if (m_securityCount > 0) m_response.m_entries.push_back(m_record);
}
