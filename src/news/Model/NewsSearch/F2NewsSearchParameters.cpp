/*
 * Holds the criteria of one news search and converts them between a query dictionary, a keyed
 * archive, a readable description and a list of pills. The dictionary decides what counts as
 * content: isEmpty and isDateOnly inspect it, and readDictionary turns it back into fields.
 * Choices such as rating or relevance are rows of fixed tables matched by code, and a row without
 * a code leaves nothing in the query. Pills of single fields carry marker codes that removeItem
 * maps back to the field. The archive also keeps what the dictionary leaves out, such as the
 * source ticker list.
 */
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"

#include <array>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/foundation/kxlib/KXLocaleDateText.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/theme/core/F2SearchPill/F2SearchPillItem.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/theme/core/ListItem/F2ListItemArray.h"

using platform::Value;
using Items = F2NewsSearchParameters::Items;
using Item = F2NewsSearchParameters::Item;

namespace {

Item item(std::optional<std::string> name, std::optional<std::string> code) {
    return F2ListItem::itemWithName(std::move(name), std::move(code));
}

// A null code pointer becomes an absent code and not an empty one. hasCode depends on that
// difference to keep the "Any" rows out of the query.
Items table(std::initializer_list<std::pair<const char*, const char*>> rows) {
    Items items;
    for (const auto& [name, code] : rows) items.push_back(item(name, code ? std::optional<std::string>(code) : std::nullopt));
    return items;
}

bool hasCode(const Item& item) { return item && item->code().has_value(); }

// A missing item and a missing code both read as empty text. Code that must tell "no code" from an
// empty code asks hasCode first.
std::string codeOf(const Item& item) { return item && item->code() ? *item->code() : std::string(); }
std::string nameOf(const Item& item) { return item && item->name() ? *item->name() : std::string(); }

// Entries without a code are passed over, so a list with entries can still give an empty array.
// Callers test the size of the result, not of the list.
Value codesOf(const Items& items) {
    Value::Array codes;
    for (const auto& entry : items) {
        if (hasCode(entry)) codes.emplace_back(*entry->code());
    }
    return Value(std::move(codes));
}

// The receiver, then `separator` when the receiver is not empty, then `text`; the receiver alone
// when `text` is empty.
std::string appendWithSeparator(const std::string& receiver, const std::string& text, const std::string& separator) {
    if (text.empty()) return receiver;
    return receiver.empty() ? text : receiver + separator + text;
}

// An entry without a name adds neither text nor separator: "A", a nameless entry and "B" give "A +
// B".
std::string joinedNames(const Items& items) {
    std::string joined;
    for (const auto& entry : items) joined = appendWithSeparator(joined, nameOf(entry), " + ");
    return joined;
}

// The key's value when it is a non-empty list.
const Value::Array* arrayForKey(const Value& dictionary, std::string_view key) {
    const Value* value = dictionary.find(key);
    const Value::Array* array = value ? value->arrayPtr() : nullptr;
    // A missing key, a value that is not a list and an empty list are all treated as absent. A
    // result that is not null therefore has an element 0, which firstString reads without a
    // further check.
    return array && !array->empty() ? array : nullptr;
}

// Single criteria are stored as lists of one string. Elements after the first are ignored, and a
// first element that is not text counts as absent.
std::optional<std::string> firstString(const Value& dictionary, std::string_view key) {
    const auto* array = arrayForKey(dictionary, key);
    if (!array || !(*array)[0].isString()) return std::nullopt;
    return *(*array)[0].string();
}

Items itemsFromStrings(const Value& dictionary, std::string_view key) {
    Items items;
    if (const auto* array = arrayForKey(dictionary, key)) {
        for (const auto& element : *array) {
            // The dictionary carries codes but no titles, so the code serves as the name too.
            // Elements that are not text are skipped.
            if (const auto* text = element.string()) items.push_back(item(*text, *text));
        }
    }
    return items;
}

Item rowWithCode(const Items& rows, const std::string& code) {
    return F2ListItemArray::F2ListItemWithMatchingCode(rows, code);
}

// Archived list items: an array of archived items, or null for an empty field.
Value archivedItem(const Item& entry) { return entry ? entry->archivedValue() : Value(); }
// Null entries are dropped when writing and unreadable ones when reading, so a list that comes out
// of an archive has no null entries.
Value archivedItems(const Items& items) {
    Value::Array array;
    for (const auto& entry : items) {
        if (entry) array.push_back(entry->archivedValue());
    }
    return Value(std::move(array));
}
// A value that is no dictionary, null included, gives a null item. Setting a null value for a key
// clears the field in this way.
Item unarchivedItem(const Value& value) {
    const auto* coder = value.dictionaryPtr();
    return coder ? F2ListItem::itemWithCoder(*coder) : nullptr;
}
Items unarchivedItems(const Value& value) {
    Items items;
    if (const auto* array = value.arrayPtr()) {
        for (const auto& element : *array) {
            if (auto entry = unarchivedItem(element)) items.push_back(std::move(entry));
        }
    }
    return items;
}
std::shared_ptr<F2PrambleItem> unarchivedPrambleItem(const Value& value) {
    const auto* coder = value.dictionaryPtr();
    return coder ? F2PrambleItem::itemWithCoder(*coder) : nullptr;
}

// Null stays null, so copy() can pass unset fields without testing them.
Item copied(const Item& entry) { return entry ? entry->copy() : nullptr; }
std::shared_ptr<F2PrambleItem> copied(const std::shared_ptr<F2PrambleItem>& entry) {
    return entry ? entry->copyItem() : nullptr;
}

// Counts the UTF-16 units that a UTF-8 text would need, stepping from one lead byte to the next. A
// four-byte character needs a surrogate pair and counts as two: "a", "é" and an emoji take 1 + 2 +
// 4 bytes but 1 + 1 + 2 = 4 units. The text is expected to be well-formed UTF-8.
std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

// The longest prefix of whole characters that fits in `maxUnits` UTF-16 units.
std::string utf16Prefix(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::size_t width = length == 4 ? 2 : 1;
        // A character that would pass the limit is left out whole, so no surrogate pair is split.
        // The result can therefore be one unit shorter than the limit.
        if (units + width > maxUnits) break;
        units += width;
        i += length;
    }
    // If the text ends in the middle of a character, i has stepped past the end, hence the bound.
    return std::string(text.substr(0, std::min(i, text.size())));
}

