/*
 * Pins down how a news search, F2NewsSearchParameters, is filled, stored, shown and copied. Items
 * go in by heading or by setter, and the tests then follow the search through its dictionary form,
 * its archive, its description, its pills and its copies, and back again where a form can be read.
 * Small helpers flatten item lists to codes or names, and everyField supplies the filled search
 * that the dictionary, filter pill and copy tests start from. The locale, time zone and console
 * settings outlive a single test, so a test that changes them has to put them back before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/foundation/kxlib/F2Utils.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/theme/core/F2SearchPill/F2SearchPillItem.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/theme/core/ListItem/F2ListItemArray.h"

namespace {

using platform::Value;
using Params = F2NewsSearchParameters;

std::shared_ptr<F2ListItem> item(const std::string& name, const std::string& code) { return F2ListItem::itemWithName(name, code); }

// Lists hold shared pointers, and comparing those compares addresses, so the tests compare the
// flattened codes or names instead.
std::vector<std::string> codes(const Params::Items& items) { return F2ListItemArray::F2ListItemCodes(items); }
std::vector<std::string> names(const Params::Items& items) { return F2ListItemArray::F2ListItemNames(items); }

// The dictionary form keeps each field as an array of strings, even a field with a single value,
// so "DATE" is expected as a one-element array.
Value strings(std::initializer_list<const char*> texts) {
    Value::Array array;
    for (const char* text : texts) array.emplace_back(text);
    return Value(std::move(array));
}

TEST(SearchParametersTest, HeadingsChooseTheListAndACodeIsAddedOnce) {
    auto parameters = Params::create();
    // Each row pairs a heading with the accessor of the list it should fill. An unknown heading
    // and an empty one both fall through to the tail.
    const struct {
        const char* heading;
        const Params::Items& (Params::*list)() const;
    } cases[] = {{"TOPICS", &Params::subjects},   {"PEOPLE", &Params::people},     {"STNI", &Params::suggestions},
                 {"WIRES", &Params::wires},       {"TICKERS", &Params::companies}, {"KEYWORDS", &Params::keywords},
                 {"SOMETHING", &Params::tail},    {"", &Params::tail}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        // The code is built from the heading so that the two rows ending in the tail do not count
        // as duplicates of each other: they give "C-SOMETHING" and "C-".
        const std::string code = std::string("C-") + c.heading;
        parameters->addItem(item("first", code), c.heading);
        // Same code, different name. The second add must be dropped rather than replace the first,
        // which is why the name is checked below as well as the code.
        parameters->addItem(item("second", code), c.heading);
        const auto& list = (*parameters.*c.list)();
        // This has to be an ASSERT, because back() on an empty list is undefined behaviour.
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.back()->code(), code);
        EXPECT_EQ(list.back()->name(), "first");
    }
    EXPECT_EQ(codes(parameters->tail()), (std::vector<std::string>{"C-SOMETHING", "C-"}));
    // An item with neither name nor code is ignored, so the subjects still hold just the one added
    // by the loop.
    parameters->addItem(F2ListItem::itemWithName(std::nullopt, std::nullopt), "TOPICS");
    EXPECT_EQ(parameters->subjects().size(), 1u);

    // A row adds to a list only under its own heading.
    const Params::Items topics{item("Oil", "OIL")};
    EXPECT_EQ(codes(Params::updatedItemsArrayFromArray(topics, "Gold", "GLD", "TOPICS", "TOPICS")),
              (std::vector<std::string>{"OIL", "GLD"}));
    EXPECT_EQ(codes(Params::updatedItemsArrayFromArray(topics, "Gold", "GLD", "PEOPLE", "TOPICS")),
              std::vector<std::string>{"OIL"});
    // An empty starting list is fine: the new row becomes its first element.
    EXPECT_EQ(codes(Params::updatedItemsArrayFromArray({}, "Gold", "GLD", "TOPICS", "TOPICS")),
              std::vector<std::string>{"GLD"});

    // The research default differs from a plain new search in its type, 1 against 0.
    auto research = Params::createWithDefaultResearchParameters();
    EXPECT_EQ(research->researchType(), 1);
    EXPECT_TRUE(research->showExtraSqrl());
    EXPECT_EQ(Params::create()->researchType(), 0);
}

// A search with every criterion and filter of the dictionary form set (the date has its own test).
std::shared_ptr<Params> everyField() {
    auto parameters = Params::create();
    parameters->setResearchType(1);
    parameters->setMajorOnly(true);
    // Fixed choices are looked up by code in the class's own rows, so each one carries the display
    // name of its row. Reading the dictionary back must find those same names.
    parameters->setMinimumPages(F2ListItemArray::F2ListItemWithMatchingCode(Params::pagesItems(), "6"));
    parameters->setRelevance(F2ListItemArray::F2ListItemWithMatchingCode(Params::relevanceItems(), "MEDIUM"));
    parameters->setRating(F2ListItemArray::F2ListItemWithMatchingCode(Params::ratingItems(), "VHRANABUY"));
    parameters->setAction(F2ListItemArray::F2ListItemWithMatchingCode(Params::actionItems(), "VHRANAUP"));
    // Names differ from codes here on purpose: the dictionary form keeps codes only, so the names
    // that come back show what was lost.
    parameters->setPeople({item("Person One", "P1"), item("Person Two", "P2")});
    parameters->setExtraSqrlParameters({item("clause", "X AND Y")});
    parameters->setTickerList(F2PrambleItem::itemWithName("My List", "L1"));
    // The sort is written only together with a ticker list, so the search needs both for "SORT:"
    // to appear in its dictionary.
    parameters->setSort(Params::dateSortItem());
    parameters->setWires({item("w", "W1")});
    parameters->setCompanies({item("Acme", "ACME US")});
    parameters->setSourceFilter(F2ListItemArray::F2ListItemWithMatchingCode(Params::sourceFilterItems(), "NO_WEB"));
    parameters->setLangFilterType(F2ListItemArray::F2ListItemWithMatchingCode(Params::langFilterTypeItems(), "CUSTOMIZED"));
    parameters->setCustomizedLanguages({F2ListItemArray::F2ListItemWithMatchingCode(Params::langCodeItems(), "73")});
    parameters->setKeywords({item("oil", "OILKW")});
    parameters->setTail({item("free text", "free text")});
    parameters->setSuggestions({item("Energy", "ENRG")});
    parameters->setSubjects({item("Mining", "MINING")});
    return parameters;
}

TEST(SearchParametersTest, DictionaryFormWritesEveryFieldAndReadsItBack) {
    const auto parameters = everyField();
    const Value form = parameters->dictionary();
    EXPECT_EQ(form["RSCHTYPE:"], strings({"PRIME"}));
    EXPECT_EQ(form["MAJOR:"], strings({"YES"}));
    EXPECT_EQ(form["PAGEMIN:"], strings({"6"}));
    EXPECT_EQ(form["RELEVANCE:"], strings({"MEDIUM"}));
    // Several fields share this one entry. Rating and action become TOPIC clauses, each person a
    // PERSON clause, and the extra clause goes in unchanged. The comparison is of arrays, so the
    // order of the clauses counts too.
    EXPECT_EQ(form["SQRL:"], strings({"TOPIC:VHRANABUY", "TOPIC:VHRANAUP", "PERSON:P1", "PERSON:P2", "X AND Y"}));
    EXPECT_EQ(form["TICKERLIST:"], strings({"L1"}));
    EXPECT_EQ(form["SORT:"], strings({"DATE"}));
    EXPECT_EQ(form["COMPANY:"], strings({"ACME US"}));
    EXPECT_EQ(form["CUSTOMIZEDLANGUAGE:"], strings({"73"}));
    EXPECT_EQ(form["WIRE:"], strings({"W1"}));
    EXPECT_EQ(form["SOURCEFILTER:"], strings({"NO_WEB"}));
    EXPECT_EQ(form["LANGFILTERTYPE:"], strings({"CUSTOMIZED"}));
    EXPECT_EQ(form["KEYWORDS:"], strings({"OILKW"}));
    EXPECT_EQ(form["TAIL:"], strings({"free text"}));
    EXPECT_EQ(form["STNI:"], strings({"ENRG"}));
    EXPECT_EQ(form["SUBJECT:"], strings({"MINING"}));

    // Only codes were stored, so names are rebuilt on reading. A code found among the fixed rows
    // gets that row's name, "VHRANABUY" giving "Buy", while a free code such as "P1" serves as its
    // own name.
    auto back = Params::createFromDictionary(form);
    EXPECT_EQ(back->researchType(), 1);
    EXPECT_TRUE(back->majorOnly());
    // Rating and action are both written as TOPIC clauses, so the prefix alone cannot tell them
    // apart. The code decides which field a clause returns to.
    EXPECT_EQ(back->rating()->name(), "Buy");
    EXPECT_EQ(back->action()->name(), "Upgrade");
    EXPECT_EQ(names(back->people()), (std::vector<std::string>{"P1", "P2"}));
    ASSERT_EQ(back->extraSqrlParameters().size(), 1u);
    // The clause went in with the name "clause" and comes back as "Refine", the name given to
    // query text that is kept whole.
    EXPECT_EQ(back->extraSqrlParameters()[0]->name(), "Refine");
    EXPECT_EQ(back->tickerList()->name(), "L1");
    EXPECT_EQ(back->sourceFilter()->name(), "No Web");
    EXPECT_EQ(names(back->customizedLanguages()), (std::vector<std::string>{"Albanian"}));
    EXPECT_EQ(back->langFilterType()->name(), "Customized");
    EXPECT_EQ(codes(back->wires()), std::vector<std::string>{"W1"});
    EXPECT_EQ(codes(back->subjects()), std::vector<std::string>{"MINING"});
    // Writing the search again gives an equal form although names were lost on the way, because
    // names never enter it.
    EXPECT_EQ(back->dictionary(), form);

    // A sort without a ticker list is not written, but is read without one.
    auto sortOnly = Params::create();
    // A sort on its own is not a criterion, so the search still counts as empty.
    sortOnly->setSort(Params::dateSortItem());
    EXPECT_TRUE(sortOnly->isEmpty());
    EXPECT_EQ(Params::createFromDictionary(Value::dictionary({{"SORT:", strings({"DATE"})}}))->sort()->code(), "DATE");
}

TEST(SearchParametersTest, DictionaryReadingEdgeCases) {
    struct Case {
        const char* what;
        Value form;
        int researchType;
    };
    // A missing field and an empty list both mean type 0. With a value present, "PRIME" gives 1
    // and other text gives 2, so the unknown "X" reads the same as "ALL".
    const Case researchCases[] = {{"absent", Value::dictionary(), 0},
                                  {"PRIME", Value::dictionary({{"RSCHTYPE:", strings({"PRIME"})}}), 1},
                                  {"ALL", Value::dictionary({{"RSCHTYPE:", strings({"ALL"})}}), 2},
                                  {"other", Value::dictionary({{"RSCHTYPE:", strings({"X"})}}), 2},
                                  {"empty list", Value::dictionary({{"RSCHTYPE:", Value::array()}}), 0}};
    for (const auto& c : researchCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Params::createFromDictionary(c.form)->researchType(), c.researchType);
    }
    // Clauses that are not token:value pairs stay whole, named "Refine". The PERSON clauses
    // would split into a person but for a second colon or one of the words AND, OR, WITHIN,
    // which count even inside another word ("NORTH").
    const std::vector<std::string> unsplit{"TOPIC:A AND B", "PERSON:A:B",     "plain",        "TOPIC:NOTAROW",
                                           "WITHINX:Y",     "PERSON:A AND B", "PERSON:NORTH", "PERSON:WITHIN"};
    // "TOPIC:NOTAROW" has the shape of a pair but its code belongs to no rating or action row, so
    // it too must stay a clause.
    Value::Array unsplitForm;
    for (const auto& text : unsplit) unsplitForm.push_back(Value(text));
    auto clauses = Params::createFromDictionary(Value::dictionary({{"SQRL:", Value(unsplitForm)}}));
    // The clauses must come back with their text untouched and in the order they were given.
    EXPECT_EQ(codes(clauses->extraSqrlParameters()), unsplit);
    EXPECT_TRUE(clauses->people().empty());
    // A value that is not a dictionary reads as a blank search instead of failing, and a blank
    // search writes an empty dictionary.
    EXPECT_EQ(Params::createFromDictionary(Value(42))->dictionary(), Value::dictionary());

    // An NI code is the whole search; read back through a dictionary it is one subject.
    auto ni = Params::create();
    ni->setNiCode("ENERGY");
    // The keyword is set only to show that it is left out of the form once an NI code is present.
    ni->setKeywords({item("oil", "OIL")});
    EXPECT_EQ(ni->dictionary(), Value::dictionary({{"SUBJECT:", strings({"ENERGY"})}}));
    EXPECT_EQ(codes(Params::createFromDictionary(ni->dictionary())->subjects()), std::vector<std::string>{"ENERGY"});

    auto date = Params::create();
    // A date alone is enough to make a search non-empty, unlike a sort alone.
    date->setDate(platform::Date{1.7e9});
    EXPECT_TRUE(date->isDateOnly());
    EXPECT_FALSE(date->isEmpty());
    auto sourceOnly = Params::create();
    sourceOnly->setSourceTickerList(F2PrambleItem::itemWithName("S", "S"));
    // Neither a source ticker list nor a ticker list without a code counts as a criterion, so with
    // both set the search is still empty.
    sourceOnly->setTickerList(F2PrambleItem::itemWithName("no code", std::nullopt));
    EXPECT_TRUE(sourceOnly->isEmpty());
}

TEST(SearchParametersTest, DictionaryDateIsAMachineFormatWhateverTheUsersLocale) {
    // The written date carries no zone, so the expected text depends on the local one. Fixing it
    // to UTC keeps the test independent of the machine it runs on.
    platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
    const platform::Date date{1797577445.5};  // 2026-12-18 07:04:05.500 UTC
    // These locales would change a date formatted for display: th_TH counts Buddhist years (2026
    // becomes 2569), ar_EG uses Arabic-Indic digits, and the Japanese calendar counts years by
    // era. The stored text must be the same under each of them.
    for (const char* locale : {"en_US", "th_TH", "ar_EG", "ja_JP@calendar=japanese"}) {
        SCOPED_TRACE(locale);
        platform::text::Locale::setCurrent(platform::text::Locale(locale));
        auto parameters = Params::create();
        parameters->setDate(date);
        EXPECT_EQ(parameters->dictionary()["DATE:"].description(), strings({"12/18/2026 07:04:05.500"}).description());
        // The times can be compared exactly because the half second is written in full as ".500"
        // and has an exact binary value.
        EXPECT_EQ(Params::createFromDictionary(parameters->dictionary())->date()->secondsSince1970, date.secondsSince1970);
    }
    // Both overrides are dropped here so that later tests do not inherit them. The checks above
    // are EXPECTs, which let the test run on to this point even when one fails; a failed ASSERT
    // would return first.
    platform::text::Locale::setCurrent(std::nullopt);
    platform::text::TimeZone::setLocal(std::nullopt);
    EXPECT_FALSE(Params::dateFromString("not a date"));
}

TEST(SearchParametersTest, ArchiveRoundTripsThroughThePropertyListAndReadsOlderVersions) {
    auto parameters = Params::createWithDefaultResearchParameters();
    parameters->setMajorOnly(true);
    parameters->setTickerList(F2PrambleItem::itemWithName("My List", "L1"));
    parameters->setKeywords({item("Oil", "OIL"), item("Gas", "GAS")});
    parameters->setDate(platform::Date{1.7e9});
    // In the dictionary form an NI code would push the other criteria out. The archive has to keep
    // it beside them, so it is set together with keywords and a ticker list.
    parameters->setNiCode("NI1");
    parameters->setRelevance(F2ListItemArray::F2ListItemWithMatchingCode(Params::relevanceItems(), "HIGH"));

    const std::string archive = F2Utils::encodedStringFromObject(*parameters);
    auto back = Params::create();
    ASSERT_TRUE(F2Utils::objectFromEncodedString(archive, *back));
    EXPECT_EQ(back->researchType(), 1);
    EXPECT_TRUE(back->majorOnly());
    // The archive keeps whole items, so the list is still called "My List" and not "L1" as after a
    // trip through the dictionary.
    EXPECT_EQ(back->tickerList()->name(), "My List");
    EXPECT_EQ(names(back->keywords()), (std::vector<std::string>{"Oil", "Gas"}));
    EXPECT_EQ(back->niCode(), "NI1");
    EXPECT_EQ(back->date()->secondsSince1970, 1.7e9);
    EXPECT_EQ(back->relevance()->name(), "High");
    EXPECT_TRUE(back->showExtraSqrl());
    EXPECT_EQ(back->parametersDescription(), parameters->parametersDescription());

    // majorOnly is true in every coder below, so the read field also says what majorOnly() must
    // return: true if the archive was accepted, false if the search was left at its defaults.
    struct Case {
        const char* what;
        Archivable::Coder coder;
        int researchType;
        bool read;
    };
    // Version 1 stored a primaryOnly flag, read as type 1 when true and 0 when false. Version 2
    // stores the type itself, and without it the whole archive is refused, even though an old
    // primaryOnly is present. A higher version or none at all is refused as well.
    const Case cases[] = {
        {"v1 primaryOnly", {{Params::kVersionKey, 1}, {"primaryOnly", true}, {"majorOnly", true}}, 1, true},
        {"v1 not primary", {{Params::kVersionKey, 1}, {"primaryOnly", false}, {"majorOnly", true}}, 0, true},
        {"v2 researchType", {{Params::kVersionKey, 2}, {"researchType", 2}, {"majorOnly", true}}, 2, true},
        {"v2 without researchType", {{Params::kVersionKey, 2}, {"primaryOnly", true}, {"majorOnly", true}}, 0, false},
        {"v3", {{Params::kVersionKey, 3}, {"researchType", 1}, {"majorOnly", true}}, 0, false},
        {"no version", {{"researchType", 1}, {"majorOnly", true}}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused archive still yields a search object, just one with default values, so the
        // result can be used without a null check.
        auto read = Params::createFromCoder(c.coder);
        EXPECT_EQ(read->researchType(), c.researchType);
        EXPECT_EQ(read->majorOnly(), c.read);
        EXPECT_FALSE(read->showExtraSqrl());
    }

    // A version this build does not know is told at INFO, one it should have read at ERROR.
    Value news = Value::dictionary();
    // The level for NEWS must let INFO through, since one of the two expected messages is logged
    // at that level.
    news["stdoutLevel"] = "INFO";
    news["logfileLevel"] = "NONE";
    kxConsole_overrideConfig(Value::dictionary({{"NEWS", news}}));
    // The tap fills the lines while the wait below reads their count, possibly on different
    // threads, so both take this mutex.
    std::mutex linesMutex;
    std::vector<std::pair<LogLevelType, std::string>> lines;
    kxConsole_installTap([&](LogLevelType level, const std::string& text) {
        std::lock_guard guard(linesMutex);
        lines.emplace_back(level, text);
    });
    // The returned searches are ignored; only the messages matter here. The second coder claims
    // version 2 but has no researchType, which makes it a failed read of a known version.
    Params::createFromCoder({{Params::kVersionKey, 3}, {"researchType", 1}});
    Params::createFromCoder({{Params::kVersionKey, 2}, {"primaryOnly", true}});
    // Messages need not have reached the tap when createFromCoder returns, so the main loop runs
    // until both are in. The limit of 5 turns a lost message into a failed check instead of a
    // hang.
    platform::RunLoop::main().runUntil([&] {
        std::lock_guard guard(linesMutex);
        return lines.size() >= 2;
    }, 5);
    // The tap holds references to the mutex and the lines, which are local to this test, so it
    // must be replaced before they go out of scope.
    kxConsole_installTap(KXConsoleTap());
    kxConsole_overrideConfig(Value::dictionary());
    // Looks for part of the text, so anything the console puts around a message does not matter,
    // but the level has to match exactly.
    const auto said = [&](LogLevelType level, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& line) { return line.first == level && line.second.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(said(LogLevelType::INFO, "F2NewsSearchParameters - Unrecognised NSCoder Version 3"));
    EXPECT_TRUE(said(LogLevelType::ERROR, "F2NewsSeachParameters - could not decode version 2, with current supported decode version 2"));
    // Exactly one message per refused archive.
    EXPECT_EQ(lines.size(), 2u);
}

TEST(SearchParametersTest, DescriptionAndSavedSearchName) {
    auto parameters = Params::createWithDefaultResearchParameters();
    parameters->setCompanies({item("A", "A"), item("B", "B")});
    parameters->setKeywords({item("K", "K")});
    parameters->setTickerList(F2PrambleItem::itemWithName("T", "T"));
    parameters->setSort(Params::dateSortItem());
    // The order of the parts is fixed by the description and not by the order of setting: the
    // research type was there first, yet "Primary" comes after the companies and the keyword.
    EXPECT_EQ(parameters->parametersDescription(), "A + B + K + Primary + T + Date Sort");

    auto named = Params::create();
    // The limit is 32 units and a name of exactly 32 is kept whole. One more and it is cut to 29
    // plus three dots, which makes 32 again.
    named->setKeywords({item(std::string(32, 'x'), "X")});
    EXPECT_EQ(named->generateSavedSearchName(), std::string(32, 'x'));
    named->setKeywords({item(std::string(33, 'x'), "X")});
    EXPECT_EQ(named->generateSavedSearchName(), std::string(29, 'x') + "...");
    // Counted in UTF-16 units: "é" is one unit, two bytes.
    std::string accented;
    // Thirty letters take 60 bytes but only 30 units, which is under the limit, so the name must
    // come back uncut. Counting bytes would shorten it.
    for (int i = 0; i < 30; ++i) accented += "\xC3\xA9";
    named->setKeywords({item(accented, "X")});
    EXPECT_EQ(named->generateSavedSearchName(), accented);
}

// Renders each pill as title=code in display order, with a missing code shown as empty text, so
// one comparison covers titles, codes and order.
std::vector<std::string> pillCodes(const Params& parameters) {
    std::vector<std::string> result;
    for (const auto& pill : parameters.criteriaItems()) result.push_back(pill->title() + "=" + pill->item()->code().value_or(""));
    return result;
}

TEST(SearchParametersTest, PillsShowCriteriaAndRemovingThemClearsThem) {
    auto parameters = Params::create();
    parameters->setSubjects({item("s", "S")});
    parameters->setPeople({item("p", "P")});
    parameters->setWires({item("w", "W")});
    parameters->setSuggestions({item("g", "G")});
    parameters->setCompanies({item("c", "C")});
    parameters->setTail({item("t", "T")});
    parameters->setKeywords({item("k", "K")});
    parameters->setExtraSqrlParameters({item("Refine", "Q")});
    parameters->setTickerList(F2PrambleItem::itemWithName("T", "T"));
    // This row means the choice is left to the user's settings. It shows no pill, so RELEVANCE is
    // missing from the list expected below, while the explicit "ALL" of the source filter does
    // show one.
    parameters->setRelevance(F2ListItemArray::F2ListItemWithMatchingCode(Params::relevanceItems(), "USE_USER_PREFERENCE"));
    parameters->setSourceFilter(F2ListItemArray::F2ListItemWithMatchingCode(Params::sourceFilterItems(), "ALL"));
    parameters->setLangFilterType(F2ListItemArray::F2ListItemWithMatchingCode(Params::langFilterTypeItems(), "MYLANGUAGES"));
    // The order is the class's own, not that of the setters: the keyword comes first although it
    // was set late. List criteria carry their own code, while these filters carry a "$$" marker
    // that removeItem recognises.
    EXPECT_EQ(pillCodes(*parameters),
              (std::vector<std::string>{"KEYWORD=K", "TAIL=T", "COMPANY=C", "SUGGESTION=G", "WIRE=W", "PEOPLE=P", "SUBJECT=S", "=Q",
                                        "TICKER LIST=$$F2TickerListCode", "SOURCE FILTER=$$F2SourceFilterCode",
                                        "LANGUAGE=$$F2LangFilterTypeCode"}));
    // Index 7 is the extra clause, shown as "=Q" because it has no title. It is the pill the user
    // cannot take away.
    EXPECT_FALSE(parameters->criteriaItems()[7]->removable());
    // A source filter left to the user's preference shows no pill either.
    auto preferred = Params::create();
    preferred->setSourceFilter(F2ListItemArray::F2ListItemWithMatchingCode(Params::sourceFilterItems(), "USE_USER_PREFERENCE"));
    // Makes sure the lookup found a row. With no filter set, the empty pill list would prove
    // nothing.
    ASSERT_TRUE(preferred->sourceFilter());
    EXPECT_TRUE(preferred->criteriaItems().empty());
    // A hidden preference is still part of the stored form and the description.
    EXPECT_EQ(parameters->dictionary()["RELEVANCE:"], strings({"USE_USER_PREFERENCE"}));
    EXPECT_NE(parameters->parametersDescription().find("ZAZI Preference"), std::string::npos);

    // Without customized languages, taking any criterion away clears the language filter too.
    parameters->removeItem(*item("k", "K"));
    EXPECT_TRUE(parameters->keywords().empty());
    EXPECT_FALSE(parameters->langFilterType());
    parameters->removeItem(*item("x", "$$F2TickerListCode"));
    EXPECT_FALSE(parameters->tickerList());
    // The code matches the extra clause, but removal must leave that clause in place, in line with
    // its pill not being removable.
    parameters->removeItem(*item("x", "Q"));
    EXPECT_EQ(parameters->extraSqrlParameters().size(), 1u);

    // A customized filter goes with its last language.
    parameters->setLangFilterType(F2ListItemArray::F2ListItemWithMatchingCode(Params::langFilterTypeItems(), "CUSTOMIZED"));
    parameters->setCustomizedLanguages({item("English", "1"), item("French", "3")});
    // With a customized filter the last pill carries the code of a language, "3" for French, in
    // place of the general language marker.
    EXPECT_EQ(pillCodes(*parameters).back(), "LANGUAGE=3");
    // French is still in the list after this, so the filter stays. Taking French away empties the
    // list, and the filter goes too.
    parameters->removeItem(*item("English", "1"));
    EXPECT_EQ(parameters->langFilterType()->code(), "CUSTOMIZED");
    parameters->removeItem(*item("French", "3"));
    EXPECT_FALSE(parameters->langFilterType());
}

TEST(SearchParametersTest, EachFilterPillRemovesItsOwnFilter) {
    using Cleared = bool (*)(const Params&);
    // Each row names a pill, the marker its item should carry, and a check that the filter behind
    // it is gone. The lambdas capture nothing, which is what lets them convert to the plain
    // function pointer type.
    const struct {
        const char* title;  // none: a marker no pill carries
        const char* marker;
        Cleared cleared;
    } cases[] = {
        {"TICKER LIST", "$$F2TickerListCode", [](const Params& p) { return !p.tickerList() && !p.sourceTickerList(); }},
        {"ACTION", "$$F2ActionCode", [](const Params& p) { return !p.action(); }},
        {"RATING", "$$F2RatingCode", [](const Params& p) { return !p.rating(); }},
        {"RELEVANCE", "$$F2RelevanceCode", [](const Params& p) { return !p.relevance(); }},
        {"MINIMUM PAGES", "$$F2MinimumPagesCode", [](const Params& p) { return !p.minimumPages(); }},
        {"ARTICLES UP TO", "$$F2DateCode", [](const Params& p) { return !p.date(); }},
        {"SOURCE FILTER", "$$F2SourceFilterCode", [](const Params& p) { return !p.sourceFilter(); }},
        {"LANGUAGE", "$$F2LangFilterTypeCode", [](const Params& p) { return !p.langFilterType() && p.customizedLanguages().empty(); }},
        {nullptr, "$$F2SortCode", [](const Params& p) { return !p.sort(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        // Removal changes the search, so every round starts from a freshly filled one.
        auto parameters = everyField();
        parameters->setDate(platform::Date{1797577445.5});
        parameters->setSourceTickerList(F2PrambleItem::itemWithName("Source", "S1"));
        // everyField leaves the filter at CUSTOMIZED, whose pill carries a language code.
        // Switching to UNFILTERED brings the marker pill back while a customized language is still
        // set, so the check can see that removing the pill clears both.
        parameters->setLangFilterType(F2ListItemArray::F2ListItemWithMatchingCode(Params::langFilterTypeItems(), "UNFILTERED"));
        std::shared_ptr<F2ListItem> removed = item("x", c.marker);
        if (c.title) {
            removed = nullptr;
            for (const auto& pill : parameters->criteriaItems())
                if (pill->title() == c.title) removed = pill->item();
            // Stops here if no pill has the title, since the lines below dereference the item.
            ASSERT_TRUE(removed);
            EXPECT_EQ(removed->code(), c.marker);
        }
        parameters->removeItem(*removed);
        EXPECT_TRUE(c.cleared(*parameters));
        // The keyword must survive each removal, so a marker clears its own filter without
        // emptying the rest of the search.
        EXPECT_EQ(codes(parameters->keywords()), std::vector<std::string>{"OILKW"});
    }
}

TEST(SearchParametersTest, ParametersFromListsAndReplies) {
    // Not a search id: the query text as one extra clause.
    const Value pageId = Value::dictionary({{"articleListType", "F2NewsNGoPageModelType"}});
    auto refine = Params::createFromArticleList(pageId, std::string("Q1"), std::string());
    ASSERT_TRUE(refine);
    EXPECT_EQ(refine->extraSqrlParameters()[0]->name(), "Refine");
    EXPECT_EQ(refine->extraSqrlParameters()[0]->code(), "Q1");
    // With empty or absent query text there is nothing to search for, and the result is null
    // instead of an empty search.
    EXPECT_FALSE(Params::createFromArticleList(pageId, std::string(), std::string("n")));
    EXPECT_FALSE(Params::createFromArticleList(pageId, std::nullopt, std::nullopt));
    // Here the id holds a query in dictionary form, which is read like any stored search. The name
    // passed alongside replaces that of the ticker list, which would otherwise be its code, "L9".
    const Value searchId = Value::dictionary({{"articleListType", "F2NewsGenericArticleListModelType"},
                                              {"requestType", 3},
                                              {"query", Value::dictionary({{"TICKERLIST:", strings({"L9"})}})}});
    EXPECT_EQ(Params::createFromArticleList(searchId, std::nullopt, std::string("Nine"))->tickerList()->name(), "Nine");

    // A list's filters: the service's "REALESTATE" finds the "Real Estate" row.
    auto list = F2NewsRefinableHeadlineList::create({}, std::string("S"), std::string("K"), false);
    list->setSourceFilter(12);
    // These numbers are the service's own and not positions in the value lists: 1 gives "Medium"
    // here, while relevanceItems() has "High" at index 1.
    list->setRelevance(1);
    list->setLangFilterType(3);
    // Code 20 has no row in langCodeItems(), so it is kept under the made-up name "Code 20". The
    // text "x" is not a number and is dropped.
    list->setCustomizedLangCodes({Value(1), Value(20), Value("x"), Value(73)});
    auto filtered = Params::createFromHeadlineList(*list);
    EXPECT_EQ(filtered->sourceFilter()->name(), "Real Estate");
    EXPECT_EQ(filtered->relevance()->name(), "Medium");
    EXPECT_EQ(filtered->langFilterType()->name(), "Customized");
    EXPECT_EQ(names(filtered->customizedLanguages()), (std::vector<std::string>{"English", "Code 20", "Albanian"}));
    // Of the two strings given to the list, the first becomes an extra clause and the second a
    // keyword.
    EXPECT_EQ(codes(filtered->extraSqrlParameters()), std::vector<std::string>{"S"});
    EXPECT_EQ(codes(filtered->keywords()), std::vector<std::string>{"K"});

    auto plain = F2NewsRefinableHeadlineList::create({}, std::nullopt, std::nullopt, false);
    // Language codes count only with a customized language filter. This list has no filter type
    // set, so they are ignored and the search stays empty.
    plain->setCustomizedLangCodes({Value(1)});
    EXPECT_TRUE(Params::createFromHeadlineList(*plain)->isEmpty());

    // Value lists are new each call.
    auto first = Params::relevanceItems();
    // Items can be changed through their pointers, so rows shared between calls would carry this
    // new name into the next list.
    first[1]->setName("changed");
    EXPECT_EQ(Params::relevanceItems()[1]->name(), "High");
    EXPECT_EQ(Params::sourceFilterItems().size(), 20u);
    EXPECT_EQ(Params::sourceFilterItems().back()->code(), "MAJOR");
    const auto languages = Params::langCodeItems();
    // The codes have gaps: index 18 holds "19" but index 19 holds "21". A row must therefore be
    // found by its code, never by its position.
    EXPECT_EQ(languages[18]->code(), "19");
    EXPECT_EQ(languages[19]->code(), "21");
    EXPECT_EQ(languages[25]->code(), "34");
    EXPECT_EQ(languages.back()->name(), "Albanian");
}

TEST(SearchParametersTest, ACopyHasEveryFieldSharesListItemsAndOwnsItsOtherObjects) {
    auto parameters = everyField();
    parameters->setDate(platform::Date{1797577445.5});
    parameters->setSourceTickerList(F2PrambleItem::itemWithName("Source", "S1"));
    parameters->setShowExtraSqrl(false);
    auto copy = parameters->copy();
    // Equal dictionaries cover the stored codes. Names are not part of that form, so the extra
    // clause's name is checked separately below.
    EXPECT_EQ(copy->dictionary(), parameters->dictionary());
    EXPECT_EQ(copy->date()->secondsSince1970, 1797577445.5);
    EXPECT_EQ(copy->sourceTickerList()->code(), "S1");
    EXPECT_FALSE(copy->showExtraSqrl());
    EXPECT_EQ(names(copy->extraSqrlParameters()), std::vector<std::string>{"clause"});
    // Set only now because an NI code reduces the dictionary form to one subject, which would have
    // made the comparison above say almost nothing. A second copy then shows that the code itself
    // is carried over.
    parameters->setNiCode("TOPIC");
    EXPECT_EQ(parameters->copy()->niCode(), "TOPIC");

    // A list copy holds the same items; single items and the ticker list are new objects.
    EXPECT_EQ(copy->keywords()[0], parameters->keywords()[0]);
    EXPECT_EQ(copy->customizedLanguages()[0], parameters->customizedLanguages()[0]);
    EXPECT_NE(copy->sourceFilter(), parameters->sourceFilter());
    EXPECT_NE(copy->tickerList(), parameters->tickerList());
    // The items are shared but the list is not: adding to the copy's keywords must leave the
    // original with one.
    copy->addItem(item("more", "MORE"), "KEYWORDS");
    copy->tickerList()->setName("changed");
    // The ticker list is copied together with its list of children, so a child added to the copy
    // must not turn up in the original.
    copy->tickerList()->addChildItem(F2PrambleItem::itemWithName("C", "C"));
    EXPECT_EQ(codes(parameters->keywords()), std::vector<std::string>{"OILKW"});
    EXPECT_EQ(parameters->tickerList()->name(), "My List");
    EXPECT_TRUE(parameters->tickerList()->childItems().empty());
}

}  // namespace
