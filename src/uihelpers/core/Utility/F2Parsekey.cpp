/*
 * Wraps a parsed SecurityTicker and derives text forms from it; parsekeyWithString turns invalid
 * input into null, while the public constructor does no such check.
 */
#include "src/uihelpers/core/Utility/F2Parsekey.h"

std::shared_ptr<F2Parsekey> F2Parsekey::parsekeyWithString(const std::string& text) {
    SecurityTicker ticker = SecurityTicker::parseTicker(text);
    if (!ticker.isValid()) return nullptr;
    return std::make_shared<F2Parsekey>(std::move(ticker));
}

std::string F2Parsekey::yellowKey() const {
    if (m_securityTicker.yellowKey() == SecurityTicker::NoKey) return {};
    return m_securityTicker.yellowKeyStr();
}

std::optional<std::string> F2Parsekey::newsFormatTicker() const {
    switch (m_securityTicker.yellowKey()) {
        case SecurityTicker::Equity:
            if (exchange() == "US") return ticker();
            // Symbol "VOD" on exchange "LN" gives "VOD@LN", whereas "IBM" on "US" stays "IBM".
            return ticker() + "@" + exchange();
        case SecurityTicker::Curncy:
            return "%" + ticker();
        default:
            return std::nullopt;
    }
}