// The one formatter of the dictionary form's date. A machine format: the POSIX locale keeps its
// digits and calendar (Gregorian) whatever the user's locale is.
platform::text::DateFormatter& dictionaryDateFormatter(std::unique_lock<std::mutex>& lock) {
    static std::mutex mutex;  // guards the shared formatter
    static std::shared_ptr<platform::text::DateFormatter> formatter = [] {
        auto made = platform::text::DateFormatter::create();
        made->setLocale(platform::text::Locale::posix());
        made->setDateFormat("MM/dd/yyyy HH:mm:ss.SSS");
        return made;
    }();
    lock = std::unique_lock<std::mutex>(mutex);
    formatter->setTimeZone(platform::text::TimeZone::local());
    return *formatter;
}

// The keys of the archive; allKeysForClass appends the two language keys. A new archived field
// needs its key in one of these two places, and a branch in both valueForKey and setValueForKey.
const std::array<const char*, 23> kArchiveKeys{
    F2NewsSearchParameters::kVersionKey, "researchType", "primaryOnly", "majorOnly", "tickerList", "sourceTickerList",
    "minimumPages", "rating", "action", "sort", "relevance", "date", "subjects", "companies", "wires", "suggestions",
    "tail", "keywords", "people", "niCode", "extraSqrlParameters", "showExtraSqrl", "sourceFilter"};

// These markers stand in for the real code on the pill of a single field. criteriaItems writes
// them and removeItem compares with them, so a new marker has to be handled in both.
constexpr const char* kTickerListCode = "$$F2TickerListCode";
constexpr const char* kActionCode = "$$F2ActionCode";
constexpr const char* kRatingCode = "$$F2RatingCode";
constexpr const char* kRelevanceCode = "$$F2RelevanceCode";
constexpr const char* kMinimumPagesCode = "$$F2MinimumPagesCode";
constexpr const char* kDateCode = "$$F2DateCode";
constexpr const char* kSourceFilterCode = "$$F2SourceFilterCode";
constexpr const char* kLangFilterTypeCode = "$$F2LangFilterTypeCode";
constexpr const char* kSortCode = "$$F2SortCode";

}  // namespace

F2NewsSearchParameters::F2NewsSearchParameters() = default;
F2NewsSearchParameters::~F2NewsSearchParameters() = default;

std::shared_ptr<F2NewsSearchParameters> F2NewsSearchParameters::create() {
    return std::make_shared<F2NewsSearchParameters>();
}

std::shared_ptr<F2NewsSearchParameters> F2NewsSearchParameters::createWithDefaultResearchParameters() {
    auto parameters = create();
    // Type 1 is written to the query as PRIME and described as "Primary".
    parameters->m_researchType = 1;
    return parameters;
}

std::shared_ptr<F2NewsSearchParameters> F2NewsSearchParameters::createFromDictionary(const Value& dictionary) {
    auto parameters = create();
    parameters->readDictionary(dictionary);
    return parameters;
}

// A list id of type 3 is asked for parameters of its own. If that gives none, the SQRL text
// becomes one raw clause, titled with the given name or else "Refine". With no such text either
// the result is null, so callers have to check it.
std::shared_ptr<F2NewsSearchParameters> F2NewsSearchParameters::createFromArticleList(
    const Value& articleListId, const std::optional<std::string>& sqrl, const std::optional<std::string>& name) {
    std::shared_ptr<F2NewsSearchParameters> parameters;
    if (F2NewsArticleListId::F2NewsArticleTypeOfArticleListId(articleListId) == 3) {
        parameters = F2NewsArticleListId::F2NewsSearchParametersForArticleListId(articleListId);
    }
    if (!parameters) {
        if (!sqrl || sqrl->empty()) return nullptr;
        parameters = create();
        parameters->m_extraSqrlParameters = {item(name && !name->empty() ? *name : std::string("Refine"), *sqrl)};
    }
    auto& tickerList = parameters->m_tickerList;
    // A name equal to the code means the ticker list has no real title, which is how
    // readDictionary creates it. Just then does the given name replace it; a list that already has
    // a title keeps it.
    if (tickerList && tickerList->name() == tickerList->code() && name && !name->empty()) tickerList->setName(*name);
    return parameters;
}

