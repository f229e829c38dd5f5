/*
 * Translates a news search between the items picked in F2NewsSearchParameters, numeric codes and
 * the texts in the tables. The filter getters look up an item's text on each call and store
 * nothing, so a changed search shows at once. The text-to-code functions are public, so replies
 * can be read with the same numbering as requests. Additions go through the dictionary form of the
 * search, and a null search is accepted throughout as one without criteria.
 */
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/news/Model/Headlines/F2NewsCompanyDataProtocol.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

// The position is the code, so HIGH is 0 and LOW is 2. Reordering entries changes what existing
// codes mean, and the none constant 4 must stay equal to the table's size, as it must for the
// language table.
constexpr std::array<std::string_view, 4> kRelevance{"HIGH", "MEDIUM", "LOW", "USE_USER_PREFERENCE"};
constexpr std::array<std::string_view, 4> kLangFilterType{"USE_USER_PREFERENCE", "UNFILTERED", "MYLANGUAGES", "CUSTOMIZED"};
// USE_USER_PREFERENCE is 2 here but 3 for relevance and 0 for the language filter, so a code is
// meaningful only with its own table.
constexpr std::array<std::string_view, 3> kBestPref{"NO", "YES", "USE_USER_PREFERENCE"};

// The source-filter codes are the rows of the search model's source-filter table, in its order,
// so a row chosen there always has a code here.
const std::vector<std::string>& sourceFilterCodes() {
    // Built on first use and then kept, so later changes to the items are not picked up. A row
    // without a code still takes a place, as an empty text, so that the rows after it keep their
    // numbers.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> made;
        for (const auto& row : F2NewsSearchParameters::sourceFilterItems()) made.push_back(row->code().value_or(""));
        return made;
    }();
    return codes;
}

template <class Table>
std::int32_t codeFromString(const Table& table, const std::optional<std::string>& text, std::int32_t none) {
    // Empty text stops here, so it cannot match a row that has an empty code.
    if (!text || text->empty()) return none;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == *text) return static_cast<std::int32_t>(i);
    }
    return none;
}

template <class Table>
std::optional<std::string> stringFromCode(const Table& table, std::int64_t code) {
    // The none codes fall outside their tables and so give no text: relevance 4 is past the last
    // index, 3.
    if (code < 0 || static_cast<std::size_t>(code) >= table.size()) return std::nullopt;
    return std::string(table[static_cast<std::size_t>(code)]);
}

std::string withoutUnderscores(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '_'), text.end());
    return text;
}

}  // namespace

std::shared_ptr<F2NewsSearchHeadlineListParameters> F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(
    std::shared_ptr<F2NewsSearchParameters> searchParameters) {
    return std::make_shared<F2NewsSearchHeadlineListParameters>(std::move(searchParameters));
}

F2NewsSearchHeadlineListParameters::F2NewsSearchHeadlineListParameters(std::shared_ptr<F2NewsSearchParameters> searchParameters)
    : m_searchParameters(std::move(searchParameters)) {}

std::int32_t F2NewsSearchHeadlineListParameters::relevance() const {
    if (!m_searchParameters) return kRelevanceNone;
    // A picked relevance item wins over majorOnly, even if its text is unknown and gives 4.
    // Without an item, majorOnly counts as 0, HIGH.
    if (const auto& item = m_searchParameters->relevance()) return relevanceFromString(item->code());
    return m_searchParameters->majorOnly() ? 0 : kRelevanceNone;
}

std::int32_t F2NewsSearchHeadlineListParameters::sourceFilter() const {
    if (!m_searchParameters || !m_searchParameters->sourceFilter()) return kSourceFilterNone;
    return sourceFilterFromString(m_searchParameters->sourceFilter()->code());
}

std::int32_t F2NewsSearchHeadlineListParameters::langFilterType() const {
    if (!m_searchParameters || !m_searchParameters->langFilterType()) return kLangFilterTypeNone;
    return langFilterTypeFromString(m_searchParameters->langFilterType()->code());
}

platform::Value::Array F2NewsSearchHeadlineListParameters::customizedLangCodes() const {
    platform::Value::Array codes;
    if (!m_searchParameters) return codes;
    for (const auto& language : m_searchParameters->customizedLanguages()) {
        // A missing language or code, or text that does not start with a number, adds 0 instead of
        // being skipped, so the result has one entry per chosen language.
        const std::string code = language && language->code() ? *language->code() : std::string();
        codes.emplace_back(static_cast<std::int64_t>(std::atoll(code.c_str())));
    }
    return codes;
}

std::optional<platform::Date> F2NewsSearchHeadlineListParameters::toDate() const {
    return m_searchParameters ? m_searchParameters->date() : std::nullopt;
}

std::uint8_t F2NewsSearchHeadlineListParameters::sortType() const {
    // Without a search or a sort item this passes null, which leaves the default sort to
    // F2PrambleItem.
    return F2PrambleItem::sortTypeFromPrambleSortItem(m_searchParameters ? m_searchParameters->sort().get() : nullptr);
}

