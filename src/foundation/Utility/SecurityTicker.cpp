#include "src/foundation/Utility/SecurityTicker.h"

#include <utility>

#include "src/foundation/kxcpplib/HelperFunctions.h"

namespace {

constexpr const char* kTickerKeyTexts[] = {"GOVT", "CORP", "MTGE", "M-MKT", "MUNI", "PFD", "EQUITY", "COMDTY", "INDEX", "CURNCY"};
constexpr const char* kTickerKeyDisplays[] = {"Govt", "Corp", "Mtge", "M-Mkt", "Muni", "Pfd", "Equity", "Comdty", "Index", "Curncy"};

const std::string& tickerEmptyText() {
    static const std::string empty;
    return empty;
}

// The canonical key texts as strings, so that callers get references that stay valid.
const std::string& tickerKeyText(SecurityTicker::YellowKeys key) {
    static const std::vector<std::string> texts(std::begin(kTickerKeyTexts), std::end(kTickerKeyTexts));
    if (key < SecurityTicker::Govt || key > SecurityTicker::Curncy) return tickerEmptyText();
    return texts[static_cast<std::size_t>(key)];
}

const helpers::EnumMapper<const char* const, SecurityTicker::YellowKeys>& tickerKeyMap() {
    static const helpers::EnumMapper<const char* const, SecurityTicker::YellowKeys> map(kTickerKeyTexts, SecurityTicker::Curncy);
    return map;
}

SecurityTicker::YellowKeys tickerKeyOf(const std::string& word) {
    const std::string& text = SecurityTicker::isYellowKey(word);
    if (text.empty()) return SecurityTicker::NoKey;
    return tickerKeyMap().get(text, SecurityTicker::NoKey);
}

std::string tickerJoin(std::vector<std::string>::const_iterator from, std::vector<std::string>::const_iterator to) {
    std::string joined;
    for (auto it = from; it != to; ++it) {
        if (it != from) joined += ' ';
        joined += *it;
    }
    return joined;
}

}  // namespace

SecurityTicker::SecurityTicker() = default;

SecurityTicker::SecurityTicker(std::string symbol, std::string exchangeCode, YellowKeys yellowKey, std::string strike)
    : m_symbol(std::move(symbol)), m_exchangeCode(std::move(exchangeCode)), m_yellowKey(yellowKey), m_strike(std::move(strike)) {
    helpers::toUpper(helpers::trim(m_symbol));
    helpers::toUpper(helpers::trim(m_exchangeCode));
    helpers::trim(m_strike);
}

SecurityTicker SecurityTicker::parseTicker(const std::string& text) {
    std::vector<std::string> words;
    helpers::tokenize(text, words, " ", false);
    auto keyPosition = words.cend();
    return parseTicker(words.cbegin(), words.cend(), keyPosition);
}

SecurityTicker SecurityTicker::parseTicker(std::vector<std::string>::const_iterator begin,
                                           std::vector<std::string>::const_iterator end,
                                           std::vector<std::string>::const_iterator& keyPosition) {
    if (begin == end) return SecurityTicker();
    // The first word is always part of the ticker, even when it reads as a key.
    auto keyWord = end;
    YellowKeys key = NoKey;
    for (auto it = begin + 1; it != end; ++it) {
        key = tickerKeyOf(*it);
        if (key != NoKey) {
            keyWord = it;
            break;
        }
    }
    if (keyWord == end) return SecurityTicker();
    keyPosition = keyWord;

    const auto k = keyWord - begin;
    if (key == Equity && k >= 2) {
        return SecurityTicker(*begin, *(begin + 1), key, tickerJoin(begin + 2, keyWord));
    }
    return SecurityTicker(tickerJoin(begin, keyWord), std::string(), key, std::string());
}

const std::string& SecurityTicker::isYellowKey(const std::string& word) {
    std::string text = word;
    helpers::toUpper(text);
    if (!text.empty() && text.front() == '<') {
        if (text.size() < 2 || text.back() != '>') return tickerEmptyText();
        text = text.substr(1, text.size() - 2);
    }
    if (text == "EQTY") {
        text = "EQUITY";
    } else if (text == "CMDTY") {
        text = "COMDTY";
    } else if (text == "CRNCY") {
        text = "CURNCY";
    }
    const auto key = tickerKeyMap().find(text);
    return key ? tickerKeyText(*key) : tickerEmptyText();
}

std::string SecurityTicker::display() const {
    if (m_yellowKey < Govt || m_yellowKey > Curncy) return std::string();
    std::string text = m_symbol;
    text += ' ';
    if (!m_exchangeCode.empty()) {
        text += m_exchangeCode;
        text += ' ';
    }
    if (!m_strike.empty()) {
        text += m_strike;
        text += ' ';
    }
    text += kTickerKeyDisplays[m_yellowKey];
    return text;
}

const std::string& SecurityTicker::yellowKeyStr() const {
    return tickerKeyText(m_yellowKey);
}
