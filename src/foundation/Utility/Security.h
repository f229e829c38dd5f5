#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyValueObserving.h"

// A security as screens pass it around: its identifying text in terminal form ("ABC US Equity")
// or web form ("ABC:US"), and what is known about it. Its display name is observable by key-value
// observing under "name" (the quote model sets it when the quote names the security).
class Security : public platform::KeyValueObserving {
public:
    enum Type : std::int32_t { Other = 0, EquityType = 1, IndexType = 2 };

    // Parses the text as a ticker; text without a recognised key gives an empty parsekeyable.
    static std::shared_ptr<Security> securityWithTicker(const std::string& ticker);
    // Only the parsekeyable set: not in terminal form, type 0.
    static std::shared_ptr<Security> create(std::string parsekeyable);
    static std::shared_ptr<Security> create(std::string parsekeyable, std::optional<std::string> name,
                                            std::optional<std::string> country, std::int32_t type,
                                            std::optional<std::string> industry);
    ~Security() override;

    static constexpr const char* kNameKey = "name";

    // Terminal form to web form ("ABC US Equity" to "ABC:US", "XYZ Index" to "XYZ:IND"; the key
    // word compared case-sensitively); nothing for other kinds.
    static std::optional<std::string> webifyTicker(const std::string& ticker);
    // Web form to terminal form ("ABC:US" to "ABC US Equity", "EURUSD:CUR" to "EURUSD Curncy");
    // nothing unless the text has exactly two parts separated by ":".
    static std::optional<std::string> kestrolanTickerFromWebTicker(const std::string& ticker);

    const std::string& parsekeyable() const { return m_parsekeyable; }
    void setParsekeyable(std::string parsekeyable) { m_parsekeyable = std::move(parsekeyable); }
    const std::optional<std::string>& name() const { return m_name; }
    // Replaces the name; observers of "name" hear of a change (a null value for no name).
    void setName(std::optional<std::string> name);
    const std::optional<std::string>& country() const { return m_country; }
    const std::optional<std::string>& industry() const { return m_industry; }
    std::int32_t type() const { return m_type; }
    void setType(std::int32_t type) { m_type = type; }
    bool isKestrolanTicker() const { return m_isKestrolanTicker; }
    void setIsKestrolanTicker(bool value) { m_isKestrolanTicker = value; }

    // The terminal form: parsekeyable itself when it is in that form, else its conversion, else
    // parsekeyable unchanged.
    std::string kxTicker() const;
    // The web form of parsekeyable, when it converts.
    std::optional<std::string> wdsTicker() const;
    bool isEquity() const;
    bool isEquityIndex() const;
    // Equal when the other is a Security with the same parsekeyable; nothing else counts.
    bool isEqual(const std::shared_ptr<const Security>& other) const;

    platform::KeyValueObservable& keyValueObservable() override { return m_observable; }
    // "name" gives the name (null without one); other paths give null.
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

protected:
    Security() = default;

private:
    std::string m_parsekeyable;
    std::optional<std::string> m_name;
    std::optional<std::string> m_country;
    std::optional<std::string> m_industry;
    std::int32_t m_type = Other;
    bool m_isKestrolanTicker = false;
    platform::KeyValueObservable m_observable;
};