std::shared_ptr<F2PrambleItem> F2NewsSearchHeadlineListParameters::prambleItem() const {
    return m_searchParameters ? m_searchParameters->tickerList() : nullptr;
}

bool F2NewsSearchHeadlineListParameters::isEmpty() const {
    // The best-stories preference is not a criterion, so setting it alone leaves the search empty.
    return !m_searchParameters || m_searchParameters->criteriaItems().empty();
}

std::string F2NewsSearchHeadlineListParameters::description() const {
    auto date = [](const std::optional<platform::Date>& d) { return d ? std::to_string(d->secondsSince1970) : "(null)"; };
    return "search: " + (m_searchParameters ? m_searchParameters->parametersDescription() : std::string("(null)")) +
           " relevence: " + std::to_string(relevance()) + " fromDate: " + date(fromDate()) + " toDate: " + date(toDate()) +
           " sortType: " + std::to_string(sortType()) + " includeBestStories: " + std::to_string(m_includeBestStories);
}

// This replaces the m_searchParameters pointer, so fetch searchParameters() again after the call.
void F2NewsSearchHeadlineListParameters::addParameter(const std::string& value, const std::string& token) {
    platform::Value form = m_searchParameters ? m_searchParameters->dictionary() : platform::Value::dictionary();
    const std::string key = token + ":";
    platform::Value& entry = form[key];
    // An existing array is extended, with duplicates kept: [A] plus B gives [A, B]. Anything else
    // under the key, or nothing, is replaced by an array of the one value.
    if (entry.isArray()) {
        platform::Value::Array values = entry.asArray();
        values.emplace_back(value);
        entry = platform::Value(std::move(values));
    } else {
        entry = platform::Value::array({value});
    }
    m_searchParameters = F2NewsSearchParameters::createFromDictionary(form);
}

bool F2NewsSearchHeadlineListParameters::addCompanyData(const F2NewsCompanyDataProtocol& company) {
    const std::string ticker = company.newsTicker();
    if (ticker.empty()) return false;
    addParameter(ticker, "COMPANY");
    return true;
}

std::shared_ptr<F2NewsSearchHeadlineListParameters> F2NewsSearchHeadlineListParameters::parametersWithCompanyData(
    const F2NewsCompanyDataProtocol& company) const {
    // Working on a copy leaves this object unchanged whether or not the company has a ticker.
    auto other = copy();
    return other->addCompanyData(company) ? other : nullptr;
}

std::shared_ptr<F2NewsSearchHeadlineListParameters> F2NewsSearchHeadlineListParameters::copy() const {
    auto other = parametersWithSearchParameters(m_searchParameters ? m_searchParameters->copy() : nullptr);
    // The constructor starts the preference at 2, so it has to be carried over separately, as
    // would any field added later.
    other->m_includeBestStories = m_includeBestStories;
    return other;
}

std::int32_t F2NewsSearchHeadlineListParameters::relevanceFromString(const std::optional<std::string>& text) {
    return codeFromString(kRelevance, text, kRelevanceNone);
}

std::int32_t F2NewsSearchHeadlineListParameters::sourceFilterFromString(const std::optional<std::string>& text) {
    const auto& codes = sourceFilterCodes();
    // The none code is a fixed 20 while the table follows the search model's rows, so the two must
    // change together: a row at index 20 would read as none.
    const std::int32_t code = codeFromString(codes, text, kSourceFilterNone);
    if (code != kSourceFilterNone || !text || text->empty()) return code;
    // The service has spelt codes of two words with and without the underscore; either reads.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Only the table's side is stripped. For a row REAL_ESTATE, the text REALESTATE matches
        // here, while REAL_ESTATE has already matched in the exact pass, which takes precedence.
        if (withoutUnderscores(codes[i]) == *text) return static_cast<std::int32_t>(i);
    }
    return kSourceFilterNone;
}

std::int32_t F2NewsSearchHeadlineListParameters::langFilterTypeFromString(const std::optional<std::string>& text) {
    return codeFromString(kLangFilterType, text, kLangFilterTypeNone);
}

std::optional<std::string> F2NewsSearchHeadlineListParameters::stringFromRelevance(std::int64_t code) {
    return stringFromCode(kRelevance, code);
}

std::optional<std::string> F2NewsSearchHeadlineListParameters::stringFromSourceFilter(std::int64_t code) {
    return stringFromCode(sourceFilterCodes(), code);
}

std::optional<std::string> F2NewsSearchHeadlineListParameters::stringFromLangFilterType(std::int64_t code) {
    return stringFromCode(kLangFilterType, code);
}

// With three rows, 2 gives USE_USER_PREFERENCE and 3 gives none.
std::optional<std::string> F2NewsSearchHeadlineListParameters::stringFromBestPref(std::int64_t code) {
    return stringFromCode(kBestPref, code);
}
