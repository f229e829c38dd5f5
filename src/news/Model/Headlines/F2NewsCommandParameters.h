#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"

// A news command as list parameters: a news mnemonic (NI, CN, NH ...) with its tail, its
// securities (parse key texts), a date range and the best-stories preference (0 "NO", 1 "YES",
// 2 "USE_USER_PREFERENCE"). A value: equal when every field but the command text is equal.
class F2NewsCommandParameters : public platform::Object {
public:
    static std::shared_ptr<F2NewsCommandParameters> create(std::string mnemonic, std::optional<std::string> tail,
                                                           std::optional<std::vector<std::string>> tickers,
                                                           std::string commandString);
    F2NewsCommandParameters(std::string mnemonic, std::optional<std::string> tail,
                            std::optional<std::vector<std::string>> tickers, std::string commandString);

    // The command text as given; without one (a stored list that kept none), the mnemonic and
    // the tail run together.
    std::string commandString() const;
    const std::string& mnemonic() const { return m_mnemonic; }
    void setMnemonic(std::string v) { m_mnemonic = std::move(v); }
    const std::optional<std::string>& tail() const { return m_tail; }
    void setTail(std::optional<std::string> v) { m_tail = std::move(v); }
    const std::optional<std::vector<std::string>>& tickers() const { return m_tickers; }
    void setTickers(std::optional<std::vector<std::string>> v) { m_tickers = std::move(v); }
    const std::optional<platform::Date>& fromDate() const { return m_fromDate; }
    void setFromDate(std::optional<platform::Date> v) { m_fromDate = v; }
    const std::optional<platform::Date>& toDate() const { return m_toDate; }
    void setToDate(std::optional<platform::Date> v) { m_toDate = v; }
    std::int32_t includeBestStories() const { return m_includeBestStories; }
    void setIncludeBestStories(std::int32_t v) { m_includeBestStories = v; }

    // The first-take list: mnemonic exactly "NH" or "ERH" and tail "KZW".
    bool isVelotake() const;

    bool isEqualToParameters(const F2NewsCommandParameters* other) const;
    // Powers of 31 over the fields' hashes, in wrapping unsigned 32-bit arithmetic.
    std::uint32_t hash() const;
    std::string description() const override;

private:
    std::string m_commandString;
    std::string m_mnemonic;
    std::optional<std::string> m_tail;
    std::optional<std::vector<std::string>> m_tickers;
    std::optional<platform::Date> m_fromDate;
    std::optional<platform::Date> m_toDate;
    std::int32_t m_includeBestStories = 2;
};

inline bool operator==(const F2NewsCommandParameters& a, const F2NewsCommandParameters& b) {
    return a.isEqualToParameters(&b);
}