std::shared_ptr<F2NewsSearchParameters> F2NewsSearchParameters::createFromHeadlineList(const F2NewsRefinableHeadlineList& list) {
    auto parameters = create();
    // The text is both name and code, so it enters the query unchanged and is also what the
    // description shows.
    if (list.sqrl() && !list.sqrl()->empty()) parameters->m_extraSqrlParameters = {item(*list.sqrl(), *list.sqrl())};
    if (list.keywords() && !list.keywords()->empty()) parameters->m_keywords = {item(*list.keywords(), *list.keywords())};
    if (list.relevance() != F2NewsSearchHeadlineListParameters::kRelevanceNone) {
        if (auto text = F2NewsSearchHeadlineListParameters::stringFromRelevance(list.relevance())) {
            parameters->m_relevance = rowWithCode(relevanceItems(), *text);
        }
    }
    // The request codes are this table's rows ("REAL_ESTATE" included), so every source filter
    // of a refined list comes back; a table spelled otherwise would drop that one silently.
    if (list.sourceFilter() != F2NewsSearchHeadlineListParameters::kSourceFilterNone) {
        if (auto text = F2NewsSearchHeadlineListParameters::stringFromSourceFilter(list.sourceFilter())) {
            parameters->m_sourceFilter = rowWithCode(sourceFilterItems(), *text);
        }
    }
    if (list.langFilterType() != F2NewsSearchHeadlineListParameters::kLangFilterTypeNone) {
        if (auto text = F2NewsSearchHeadlineListParameters::stringFromLangFilterType(list.langFilterType())) {
            parameters->m_langFilterType = rowWithCode(langFilterTypeItems(), *text);
        }
        // Single language codes are taken over with whatever filter type is set, but are ignored
        // when the list has no filter type.
        if (!list.customizedLangCodes().empty()) {
            parameters->m_customizedLanguages = listItemArrayFromCustomizedLangCodes(list.customizedLangCodes());
        }
    }
    return parameters;
}

// Matches numbers with the language table by their decimal text: 2 gives Japanese, while 20, a
// number the table skips, gives an item named "Code 20". Keeping unknown codes means they still
// reach the query. Elements that are not numbers are dropped.
Items F2NewsSearchParameters::listItemArrayFromCustomizedLangCodes(const Value::Array& codes) {
    const Items rows = langCodeItems();
    Items items;
    for (const auto& element : codes) {
        if (!element.isNumber()) continue;
        const std::string code = std::to_string(element.intValue());
        if (auto row = rowWithCode(rows, code)) {
            items.push_back(row);
        } else {
            items.push_back(item("Code " + code, code));
        }
    }
    return items;
}

// The result is not null even if the archive does not read: initWithCoder then leaves the
// parameters cleared.
std::shared_ptr<F2NewsSearchParameters> F2NewsSearchParameters::createFromCoder(const Coder& coder) {
    auto parameters = create();
    parameters->initWithCoder(coder);
    return parameters;
}

// --- value lists ------------------------------------------------------------------------------

Items F2NewsSearchParameters::ratingItems() {
    // No code may appear both here and in actionItems. Ratings and actions are both written as
    // TOPIC: clauses, and readDictionary tells them apart by the code alone.
    return table({{"Any", nullptr}, {"Buy", "VHRANABUY"}, {"Sell", "VHRANASELL"}, {"Hold", "VHRANAHLD"}});
}

Items F2NewsSearchParameters::actionItems() {
    return table({{"Any", nullptr},
                  {"Upgrade", "VHRANAUP"},
                  {"Downgrade", "VHRANADWN"},
                  {"Reiterate", "VHRRESTAT"},
                  {"Init Coverage", "VHRINIT"},
                  {"Drop Coverage", "VHRDROP"}});
}

Items F2NewsSearchParameters::pagesItems() {
    return table({{"Any", nullptr},
                  {"1 or More Pages", "1"},
                  {"6 or More Pages", "6"},
                  {"11 or More Pages", "11"},
                  {"21 or More Pages", "21"},
                  {"51 or More Pages", "51"}});
}

Items F2NewsSearchParameters::relevanceItems() {
    // Unlike "Any", the preference row has a code and is sent with the query. criteriaItems makes
    // no pill for it.
    return table({{"Any", nullptr},
                  {"High", "HIGH"},
                  {"Medium", "MEDIUM"},
                  {"Low", "LOW"},
                  {"ZAZI Preference", kUserPreferenceCode}});
}

// Twenty source groups; the search headline-list parameters number them 0 to 19 in this order
// (docs/news.md has the table).
Items F2NewsSearchParameters::sourceFilterItems() {
    // There is no row without a code here. Choosing "All" is thus sent as ALL, and the key is left
    // out only when the field is unset.
    return table({{"All", "ALL"},
                  {"No Web", "NO_WEB"},
                  {"Web Only", "WEB_ONLY"},
                  {"Research Only", "RESEARCH_ONLY"},
                  {"Analyst Research", "ANALYST_RESEARCH"},
                  {"Company Filings", "COMPANY_FILINGS"},
                  {"News and Filings", "NEWS_AND_FILINGS"},
                  {"ZAZI Preference", kUserPreferenceCode},
                  {"News Only", "NEWS_ONLY"},
                  {"Press Releases", "PRESS_RELEASES"},
                  {"Exchange Notices", "EXCHANGE_NOTICES"},
                  {"Government", "GOVERNMENT"},
                  {"Real Estate", "REAL_ESTATE"},
                  {"Transcripts", "TRANSCRIPTS"},
                  {"First Take", "FIRST_TAKE"},
                  {"Desk Exclusives", "DESK_EXCLUSIVES"},
                  {"Blogs", "BLOGS"},
                  {"Social Media", "SOCIAL_MEDIA"},
                  {"Local Language", "LOCAL_LANGUAGE"},
                  {"Major", "MAJOR"}});
}

Items F2NewsSearchParameters::langFilterTypeItems() {
    // "Customized" is the one type for which criteriaItems shows the chosen languages one by one.
    // Rows are found by code, so the titles can change without affecting stored queries.
    return table({{"ZAZI Preference", kUserPreferenceCode},
                  {"All", "UNFILTERED"},
                  {"My Languages", "MYLANGUAGES"},
                  {"Customized", kCustomizedCode}});
}

