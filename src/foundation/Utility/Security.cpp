#include "src/foundation/Utility/Security.h"

#include <string_view>
#include <vector>

#include "src/foundation/Utility/CommandParserUtils.h"
#include "src/foundation/Utility/SecurityTicker.h"
#include "src/foundation/kxcpplib/HelperFunctions.h"

namespace {

// Splits at every occurrence of the separator, keeping empty parts, as a string split does.
std::vector<std::string> securitySplit(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

bool securityEndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string securityUpper(std::string text) {
    helpers::toUpper(text);
    return text;
}

}  // namespace

Security::~Security() = default;

void Security::setName(std::optional<std::string> name) {
    if (name == m_name) return;
    platform::Value before = m_name ? platform::Value(*m_name) : platform::Value();
    m_name = std::move(name);
    m_observable.didChangeValueForKey(kNameKey, before, m_name ? platform::Value(*m_name) : platform::Value());
}

platform::Value Security::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == kNameKey && m_name) return platform::Value(*m_name);
    return {};
}

std::shared_ptr<Security> Security::securityWithTicker(const std::string& ticker) {
    return CommandParserUtils::getSecurity(SecurityTicker::parseTicker(ticker));
}

std::shared_ptr<Security> Security::create(std::string parsekeyable) {
    std::shared_ptr<Security> security(new Security());
    security->m_parsekeyable = std::move(parsekeyable);
    return security;
}

std::shared_ptr<Security> Security::create(std::string parsekeyable, std::optional<std::string> name,
                                           std::optional<std::string> country, std::int32_t type,
                                           std::optional<std::string> industry) {
    std::shared_ptr<Security> security(new Security());
    security->m_parsekeyable = std::move(parsekeyable);
    security->m_name = std::move(name);
    security->m_country = std::move(country);
    security->m_type = type;
    security->m_industry = std::move(industry);
    return security;
}

std::optional<std::string> Security::webifyTicker(const std::string& ticker) {
    const auto words = securitySplit(ticker, ' ');
    const std::string& key = words.back();
    if (key == "Equity") {
        // An equity form needs a symbol and an exchange code in front of the key.
        if (words.size() < 3) return std::nullopt;
        return words[0] + ":" + words[1];
    }
    if (key == "Index") return words[0] + ":IND";
    if (key == "Govt") return words[0] + ":GOV";
    if (key == "Comdty") return words[0] + ":COM";
    if (key == "Curncy") return words[0] + ":CUR";
    return std::nullopt;
}

std::optional<std::string> Security::kestrolanTickerFromWebTicker(const std::string& ticker) {
    const auto parts = securitySplit(ticker, ':');
    if (parts.size() != 2) return std::nullopt;
    const std::string& market = parts[1];
    if (market == "IND") return parts[0] + " Index";
    if (market == "GOV") return parts[0] + " Govt";
    if (market == "COM") return parts[0] + " Comdty";
    if (market == "CUR") return parts[0] + " Curncy";
    return parts[0] + " " + market + " Equity";
}

std::string Security::kxTicker() const {
    if (m_isKestrolanTicker) return m_parsekeyable;
    return kestrolanTickerFromWebTicker(m_parsekeyable).value_or(m_parsekeyable);
}

std::optional<std::string> Security::wdsTicker() const {
    return webifyTicker(m_parsekeyable);
}

bool Security::isEquity() const {
    return m_type == EquityType || securityEndsWith(securityUpper(m_parsekeyable), " EQUITY");
}

bool Security::isEquityIndex() const {
    const std::string upper = securityUpper(m_parsekeyable);
    return m_type == IndexType || securityEndsWith(upper, " INDEX") || securityEndsWith(upper, ":IND");
}

bool Security::isEqual(const std::shared_ptr<const Security>& other) const {
    return other && other->m_parsekeyable == m_parsekeyable;
}
