/*
 * Holds the identity of a news command: its text form, equality, hash and a readable description.
 * Equality and hash cover the same fields and both leave the command string out, so parameters
 * that differ only in that string count as the same. A field added to one must be added to the
 * other.
 */
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"

#include <functional>

namespace {

std::uint32_t hashOf(const std::optional<std::string>& text) {
    return text ? static_cast<std::uint32_t>(std::hash<std::string>()(*text)) : 0u;
}

// Depends on order: two tickers give (2 * 31 + h1) * 31 + h2, wrapping at 32 bits. None and an
// empty list both give 0, though equality tells them apart.
std::uint32_t hashOf(const std::optional<std::vector<std::string>>& texts) {
    if (!texts) return 0;
    std::uint32_t hash = static_cast<std::uint32_t>(texts->size());
    for (const auto& text : *texts) hash = hash * 31u + static_cast<std::uint32_t>(std::hash<std::string>()(text));
    return hash;
}

std::uint32_t hashOf(const std::optional<platform::Date>& date) {
    return date ? static_cast<std::uint32_t>(std::hash<double>()(date->secondsSince1970)) : 0u;
}

std::string describe(const std::optional<platform::Date>& date) {
    return date ? std::to_string(date->secondsSince1970) : "(null)";
}

}  // namespace

std::shared_ptr<F2NewsCommandParameters> F2NewsCommandParameters::create(std::string mnemonic, std::optional<std::string> tail,
                                                                         std::optional<std::vector<std::string>> tickers,
                                                                         std::string commandString) {
    return std::make_shared<F2NewsCommandParameters>(std::move(mnemonic), std::move(tail), std::move(tickers),
                                                     std::move(commandString));
}

F2NewsCommandParameters::F2NewsCommandParameters(std::string mnemonic, std::optional<std::string> tail,
                                                 std::optional<std::vector<std::string>> tickers, std::string commandString)
    : m_commandString(std::move(commandString)),
      m_mnemonic(std::move(mnemonic)),
      m_tail(std::move(tail)),
      m_tickers(std::move(tickers)) {}

std::string F2NewsCommandParameters::commandString() const {
    // A given command string wins; otherwise mnemonic and tail are joined with nothing between, so
    // "NH" and "KZW" give "NHKZW".
    if (!m_commandString.empty()) return m_commandString;
    return m_mnemonic + m_tail.value_or("");
}

bool F2NewsCommandParameters::isVelotake() const {
    // Looks at mnemonic and tail only, not at the command string. A missing tail never matches.
    return (m_mnemonic == "NH" || m_mnemonic == "ERH") && m_tail == std::optional<std::string>("KZW");
}

bool F2NewsCommandParameters::isEqualToParameters(const F2NewsCommandParameters* other) const {
    if (other == this) return true;
    if (!other) return false;
    auto sameDate = [](const std::optional<platform::Date>& a, const std::optional<platform::Date>& b) {
        // Two missing dates are equal, one missing date is not equal to a present one, and two
        // present dates must agree to the exact second value.
        return a.has_value() == b.has_value() && (!a || a->secondsSince1970 == b->secondsSince1970);
    };
    return m_mnemonic == other->m_mnemonic && m_tail == other->m_tail && m_tickers == other->m_tickers &&
           sameDate(m_fromDate, other->m_fromDate) && sameDate(m_toDate, other->m_toDate) &&
           m_includeBestStories == other->m_includeBestStories;
}

std::uint32_t F2NewsCommandParameters::hash() const {
    const std::uint32_t mnemonicHash = static_cast<std::uint32_t>(std::hash<std::string>()(m_mnemonic));
    // The factors are 31 to the fifth down to 31 to the first, so equal values in different fields
    // weigh differently. The result builds on std::hash, which is only stable within one run, so
    // it should not be stored.
    return mnemonicHash * 28629151u + hashOf(m_tail) * 923521u + hashOf(m_tickers) * 29791u + hashOf(m_fromDate) * 961u +
           hashOf(m_toDate) * 31u + static_cast<std::uint32_t>(m_includeBestStories);
}

std::string F2NewsCommandParameters::description() const {
    std::string tickers;
    if (m_tickers) {
        // The separator is added only once text is there, giving "A, B". Missing and empty ticker
        // lists both print as [].
        for (const auto& ticker : *m_tickers) tickers += (tickers.empty() ? "" : ", ") + ticker;
    }
    return "mnemonic: " + m_mnemonic + " tail: " + m_tail.value_or("(null)") + " tickers: [" + tickers +
           "] fromDate: " + describe(m_fromDate) + " toDate: " + describe(m_toDate) +
           " includeBestStories: " + std::to_string(m_includeBestStories);
}