Items F2NewsSearchParameters::langCodeItems() {
    static constexpr std::array<const char*, 65> kNames{
        "English", "Japanese", "French", "German", "Spanish", "Portuguese", "Italian", "Chinese Traditional",
        "Korean", "Chinese Simplified", "Thai", "Swedish", "Finnish", "Dutch", "Malay", "Russian", "Greek", "Polish",
        "Danish", "Estonian", "Turkish", "Norwegian", "Latvian", "Lithuanian", "Indonesian", "Afrikaans", "Arabic",
        "Armenian", "Bengali", "Bosnian", "Bulgarian", "Catalan", "Croatian", "Czech", "Gujarati", "Hausa", "Hebrew",
        "Hindi", "Hungarian", "Icelandic", "Luxembourgish", "Macedonian", "Malayalam", "Maltese", "Marathi",
        "Moldovan", "Mongolian", "Nepali", "Oriya", "Papiamento", "Persian", "Punjabi", "Romanian", "Samoan",
        "Serbian", "Slovak", "Slovenian", "Somali", "Tamil", "Telugu", "Tuvaluan", "Ukrainian", "Uzbek",
        "Vietnamese", "Albanian"};
    Items items;
    // The number comes from the position, so a name inserted or moved shifts the codes of those
    // after it. At the two gaps, Danish (row index 18) has 19 and Estonian (19) has 21; Indonesian
    // (24) has 26 and Afrikaans (25) has 34.
    for (std::size_t row = 0; row < kNames.size(); ++row) {
        // Rows 1-19 carry 1-19, rows 20-25 carry 21-26, rows 26-65 carry 34-73.
        const std::size_t number = row < 19 ? row + 1 : row < 25 ? row + 2 : row + 9;
        items.push_back(item(kNames[row], std::to_string(number)));
    }
    return items;
}

Item F2NewsSearchParameters::dateSortItem() { return item("Date", "DATE"); }

// --- copying and editing ------------------------------------------------------------------------

std::shared_ptr<F2NewsSearchParameters> F2NewsSearchParameters::copy() const {
    // Single items are copied, while the lists copy their pointers, so both objects share the list
    // entries. That holds up as long as edits build a new list, as updatedArrayFromArray does, and
    // do not alter an entry in place. Each field is named by hand, so a new one is lost in copies
    // until it is added here.
    auto other = create();
    other->m_researchType = m_researchType;
    other->m_majorOnly = m_majorOnly;
    other->m_tickerList = copied(m_tickerList);
    other->m_minimumPages = copied(m_minimumPages);
    other->m_rating = copied(m_rating);
    other->m_action = copied(m_action);
    other->m_sort = copied(m_sort);
    other->m_relevance = copied(m_relevance);
    other->m_date = m_date;
    other->m_subjects = m_subjects;
    other->m_companies = m_companies;
    other->m_wires = m_wires;
    other->m_suggestions = m_suggestions;
    other->m_tail = m_tail;
    other->m_keywords = m_keywords;
    other->m_people = m_people;
    other->m_niCode = m_niCode;
    other->m_extraSqrlParameters = m_extraSqrlParameters;
    other->m_showExtraSqrl = m_showExtraSqrl;
    other->m_sourceTickerList = copied(m_sourceTickerList);
    other->m_sourceFilter = copied(m_sourceFilter);
    other->m_langFilterType = copied(m_langFilterType);
    other->m_customizedLanguages = m_customizedLanguages;
    return other;
}

// Appends at the end, so the order of adding is kept. The list comes back unchanged if the item is
// null, has neither name nor code, or equals an entry already there.
Items F2NewsSearchParameters::updatedArrayFromArray(const Items& array, const Item& newItem) {
    if (!newItem || (!newItem->name() && !newItem->code())) return array;
    for (const auto& entry : array) {
        if (entry && *entry == *newItem) return array;
    }
    Items updated = array;
    updated.push_back(newItem);
    return updated;
}

// Leaves out every entry equal to the removed item and keeps the order of the rest. Null entries
// are kept, because there is nothing to compare.
Items F2NewsSearchParameters::updatedItemsArrayFromArray(const Items& array, const F2ListItem& removed) {
    Items updated;
    for (const auto& entry : array) {
        if (!entry || !(*entry == removed)) updated.push_back(entry);
    }
    return updated.size() == array.size() ? array : updated;
}

Items F2NewsSearchParameters::updatedItemsArrayFromArray(const Items& array, const std::string& keyword,
                                                          const std::string& runLine, const std::string& sectionHeading,
                                                          const std::string& heading) {
    // Lets a caller offer the same row to several lists: only the list whose heading matches the
    // row's section takes it.
    return sectionHeading == heading ? updatedArrayFromArray(array, item(keyword, runLine)) : array;
}

void F2NewsSearchParameters::addItem(const Item& newItem, const std::string& heading) {
    // The tail list is the fallback: any heading not named below, an empty one included, ends up
    // there.
    Items* list = &m_tail;
    if (heading == "TOPICS") list = &m_subjects;
    else if (heading == "PEOPLE") list = &m_people;
    else if (heading == "STNI") list = &m_suggestions;
    else if (heading == "WIRES") list = &m_wires;
    else if (heading == "TICKERS") list = &m_companies;
    else if (heading == "KEYWORDS") list = &m_keywords;
    *list = updatedArrayFromArray(*list, newItem);
}

void F2NewsSearchParameters::addTailItem(const Item& newItem) { m_tail = updatedArrayFromArray(m_tail, newItem); }

void F2NewsSearchParameters::updateUsingAutocompleteRow(const std::string& keyword, const std::string& runLine,
                                                        const std::string& sectionHeading) {
    addItem(item(keyword, runLine), sectionHeading);
}

