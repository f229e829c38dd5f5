#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/foundation/kxlib/Archivable.h"

class F2ListItem;
class F2PrambleItem;
class F2SearchPillItem;
class F2NewsRefinableHeadlineList;

// The query model of every news search and research search: the chosen criteria (topics,
// companies, wires, people, keywords, suggestions, other terms), the filters and extra query
// clauses. A plain value: no I/O, no observers, used on the main thread. Lists are never changed in
// place; every edit stores a new list. Equality is identity.
//
// Three stored and shown forms: the dictionary form (criterion token ending in ":" → list of
// strings), the archive (every field under its own key, see docs/news.md) and the one-line
// description; and the search pills (`criteriaItems`), through which a criterion is taken away.
class F2NewsSearchParameters : public platform::Object, public Archivable {
public:
    using Item = std::shared_ptr<F2ListItem>;
    using Items = std::vector<Item>;

    // A news search with every field empty (research type 0, not major-only, extra clauses shown).
    static std::shared_ptr<F2NewsSearchParameters> create();
    static std::shared_ptr<F2NewsSearchParameters> createWithDefaultParameters() { return create(); }
    static std::shared_ptr<F2NewsSearchParameters> createWithDefaultNewsSearchParameters() { return create(); }
    // The same with research type 1 (primary research).
    static std::shared_ptr<F2NewsSearchParameters> createWithDefaultResearchParameters();
    // Read back from the dictionary form; a value that is no dictionary reads as an empty one.
    static std::shared_ptr<F2NewsSearchParameters> createFromDictionary(const platform::Value& dictionary);
    // For a news-search article list id, the parameters it carries; else, for a non-empty query
    // text, a news search whose one extra clause is that text (named `name`, or "Refine"); else none.
    static std::shared_ptr<F2NewsSearchParameters> createFromArticleList(const platform::Value& articleListId,
                                                                         const std::optional<std::string>& sqrl,
                                                                         const std::optional<std::string>& name);
    // The filters of a list the service returned, so that it can be refined as a search.
    static std::shared_ptr<F2NewsSearchParameters> createFromHeadlineList(const F2NewsRefinableHeadlineList& list);
    // Language numbers of a reply as rows of `langCodeItems`; a number without a row becomes
    // "Code <n>" with the number as code. Elements that are no numbers are skipped.
    static Items listItemArrayFromCustomizedLangCodes(const platform::Value::Array& codes);
    // Read back from an archive (version 1 or 2); any other archive gives empty parameters (logged).
    static std::shared_ptr<F2NewsSearchParameters> createFromCoder(const Coder& coder);

    // The value lists; each call builds a new list.
    static Items ratingItems();
    static Items actionItems();
    static Items pagesItems();
    static Items relevanceItems();
    static Items sourceFilterItems();
    static Items langFilterTypeItems();
    static Items langCodeItems();
    static Item dateSortItem();

    // Every field as its own copy; lists are new lists of the same items (lists are never changed
    // in place, every edit stores a new one).
    std::shared_ptr<F2NewsSearchParameters> copy() const;

    // Editing.
    // "TOPICS" subjects, "PEOPLE" people, "STNI" suggestions, "WIRES" wires, "TICKERS" companies,
    // "KEYWORDS" keywords, anything else tail.
    void addItem(const Item& item, const std::string& heading);
    void addTailItem(const Item& item);
    // An autocomplete row's criterion: its keyword as name, its run line as code, under its heading.
    void updateUsingAutocompleteRow(const std::string& keyword, const std::string& runLine, const std::string& sectionHeading);
    // Takes the criterion or filter of a search pill away.
    void removeItem(const F2ListItem& item);
    // The list with the item appended unless the item is empty or its code is there already.
    static Items updatedArrayFromArray(const Items& array, const Item& item);
    // The list without every item of the item's code (the list itself when it holds none).
    static Items updatedItemsArrayFromArray(const Items& array, const F2ListItem& removed);
    // The list with an autocomplete row's criterion (keyword as name, run line as code) added when
    // the row's heading is `heading`; otherwise the list unchanged.
    static Items updatedItemsArrayFromArray(const Items& array, const std::string& keyword, const std::string& runLine,
                                            const std::string& sectionHeading, const std::string& heading);

    // Stored and shown forms.
    platform::Value dictionary() const;
    bool isEmpty() const;
    bool isDateOnly() const;
    std::string parametersDescription() const;
    // The description cut to at most 32 UTF-16 units (29 and "...").
    std::string generateSavedSearchName() const;
    std::vector<std::shared_ptr<F2SearchPillItem>> criteriaItems() const;
    // Whether an element of "SQRL:" may be split into a token and a value: none of "AND", "OR",
    // "WITHIN" in it and at most one colon.
    static bool isParsableSQRL(const std::string& text);
    // "MM/dd/yyyy HH:mm:ss.SSS", POSIX locale, Gregorian calendar, the device's time zone.
    static std::string stringFromDate(platform::Date date);
    static std::optional<platform::Date> dateFromString(const std::string& text);

