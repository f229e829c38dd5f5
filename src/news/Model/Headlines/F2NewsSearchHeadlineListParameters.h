#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class F2NewsSearchParameters;
class F2NewsCompanyDataProtocol;
class F2PrambleItem;

// A news search as list parameters: search parameters with the best-stories preference, and the
// filter codes the search request sends, derived from them on each call. A code is the position
// of its text in its table; one past the last means "none" and is left out of requests.
class F2NewsSearchHeadlineListParameters : public platform::Object {
public:
    static constexpr std::int32_t kRelevanceNone = 4;
    static constexpr std::int32_t kSourceFilterNone = 20;
    static constexpr std::int32_t kLangFilterTypeNone = 4;

    static std::shared_ptr<F2NewsSearchHeadlineListParameters> parametersWithSearchParameters(
        std::shared_ptr<F2NewsSearchParameters> searchParameters);
    explicit F2NewsSearchHeadlineListParameters(std::shared_ptr<F2NewsSearchParameters> searchParameters);

    const std::shared_ptr<F2NewsSearchParameters>& searchParameters() const { return m_searchParameters; }
    void setSearchParameters(std::shared_ptr<F2NewsSearchParameters> v) { m_searchParameters = std::move(v); }
    std::int32_t includeBestStories() const { return m_includeBestStories; }
    void setIncludeBestStories(std::int32_t v) { m_includeBestStories = v; }

    // Derived values.
    std::int32_t relevance() const;
    std::int32_t sourceFilter() const;
    std::int32_t langFilterType() const;
    platform::Value::Array customizedLangCodes() const;
    std::optional<platform::Date> fromDate() const { return std::nullopt; }
    std::optional<platform::Date> toDate() const;
    std::uint8_t sortType() const;
    std::shared_ptr<F2PrambleItem> prambleItem() const;
    bool isEmpty() const;
    std::string description() const override;

    // The value appended under "<token>:" of the dictionary form, the search parameters rebuilt.
    void addParameter(const std::string& value, const std::string& token);
    // Adds the company's news ticker under "COMPANY"; false (nothing changed) without one.
    bool addCompanyData(const F2NewsCompanyDataProtocol& company);
    // A copy with the company added, or none when it has no news ticker.
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parametersWithCompanyData(const F2NewsCompanyDataProtocol& company) const;
    // A copy with its own search parameters and the same preference.
    std::shared_ptr<F2NewsSearchHeadlineListParameters> copy() const;

    // Text → code: a missing text, or one not in the table, gives the none code. The source
    // filter also reads the service's spelling of a code without its underscore ("REALESTATE").
    static std::int32_t relevanceFromString(const std::optional<std::string>& text);
    static std::int32_t sourceFilterFromString(const std::optional<std::string>& text);
    static std::int32_t langFilterTypeFromString(const std::optional<std::string>& text);
    // Code → text; a code outside the table gives none.
    static std::optional<std::string> stringFromRelevance(std::int64_t code);
    static std::optional<std::string> stringFromSourceFilter(std::int64_t code);
    static std::optional<std::string> stringFromLangFilterType(std::int64_t code);
    static std::optional<std::string> stringFromBestPref(std::int64_t code);

private:
    std::shared_ptr<F2NewsSearchParameters> m_searchParameters;
    std::int32_t m_includeBestStories = 2;
};
