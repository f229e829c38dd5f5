#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/foundation/Utility/SecurityTicker.h"

// A parsed security key as the news and company-management requests take it.
class F2Parsekey {
public:
    // Null unless the text parses to a valid key (a symbol and a recognised yellow key).
    static std::shared_ptr<F2Parsekey> parsekeyWithString(const std::string& text);
    static std::shared_ptr<F2Parsekey> create(const std::string& text) { return parsekeyWithString(text); }

    explicit F2Parsekey(SecurityTicker ticker) : m_securityTicker(std::move(ticker)) {}

    std::string asString() const { return m_securityTicker.display(); }
    const std::string& ticker() const { return m_securityTicker.symbol(); }
    const std::string& exchange() const { return m_securityTicker.exchangeCode(); }
    // Empty for none.
    std::string yellowKey() const;
    // Equity: the symbol alone on the exchange "US", else "symbol@exchange"; currency: "%symbol";
    // every other key: none.
    std::optional<std::string> newsFormatTicker() const;
    const SecurityTicker& securityTicker() const { return m_securityTicker; }

private:
    SecurityTicker m_securityTicker;
};