    // Archiving (see docs/news.md): version 1 written; 1 and 2 read.
    std::string archiveClassName() const override { return "F2NewsSearchParameters"; }
    std::vector<std::string> allKeysForClass(const std::string& className) const override;
    platform::Value valueForKey(const std::string& key) const override;
    void setValueForKey(const std::string& key, const platform::Value& value) override;
    void encodeWithCoder(Coder& coder) const override;
    void initWithCoder(const Coder& coder) override;

    // Fields.
    std::int32_t researchType() const { return m_researchType; }
    void setResearchType(std::int32_t v) { m_researchType = v; }
    bool majorOnly() const { return m_majorOnly; }
    void setMajorOnly(bool v) { m_majorOnly = v; }
    const std::shared_ptr<F2PrambleItem>& tickerList() const { return m_tickerList; }
    void setTickerList(std::shared_ptr<F2PrambleItem> v) { m_tickerList = std::move(v); }
    const Item& minimumPages() const { return m_minimumPages; }
    void setMinimumPages(Item v) { m_minimumPages = std::move(v); }
    const Item& rating() const { return m_rating; }
    void setRating(Item v) { m_rating = std::move(v); }
    const Item& action() const { return m_action; }
    void setAction(Item v) { m_action = std::move(v); }
    const Item& sort() const { return m_sort; }
    void setSort(Item v) { m_sort = std::move(v); }
    const Item& relevance() const { return m_relevance; }
    void setRelevance(Item v) { m_relevance = std::move(v); }
    const std::optional<platform::Date>& date() const { return m_date; }
    void setDate(std::optional<platform::Date> v) { m_date = v; }
    const Items& subjects() const { return m_subjects; }
    void setSubjects(Items v) { m_subjects = std::move(v); }
    const Items& companies() const { return m_companies; }
    void setCompanies(Items v) { m_companies = std::move(v); }
    const Items& wires() const { return m_wires; }
    void setWires(Items v) { m_wires = std::move(v); }
    const Items& suggestions() const { return m_suggestions; }
    void setSuggestions(Items v) { m_suggestions = std::move(v); }
    const Items& tail() const { return m_tail; }
    void setTail(Items v) { m_tail = std::move(v); }
    const Items& keywords() const { return m_keywords; }
    void setKeywords(Items v) { m_keywords = std::move(v); }
    const Items& people() const { return m_people; }
    void setPeople(Items v) { m_people = std::move(v); }
    const std::string& niCode() const { return m_niCode; }
    void setNiCode(std::string v) { m_niCode = std::move(v); }
    const Items& extraSqrlParameters() const { return m_extraSqrlParameters; }
    void setExtraSqrlParameters(Items v) { m_extraSqrlParameters = std::move(v); }
    bool showExtraSqrl() const { return m_showExtraSqrl; }
    void setShowExtraSqrl(bool v) { m_showExtraSqrl = v; }
    const std::shared_ptr<F2PrambleItem>& sourceTickerList() const { return m_sourceTickerList; }
    void setSourceTickerList(std::shared_ptr<F2PrambleItem> v) { m_sourceTickerList = std::move(v); }
    const Item& sourceFilter() const { return m_sourceFilter; }
    void setSourceFilter(Item v) { m_sourceFilter = std::move(v); }
    const Item& langFilterType() const { return m_langFilterType; }
    void setLangFilterType(Item v) { m_langFilterType = std::move(v); }
    const Items& customizedLanguages() const { return m_customizedLanguages; }
    void setCustomizedLanguages(Items v) { m_customizedLanguages = std::move(v); }

    static constexpr const char* kVersionKey = "NSCoder-F2NewsSearchParameters-Version";
    static constexpr const char* kUserPreferenceCode = "USE_USER_PREFERENCE";
    static constexpr const char* kCustomizedCode = "CUSTOMIZED";

    F2NewsSearchParameters();
    ~F2NewsSearchParameters() override;

private:
    void readDictionary(const platform::Value& dictionary);
    bool decodeV2(const Coder& coder, std::int64_t version);
    bool decodeV1(const Coder& coder, std::int64_t version);

    std::int32_t m_researchType = 0;
    bool m_majorOnly = false;
    std::shared_ptr<F2PrambleItem> m_tickerList;
    Item m_minimumPages;
    Item m_rating;
    Item m_action;
    Item m_sort;
    Item m_relevance;
    std::optional<platform::Date> m_date;
    Items m_subjects;
    Items m_companies;
    Items m_wires;
    Items m_suggestions;
    Items m_tail;
    Items m_keywords;
    Items m_people;
    std::string m_niCode;
    Items m_extraSqrlParameters;
    bool m_showExtraSqrl = true;
    std::shared_ptr<F2PrambleItem> m_sourceTickerList;
    Item m_sourceFilter;
    Item m_langFilterType;
    Items m_customizedLanguages;
};