// Expects the item of a pill made by criteriaItems. A marker code names the field to clear; any
// other item is looked up in the lists. The pill for the rating "Buy", for example, holds that
// name with the rating marker, so m_rating is reset whatever its value is.
void F2NewsSearchParameters::removeItem(const F2ListItem& removed) {
    const std::string code = removed.code().value_or("");
    if (code == kActionCode) m_action.reset();
    else if (code == kDateCode) m_date.reset();
    else if (code == kMinimumPagesCode) m_minimumPages.reset();
    else if (code == kRatingCode) m_rating.reset();
    else if (code == kRelevanceCode) m_relevance.reset();
    else if (code == kSortCode) m_sort.reset();
    else if (code == kTickerListCode) {
        // The two ticker lists share one pill and are cleared together. m_sort stays set, but
        // dictionary() does not write it without a ticker list.
        m_tickerList.reset();
        m_sourceTickerList.reset();
    } else if (code == kSourceFilterCode) {
        m_sourceFilter.reset();
    } else if (code == kLangFilterTypeCode) {
        // The languages must go along with the type, because dictionary() writes them whether or
        // not a type is set.
        m_langFilterType.reset();
        m_customizedLanguages.clear();
    } else {
        // An item that is in several lists disappears from each of them. Raw SQRL clauses are not
        // searched, in keeping with their pills, which are marked as not removable.
        for (Items* list : {&m_subjects, &m_people, &m_suggestions, &m_wires, &m_companies, &m_keywords, &m_tail,
                            &m_customizedLanguages}) {
            *list = updatedItemsArrayFromArray(*list, removed);
        }
        if (m_customizedLanguages.empty()) m_langFilterType.reset();
    }
}

// --- dictionary form --------------------------------------------------------------------------

Value F2NewsSearchParameters::dictionary() const {
    // Each criterion becomes a key with a list of strings. One that is unset or has no code leaves
    // no key at all, and isEmpty and isDateOnly depend on that.
    Value form = Value::dictionary();
    // A niCode stands for the whole search, so all other criteria are left out. Read back, it
    // becomes a subject and not a niCode, but that subject is written as the same SUBJECT: list.
    if (!m_niCode.empty()) {
        form["SUBJECT:"] = Value::array({m_niCode});
        return form;
    }
    if (m_researchType == 1) form["RSCHTYPE:"] = Value::array({"PRIME"});
    else if (m_researchType == 2) form["RSCHTYPE:"] = Value::array({"ALL"});
    if (m_majorOnly) form["MAJOR:"] = Value::array({"YES"});
    if (hasCode(m_minimumPages)) form["PAGEMIN:"] = Value::array({codeOf(m_minimumPages)});
    if (m_date) form["DATE:"] = Value::array({stringFromDate(*m_date)});
    if (hasCode(m_relevance)) form["RELEVANCE:"] = Value::array({codeOf(m_relevance)});
    // Rating, action, people and raw clauses share one list and are told apart by their prefix.
    // The rating Buy with a person whose code is 123 gives "TOPIC:VHRANABUY" and "PERSON:123"; raw
    // clauses follow as they are.
    Value::Array sqrl;
    if (hasCode(m_rating)) sqrl.emplace_back("TOPIC:" + codeOf(m_rating));
    if (hasCode(m_action)) sqrl.emplace_back("TOPIC:" + codeOf(m_action));
    for (const auto& person : m_people) {
        if (hasCode(person)) sqrl.emplace_back("PERSON:" + codeOf(person));
    }
    for (const auto& clause : m_extraSqrlParameters) {
        if (hasCode(clause)) sqrl.emplace_back(codeOf(clause));
    }
    if (!sqrl.empty()) form["SQRL:"] = Value(std::move(sqrl));
    if (m_tickerList && m_tickerList->code()) {
        form["TICKERLIST:"] = Value::array({*m_tickerList->code()});
        // The sort order is written only together with a ticker list, and parametersDescription
        // follows the same rule.
        if (hasCode(m_sort)) form["SORT:"] = Value::array({codeOf(m_sort)});
    }
    const std::pair<const char*, const Items*> lists[] = {{"WIRE:", &m_wires},       {"STNI:", &m_suggestions},
                                                          {"KEYWORDS:", &m_keywords}, {"TAIL:", &m_tail},
                                                          {"COMPANY:", &m_companies}, {"SUBJECT:", &m_subjects}};
    for (const auto& [key, list] : lists) {
        Value codes = codesOf(*list);
        // A key with an empty list would make an empty search look filled to isEmpty, so it is
        // written only when at least one code is left.
        if (codes.size() > 0) form[key] = std::move(codes);
    }
    if (hasCode(m_sourceFilter)) form["SOURCEFILTER:"] = Value::array({codeOf(m_sourceFilter)});
    if (hasCode(m_langFilterType)) form["LANGFILTERTYPE:"] = Value::array({codeOf(m_langFilterType)});
    Value languages = codesOf(m_customizedLanguages);
    if (languages.size() > 0) form["CUSTOMIZEDLANGUAGE:"] = std::move(languages);
    return form;
}

