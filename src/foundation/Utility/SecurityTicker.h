#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A security named the way a market-data terminal names it: a ticker, optional qualifiers and a
// market-sector word (the "yellow key"), for example "ABC US Equity" or "XYZ Index". Pure
// computation on strings; the tables behind it are constant after first use.
class SecurityTicker {
public:
    // The order is fixed: users store and compare the numbers (6 equity, 8 index).
    enum YellowKeys : std::int32_t {
        Govt = 0,
        Corp = 1,
        Mtge = 2,
        MMkt = 3,
        Muni = 4,
        Pfd = 5,
        Equity = 6,
        Comdty = 7,
        Index = 8,
        Curncy = 9,
        NoKey = 10,
    };

    // Empty strings and no key.
    SecurityTicker();
    // Trims the three strings (blanks and tabs at both ends) and upper-cases symbol and exchange
    // code; the strike keeps its case.
    SecurityTicker(std::string symbol, std::string exchangeCode, YellowKeys yellowKey, std::string strike);

    // Splits the text at single blanks and parses the words: the first word after the first one
    // that is a yellow key ends the ticker. Text without a key gives the empty ticker.
    static SecurityTicker parseTicker(const std::string& text);
    // Parses words [begin, end). When a key is found, `keyPosition` is set to the word holding it
    // (so a command parser can go on after it); otherwise it is left unchanged.
    static SecurityTicker parseTicker(std::vector<std::string>::const_iterator begin,
                                      std::vector<std::string>::const_iterator end,
                                      std::vector<std::string>::const_iterator& keyPosition);

    // The canonical key text ("EQUITY") when the word is a yellow key in any case, optionally in
    // angle brackets, or one of the aliases "EQTY", "CMDTY", "CRNCY"; else the shared empty text.
    static const std::string& isYellowKey(const std::string& word);

    // "ABC US Equity": symbol, exchange code and strike when not empty, then the key's display
    // form, separated by blanks; empty without a key.
    std::string display() const;
    // The key's parse form ("EQUITY"), empty without a key.
    const std::string& yellowKeyStr() const;
    bool isValid() const { return m_yellowKey != NoKey && !m_symbol.empty(); }

    const std::string& symbol() const { return m_symbol; }
    const std::string& exchangeCode() const { return m_exchangeCode; }
    YellowKeys yellowKey() const { return m_yellowKey; }
    const std::string& strike() const { return m_strike; }

private:
    std::string m_symbol;
    std::string m_exchangeCode;
    YellowKeys m_yellowKey = NoKey;
    std::string m_strike;
};
