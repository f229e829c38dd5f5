#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

struct AutoCompleteRow;
class Security;

// An autocomplete result as the whole system passes it around: the model's rows, the recent
// searches (which store it), rows that features build from a security, and the row handed to a
// screen's delegate when the user picks a result.
//
// Two rows are equal when their hashes are, and the hash is that of heading, keyword and
// description joined with nothing between them, computed when the row is made: the setters do not
// change it. Main thread (or any one thread at a time).
class F2AutoCompleteRow : public platform::Object {
public:
    static constexpr const char* kSecuritiesSectionHeading = "SECURITIES";
    static const char* securitiesSectionHeading() { return kSecuritiesSectionHeading; }

    // initWithRow: the reply's fields; a heading "Security" (in any case) becomes "SECURITIES".
    static std::shared_ptr<F2AutoCompleteRow> create(const AutoCompleteRow& row);
    // initWithRowPtr:
    static std::shared_ptr<F2AutoCompleteRow> create(const std::shared_ptr<AutoCompleteRow>& row);
    // initWithSecurityModel: a quote's security and its display name.
    static std::shared_ptr<F2AutoCompleteRow> createWithSecurity(const Security& security,
                                                                 const std::string& securityName);
    // initWithCoder: from the stored form (toValue). Missing or mistyped members read as empty or
    // 0, so a row stored by another version or device never fails to load.
    static std::shared_ptr<F2AutoCompleteRow> createFromValue(const platform::Value& stored);

    // encodeWithCoder: "sectionHeading", "keyword", "userDescription", "country", "type",
    // "industry", "runLine" (texts), "runCount" (integer) and "lastRun" (real).
    platform::Value toValue() const;
    // Whether a stored value has the shape of a stored row (a dictionary with a text
    // "sectionHeading" and a text "keyword").
    static bool isStoredRow(const platform::Value& value);

    const std::string& sectionHeading() const { return sectionHeading_; }
    const std::string& keyword() const { return keyword_; }
    const std::string& userDescription() const { return userDescription_; }
    const std::string& country() const { return country_; }
    const std::string& type() const { return type_; }
    const std::string& industry() const { return industry_; }
    const std::string& runLine() const { return runLine_; }
    double lastRunTimeStamp() const { return lastRunTimeStamp_; }
    std::uint32_t runCount() const { return runCount_; }
    void setSectionHeading(std::string value) { sectionHeading_ = std::move(value); }
    void setKeyword(std::string value) { keyword_ = std::move(value); }
    void setUserDescription(std::string value) { userDescription_ = std::move(value); }
    void setCountry(std::string value) { country_ = std::move(value); }
    void setType(std::string value) { type_ = std::move(value); }
    void setIndustry(std::string value) { industry_ = std::move(value); }
    void setRunLine(std::string value) { runLine_ = std::move(value); }

    std::uint64_t hash() const { return hash_; }
    bool isEqual(const F2AutoCompleteRow& other) const { return hash_ == other.hash_; }
    // runLine when it is not empty, else keyword.
    std::string commandLine() const;
    // Stamps a run: now (platform clock) and one more run.
    void updateLastRun();

    std::string description() const override;

    struct Passkey;
    explicit F2AutoCompleteRow(const Passkey&);
    ~F2AutoCompleteRow() override;

private:
    void selfHealing();
    void updateHash();

    std::string sectionHeading_;
    std::string keyword_;
    std::string userDescription_;
    std::string country_;
    std::string type_;
    std::string industry_;
    std::string runLine_;
    double lastRunTimeStamp_ = 0;
    std::uint32_t runCount_ = 0;
    std::uint64_t hash_ = 0;
};

struct F2AutoCompleteRow::Passkey {
private:
    Passkey() = default;
    friend class F2AutoCompleteRow;
};