// Expects freshly created parameters. Several fields are set only if their key is present, and
// people, raw clauses and languages are appended, so values from an earlier use would remain and
// mix with the new ones.
void F2NewsSearchParameters::readDictionary(const Value& dictionary) {
    if (arrayForKey(dictionary, "RSCHTYPE:")) {
        // PRIME gives type 1 and any other non-empty list gives type 2. Without the key the type
        // stays as it is.
        m_researchType = firstString(dictionary, "RSCHTYPE:") == std::optional<std::string>("PRIME") ? 1 : 2;
    }
    m_majorOnly = firstString(dictionary, "MAJOR:") == std::optional<std::string>("YES");
    if (auto code = firstString(dictionary, "PAGEMIN:")) m_minimumPages = rowWithCode(pagesItems(), *code);
    // Text that does not parse as a date leaves the date unset.
    if (auto text = firstString(dictionary, "DATE:")) m_date = dateFromString(*text);
    if (auto code = firstString(dictionary, "RELEVANCE:")) m_relevance = rowWithCode(relevanceItems(), *code);
    // There is no table to look the sort order up in, so its code is used as the title as well.
    if (auto code = firstString(dictionary, "SORT:")) m_sort = item(*code, *code);
    if (const auto* sqrl = arrayForKey(dictionary, "SQRL:")) {
        const Items actions = actionItems();
        const Items ratings = ratingItems();
        for (const auto& element : *sqrl) {
            const auto* text = element.string();
            if (!text) continue;
            const auto colon = text->find(':');
            // Only a plain clause of one token and one value is taken apart. Anything combined is
            // kept whole as a raw clause, which dictionary() writes back unchanged.
            if (isParsableSQRL(*text) && colon != std::string::npos) {
                const std::string token = text->substr(0, colon);
                const std::string value = text->substr(colon + 1);
                if (token == "TOPIC") {
                    // TOPIC:VHRINIT sets the action "Init Coverage", while a topic found in
                    // neither table falls through and stays a raw clause. If several ratings or
                    // several actions are present, the last one wins.
                    auto action = rowWithCode(actions, value);
                    auto rating = rowWithCode(ratings, value);
                    if (action) m_action = action;
                    if (rating) m_rating = rating;
                    if (action || rating) continue;
                } else if (token == "PERSON") {
                    m_people.push_back(item(value, value));
                    continue;
                }
            }
            m_extraSqrlParameters.push_back(item("Refine", *text));
        }
    }
    // Name and code are equal here, and createFromArticleList recognises an untitled ticker list
    // by that.
    if (auto code = firstString(dictionary, "TICKERLIST:")) m_tickerList = F2PrambleItem::itemWithName(*code, *code);
    m_wires = itemsFromStrings(dictionary, "WIRE:");
    m_suggestions = itemsFromStrings(dictionary, "STNI:");
    m_tail = itemsFromStrings(dictionary, "TAIL:");
    m_keywords = itemsFromStrings(dictionary, "KEYWORDS:");
    m_companies = itemsFromStrings(dictionary, "COMPANY:");
    m_subjects = itemsFromStrings(dictionary, "SUBJECT:");
    // Makes criteriaItems show the raw clauses, so that the part of a query which was not taken
    // apart is still visible.
    m_showExtraSqrl = true;
    if (auto code = firstString(dictionary, "SOURCEFILTER:")) m_sourceFilter = rowWithCode(sourceFilterItems(), *code);
    if (auto code = firstString(dictionary, "LANGFILTERTYPE:")) m_langFilterType = rowWithCode(langFilterTypeItems(), *code);
    if (const auto* languages = arrayForKey(dictionary, "CUSTOMIZEDLANGUAGE:")) {
        for (const auto& element : *languages) {
            const auto* text = element.string();
            if (!text) continue;
            // A code outside the table keeps its number, named "Code <n>", rather than leaving
            // an empty entry in the list.
            if (auto row = rowWithCode(langCodeItems(), *text)) m_customizedLanguages.push_back(row);
            else m_customizedLanguages.push_back(item("Code " + *text, *text));
        }
    }
}

// Judges the query and not the fields. Parameters that hold only the choice "Any", a sort order
// without a ticker list, or a source ticker list count as empty.
bool F2NewsSearchParameters::isEmpty() const { return dictionary().size() == 0; }

bool F2NewsSearchParameters::isDateOnly() const {
    const Value form = dictionary();
    // With a niCode set the single key is SUBJECT:, so a date held beside it does not make the
    // search date-only.
    return form.size() == 1 && form.contains("DATE:");
}

// Accepts text that has at most one colon and contains none of AND, OR and WITHIN. The words are
// looked for in upper case and anywhere in the text: "TOPIC:A AND TOPIC:B" is refused. Text
// without a colon passes, which is why readDictionary tests for the colon itself.
bool F2NewsSearchParameters::isParsableSQRL(const std::string& text) {
    if (text.find("AND") != std::string::npos || text.find("OR") != std::string::npos ||
        text.find("WITHIN") != std::string::npos) {
        return false;
    }
    const auto first = text.find(':');
    return first == std::string::npos || text.find(':', first + 1) == std::string::npos;
}

std::string F2NewsSearchParameters::stringFromDate(platform::Date date) {
    std::unique_lock<std::mutex> lock;
    return dictionaryDateFormatter(lock).string(date);
}

std::optional<platform::Date> F2NewsSearchParameters::dateFromString(const std::string& text) {
    // The lock starts out empty. dictionaryDateFormatter fills it, and it is released when this
    // function returns, after the parsing is done.
    std::unique_lock<std::mutex> lock;
    return dictionaryDateFormatter(lock).date(text);
}

// --- description and pills ------------------------------------------------------------------------

std::string F2NewsSearchParameters::parametersDescription() const {
    std::string text;
    // Parts without text are skipped together with their separator. The companies "A" and "B" with
    // the major-only flag give "A + B + Major". The order of the calls below is the order in the
    // text.
    auto add = [&text](const std::string& part) { text = appendWithSeparator(text, part, " + "); };
    add(joinedNames(m_companies));
    add(joinedNames(m_people));
    add(joinedNames(m_keywords));
    add(joinedNames(m_tail));
    add(joinedNames(m_wires));
    add(joinedNames(m_subjects));
    add(joinedNames(m_suggestions));
    add(joinedNames(m_extraSqrlParameters));
    if (m_researchType == 1) add("Primary");
    if (m_majorOnly) add("Major");
    if (m_tickerList) add(nameOf(m_tickerList));
    add(nameOf(m_rating));
    add(nameOf(m_action));
    add(nameOf(m_relevance));
    add(nameOf(m_sourceFilter));
    add(nameOf(m_langFilterType));
    add(joinedNames(m_customizedLanguages));
    if (m_tickerList && m_sort) add(nameOf(m_sort) + " Sort");
    return text;
}

// Gives at most 32 UTF-16 units. A longer description is cut to 29 units and three dots are added,
// so 40 plain letters become 29 + 3 = 32. If nothing can be described, the name is empty.
std::string F2NewsSearchParameters::generateSavedSearchName() const {
    const std::string description = parametersDescription();
    if (utf16Length(description) <= 32) return description;
    return utf16Prefix(description, 29) + "...";
}

// Makes one pill for each list entry and one for each set field, in the order in which they are to
// appear. List pills carry the entry itself, field pills an item with a marker code, and
// removeItem accepts both.
std::vector<std::shared_ptr<F2SearchPillItem>> F2NewsSearchParameters::criteriaItems() const {
    std::vector<std::shared_ptr<F2SearchPillItem>> pills;
    auto addList = [&pills](const Items& list, const char* title) {
        for (const auto& entry : list) pills.push_back(F2SearchPillItem::searchPillItemWithTitle(title, entry));
    };
    // The marker takes the place of the real code, so the pill tells which field it belongs to but
    // not the code of the value. Nothing should build a query from such an item.
    auto addField = [&pills](const std::string& name, const char* marker, const char* title) {
        pills.push_back(F2SearchPillItem::searchPillItemWithTitle(title, item(name, marker)));
    };
    addList(m_keywords, "KEYWORD");
    addList(m_tail, "TAIL");
    addList(m_companies, "COMPANY");
    addList(m_suggestions, "SUGGESTION");
    addList(m_wires, "WIRE");
    addList(m_people, "PEOPLE");
    addList(m_subjects, "SUBJECT");
    // This flag affects display alone; dictionary() sends the raw clauses either way. The pills
    // cannot be removed because removeItem does not look among these clauses.
    if (m_showExtraSqrl) {
        for (const auto& clause : m_extraSqrlParameters) {
            auto pill = F2SearchPillItem::searchPillItemWithTitle("", clause);
            pill->setRemovable(false);
            pills.push_back(pill);
        }
    }
    if (m_tickerList) addField(nameOf(m_tickerList), kTickerListCode, "TICKER LIST");
    if (m_action) addField(nameOf(m_action), kActionCode, "ACTION");
    if (m_rating) addField(nameOf(m_rating), kRatingCode, "RATING");
    // The user's preference is not shown as a criterion of its own, although dictionary() does
    // send it. The source filter and the language filter below follow the same rule.
    if (m_relevance && codeOf(m_relevance) != kUserPreferenceCode) addField(nameOf(m_relevance), kRelevanceCode, "RELEVANCE");
    if (m_minimumPages) addField(nameOf(m_minimumPages), kMinimumPagesCode, "MINIMUM PAGES");
    if (m_date) {
        // The conversion to an integer drops the fraction of a second, so the text is made from
        // whole seconds.
        const double seconds = static_cast<double>(static_cast<std::int64_t>(m_date->secondsSince1970));
        addField(dateTextInCurrentLocale(seconds, platform::text::DateFormatter::Style::Short), kDateCode, "ARTICLES UP TO");
    }
    if (m_sourceFilter && codeOf(m_sourceFilter) != kUserPreferenceCode) {
        addField(nameOf(m_sourceFilter), kSourceFilterCode, "SOURCE FILTER");
    }
    if (m_langFilterType) {
        const std::string code = codeOf(m_langFilterType);
        // The type "Customized" has no pill of its own. Each language has one and can be removed
        // singly, and an empty language list shows nothing.
        if (code == kCustomizedCode) addList(m_customizedLanguages, "LANGUAGE");
        else if (code != kUserPreferenceCode) addField(nameOf(m_langFilterType), kLangFilterTypeCode, "LANGUAGE");
    }
    return pills;
}

// --- archive ------------------------------------------------------------------------------------

std::vector<std::string> F2NewsSearchParameters::allKeysForClass(const std::string& className) const {
    // Any other class name gets no keys, so only this class's own fields are listed here.
    if (className != archiveClassName()) return {};
    std::vector<std::string> keys(kArchiveKeys.begin(), kArchiveKeys.end());
    keys.emplace_back("langFilterType");
    keys.emplace_back("customizedLanguages");
    return keys;
}

// Serves encodeWithCoder. An unset single field gives null and an empty list gives an empty array;
// an unknown key gives null.
Value F2NewsSearchParameters::valueForKey(const std::string& key) const {
    if (key == kVersionKey) return Value(1);
    if (key == "researchType") return Value(m_researchType);
    // Derived from the research type and stored beside it for decodeV1. It can express only type 1
    // or not, so type 2 read through this key alone would become 0.
    if (key == "primaryOnly") return Value(m_researchType == 1);
    if (key == "majorOnly") return Value(m_majorOnly);
    if (key == "tickerList") return m_tickerList ? m_tickerList->archivedValue() : Value();
    if (key == "sourceTickerList") return m_sourceTickerList ? m_sourceTickerList->archivedValue() : Value();
    if (key == "minimumPages") return archivedItem(m_minimumPages);
    if (key == "rating") return archivedItem(m_rating);
    if (key == "action") return archivedItem(m_action);
    if (key == "sort") return archivedItem(m_sort);
    if (key == "relevance") return archivedItem(m_relevance);
    if (key == "date") return m_date ? Value(*m_date) : Value();
    if (key == "subjects") return archivedItems(m_subjects);
    if (key == "companies") return archivedItems(m_companies);
    if (key == "wires") return archivedItems(m_wires);
    if (key == "suggestions") return archivedItems(m_suggestions);
    if (key == "tail") return archivedItems(m_tail);
    if (key == "keywords") return archivedItems(m_keywords);
    if (key == "people") return archivedItems(m_people);
    if (key == "niCode") return Value(m_niCode);
    if (key == "extraSqrlParameters") return archivedItems(m_extraSqrlParameters);
    if (key == "showExtraSqrl") return Value(m_showExtraSqrl);
    if (key == "sourceFilter") return archivedItem(m_sourceFilter);
    if (key == "langFilterType") return archivedItem(m_langFilterType);
    if (key == "customizedLanguages") return archivedItems(m_customizedLanguages);
    return Value();
}

// The version, researchType and primaryOnly have no branch and are ignored here, as are unknown
// keys. The research type is set by decodeV2 or decodeV1, since two keys can supply it.
void F2NewsSearchParameters::setValueForKey(const std::string& key, const Value& value) {
    if (key == "majorOnly") m_majorOnly = value.boolValue();
    else if (key == "tickerList") m_tickerList = unarchivedPrambleItem(value);
    else if (key == "sourceTickerList") m_sourceTickerList = unarchivedPrambleItem(value);
    else if (key == "minimumPages") m_minimumPages = unarchivedItem(value);
    else if (key == "rating") m_rating = unarchivedItem(value);
    else if (key == "action") m_action = unarchivedItem(value);
    else if (key == "sort") m_sort = unarchivedItem(value);
    else if (key == "relevance") m_relevance = unarchivedItem(value);
    else if (key == "date") m_date = value.date() ? std::optional<platform::Date>(*value.date()) : std::nullopt;
    else if (key == "subjects") m_subjects = unarchivedItems(value);
    else if (key == "companies") m_companies = unarchivedItems(value);
    else if (key == "wires") m_wires = unarchivedItems(value);
    else if (key == "suggestions") m_suggestions = unarchivedItems(value);
    else if (key == "tail") m_tail = unarchivedItems(value);
    else if (key == "keywords") m_keywords = unarchivedItems(value);
    else if (key == "people") m_people = unarchivedItems(value);
    else if (key == "niCode") m_niCode = value.stringValue();
    else if (key == "extraSqrlParameters") m_extraSqrlParameters = unarchivedItems(value);
    else if (key == "showExtraSqrl") m_showExtraSqrl = value.boolValue();
    else if (key == "sourceFilter") m_sourceFilter = unarchivedItem(value);
    else if (key == "langFilterType") m_langFilterType = unarchivedItem(value);
    else if (key == "customizedLanguages") m_customizedLanguages = unarchivedItems(value);
}

void F2NewsSearchParameters::encodeWithCoder(Coder& coder) const {
    // Every key, an empty field as an empty reference.
    for (const std::string& key : allKeys()) coder[key] = valueForKey(key);
}

bool F2NewsSearchParameters::decodeV2(const Coder& coder, std::int64_t version) {
    // Archives written here carry version 1 and a numeric researchType, so they are read by this
    // method. A version 1 archive without that number is left to decodeV1.
    if (version != 1 && version != 2) return false;
    auto it = coder.find("researchType");
    if (it == coder.end() || !it->second.isNumber()) return false;
    m_researchType = static_cast<std::int32_t>(it->second.intValue());
    return true;
}

// The fallback for archives that have only the primaryOnly flag: true gives type 1, false gives
// type 0. Nothing is changed when it returns false.
bool F2NewsSearchParameters::decodeV1(const Coder& coder, std::int64_t version) {
    if (version != 1) return false;
    auto it = coder.find("primaryOnly");
    if (it == coder.end() || it->second.isNull()) return false;
    m_researchType = it->second.boolValue() ? 1 : 0;
    return true;
}

// Clears first and reads afterwards, so each early return leaves cleared parameters and not a mix
// of old and new values. Callers get no sign of failure beyond the log, and none when the version
// is missing or is not a number.
void F2NewsSearchParameters::initWithCoder(const Coder& coder) {
    m_researchType = 0;
    m_majorOnly = false;
    m_showExtraSqrl = false;
    for (const std::string& key : allKeys()) setValueForKey(key, Value());
    auto versionIt = coder.find(kVersionKey);
    if (versionIt == coder.end() || !versionIt->second.isNumber()) return;
    const std::int64_t version = versionIt->second.intValue();
    // The order matters: researchType can hold type 2, which primaryOnly cannot, so decodeV2 must
    // be tried first. A version 1 archive with researchType 2 and primaryOnly false gives 2, not
    // 0.
    if (!decodeV2(coder, version) && !decodeV1(coder, version)) {
        // A version above 2 is logged as information, while a version that should have been
        // readable but lacks its research type is logged as an error. Neither case reads any
        // further field.
        if (version > 2) {
            KXLOG_INFO(KXConsoleCategory::NEWS, "F2NewsSearchParameters - Unrecognised NSCoder Version %@",
                       std::to_string(version));
        } else {
            KXLOG_ERROR(KXConsoleCategory::NEWS,
                        "F2NewsSeachParameters - could not decode version %@, with current supported decode version %d",
                        std::to_string(version), 2);
        }
        return;
    }
    for (const std::string& key : allKeys()) {
        // These three are dealt with already. The rest are set key by key, and one that the
        // archive lacks is set to a null value, just like a field stored as empty.
        if (key == kVersionKey || key == "researchType" || key == "primaryOnly") continue;
        auto it = coder.find(key);
        setValueForKey(key, it == coder.end() ? Value() : it->second);
    }
}
