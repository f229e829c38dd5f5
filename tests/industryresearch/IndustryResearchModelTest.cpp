// The industry-research model: regions, industries and sectors, the layout tree's support and
// module rules, view look-ups, grid counts and cells, and the archives.
#include <gtest/gtest.h>

#include <json/value.h>

#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "src/foundation/kxlib/F2Utils.h"
#include "src/industryresearch/API/Requests/F2QJDashboardHierarchyRequest.h"
#include "src/industryresearch/API/Requests/F2QJLayoutRequest.h"
#include "src/industryresearch/Model/F2QJGrowth.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJLayoutElement.h"
#include "src/industryresearch/Model/F2QJOverview.h"
#include "src/industryresearch/Model/F2QJPeriod.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Model/F2QJSector.h"
#include "src/industryresearch/Model/F2QJSqrl.h"
#include "src/industryresearch/Model/F2QJView.h"
#include "src/industryresearch/Model/F2QJViewData.h"

namespace {

// The parse result is dereferenced unchecked, so the text passed in has to be valid JSON.
Json::Value json(const std::string& text) { return *platform::JsonSerialization::tryParseJsonCpp(text); }

// Names are run together without a separator, so one-letter names turn the order of a list into a
// readable string such as "ABCDEF". An industry without a name adds "?".
std::string names(const F2QJSector::Industries& list) {
    std::string out;
    for (const auto& industry : list) out += industry->name().value_or("?");
    return out;
}

}  // namespace

TEST(IndustryResearchModelTest, RegionLookups) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::string> longCode;  // none: no region
    };
    // A region is found by its one-letter mnemonic or its full long code, in either case of
    // letters. Part of a code ("GL") or a longer word ("GLOBAL") finds nothing, and neither does
    // empty or absent text.
    const Case cases[] = {{"g", "GLOB"}, {"Eu", "EU"}, {"GLOBAL", {}}, {"GL", {}}, {"", {}},
                          {"X", {}},     {"n", "NOAM"}, {"laam", "LAAM"}, {std::nullopt, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        const auto region = F2QJRegion::initWithRegionString(c.text);
        // Compares presence with presence first, so the rows that expect no region end here and
        // the long code is read from a region that exists.
        ASSERT_EQ(region != nullptr, c.longCode.has_value());
        if (region) {
            EXPECT_EQ(region->asString(), c.longCode);
        }
    }
    // Region numbers end at 6, which the mnemonic test below still uses. A number outside the
    // range gives null instead of a default region.
    EXPECT_FALSE(F2QJRegion::initWithRegion(7));
    EXPECT_FALSE(F2QJRegion::initWithRegion(-1));
    const auto mea = F2QJRegion::initWithRegion(3);
    EXPECT_EQ(mea->asString(), "MEA");
    EXPECT_EQ(mea->name(), "Middle East & Africa");
    EXPECT_EQ(mea->regionMnemonic(), "M");
    // The same number keeps a replaced string; another restores the table's long code.
    mea->setRegionString("CUSTOM");
    mea->setRegion(3);
    EXPECT_EQ(mea->regionString(), "CUSTOM");
    mea->setRegion(4);
    EXPECT_EQ(mea->regionString(), "NOAM");
}

TEST(IndustryResearchModelTest, IndustryMnemonicsAndSectorFlattening) {
    // The mnemonic is the code without its "KQ" prefix. When nothing follows the prefix, or the
    // code is shorter than it, the mnemonic is absent, not empty.
    EXPECT_FALSE(F2QJIndustry::initWithIndustryCode("KQ", "x")->mnemonic());
    EXPECT_FALSE(F2QJIndustry::initWithIndustryCode("K", "x")->mnemonic());
    const auto autos = F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos");
    EXPECT_EQ(autos->mnemonic(), "AUTO");
    // The region's own letter is appended to the industry mnemonic: AUTO with region 6 gives
    // AUTOL. This is the glued form that the link parser splits again.
    EXPECT_EQ(autos->mnemonicForRegion(*F2QJRegion::initWithRegion(6)), "AUTOL");
    EXPECT_EQ(autos->mnemonicForRegion(*F2QJRegion::initWithRegion(2)), "AUTOE");

    const auto industry = [](const char* name) { return F2QJIndustry::initWithIndustryCode(std::string("KQ") + name, name); };
    auto top = F2QJSector::initWithSectorName("top");
    top->addIndustry(industry("A"));
    top->addIndustry(industry("B"));
    auto s1 = F2QJSector::initWithSectorName("s1");
    s1->addIndustry(industry("C"));
    s1->addIndustry(industry("D"));
    auto s11 = F2QJSector::initWithSectorName("s11");
    s11->addIndustry(industry("E"));
    s1->addSubSector(s11);
    auto s2 = F2QJSector::initWithSectorName("s2");
    s2->addIndustry(industry("F"));
    top->addSubSector(s1);
    top->addSubSector(s2);
    // Flattening goes depth first, with a sector's own industries ahead of those of its
    // sub-sectors: A and B from the top, C and D from s1, E from s11 inside it, then F from s2.
    // The total counts every level, not just the top's two.
    EXPECT_EQ(names(top->flattenIndustries()), "ABCDEF");
    EXPECT_EQ(top->totalIndustries(), 6u);
}

TEST(IndustryResearchModelTest, ArchivesKeepFieldsAndHonourTheVersion) {
    auto autos = F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos");
    autos->addRegion(F2QJRegion::initWithRegion(0));
    autos->addRegion(F2QJRegion::initWithRegion(4));
    const auto text = F2Utils::encodedStringFromObject(*autos);
    F2QJIndustry back;
    ASSERT_TRUE(F2Utils::objectFromEncodedString(text, back));
    EXPECT_EQ(back.code(), "KQAUTO");
    EXPECT_EQ(back.name(), "Autos");
    // The region list is optional, so its presence and size are asserted before the second entry
    // is read.
    ASSERT_TRUE(back.regions());
    ASSERT_EQ(back.regions()->size(), 2u);
    EXPECT_EQ((*back.regions())[1]->region(), 4);
    EXPECT_EQ((*back.regions())[1]->asString(), "NOAM");

    // Another version: nothing is read (absent, not empty).
    auto value = autos->archivedValue();
    // The read still returns true for a version it does not know, so success has to be told apart
    // from content by looking at the fields.
    value.asDictionary()[F2QJIndustry::kVersionKey] = 2;
    F2QJIndustry other;
    ASSERT_TRUE(other.initWithArchivedValue(value));
    EXPECT_FALSE(other.code());
    EXPECT_FALSE(other.regions());

    // A region archived with number 0 and its own string keeps that string.
    auto region = F2QJRegion::create();
    // Giving a region a different number replaces its string with the table's code, as the look-up
    // test shows. Decoding must not lose a custom string that way.
    region->setRegionString("ZZ");
    F2QJRegion decoded;
    ASSERT_TRUE(decoded.initWithArchivedValue(region->archivedValue()));
    EXPECT_EQ(decoded.regionString(), "ZZ");
}

TEST(IndustryResearchModelTest, ElementSupportAndModuleLookup) {
    // Builds an element whose tail equals its id. The flag decides whether it carries a query of
    // its own, which is what makes the leaves below count as supported or not.
    const auto leaf = [](const char* id, bool withSqrl) {
        auto element = F2QJLayoutElement::initWithElementId(std::string(id));
        element->setTail(std::string(id));
        if (withSqrl) element->setSqrl(F2QJSqrl::initWithSqrl("q", "t"));
        return element;
    };
    auto events = F2QJLayoutElement::initWithElementId(std::string("EV"));
    events->setElementType(std::string("EVTS"));
    events->addSubElement(leaf("a", true));
    // For this element type a supported child is not enough: the element becomes supported once it
    // has its own query.
    EXPECT_FALSE(events->isSupported());
    events->setSqrl(F2QJSqrl::initWithSqrl("q", "t"));
    EXPECT_TRUE(events->isSupported());

    auto chapter = F2QJLayoutElement::initWithElementId(std::string("CH"));
    // An empty chapter id is still a present one, so the element counts as having its own data.
    chapter->setChapterId(std::string());
    EXPECT_TRUE(chapter->hasOwnData());
    // Own data alone does not make the chapter supported. It needs a sub-element, and a single
    // unsupported one among them, here "c" without a query, turns the answer back to false.
    EXPECT_FALSE(chapter->isSupported());
    chapter->addSubElement(leaf("b", true));
    EXPECT_TRUE(chapter->isSupported());
    chapter->addSubElement(leaf("c", false));
    EXPECT_FALSE(chapter->isSupported());

    auto root = F2QJLayoutElement::initWithElementId(std::string("ROOT"));
    auto module = leaf("x", true);
    module->setTail(std::string("rtn"));
    root->addSubElement(leaf("y", true));
    root->addSubElement(module);
    // The stored tail "rtn" is found under "RTN", but asking for "rtn" finds nothing, so callers
    // have to pass the name in upper case. The root has no tail and is still found as "ROOT".
    EXPECT_EQ(F2QJLayoutElement::elementForModuleName("RTN", root), module);
    EXPECT_FALSE(F2QJLayoutElement::elementForModuleName("rtn", root));
    EXPECT_EQ(F2QJLayoutElement::elementForModuleName("ROOT", root), root);
    // An element without a tail equals nothing, itself included.
    EXPECT_FALSE(root->isEqual(*root));
    EXPECT_FALSE(module->isEqual(*module));  // no title
    // Tail and title must both be present before an element equals even itself.
    module->setTitle(std::string("Returns"));
    EXPECT_TRUE(module->isEqual(*module));
}

TEST(IndustryResearchModelTest, ViewLookupsFallBackThroughPeerGroups) {
    auto view = F2QJView::create();
    // Each entry gets a growth object of its own with YOY added first, and its period uses the
    // type as the title too. The checks below rely on both.
    const auto entry = [&](const char* id, const char* type, const std::optional<std::string>& peer) {
        auto growth = F2QJGrowth::create();
        growth->addPossibleValue("YOY", "Year");
        growth->addPossibleValue("ABS", "Abs");
        view->addViewId(id, growth, F2QJPeriod::initWithPeriodType(type, type), peer, "STD", "USD", true);
    };
    // The order of these entries matters: V1 comes before V2 for period A, which makes it the
    // answer when no peer group matches.
    entry("V1", "A", std::string("P1"));
    entry("V2", "A", std::string("P2"));
    entry("V3", "Q", std::nullopt);
    const auto a = F2QJPeriod::initWithPeriodType("A", "Annual");
    // Without a peer group, or with an unknown one such as P3, the first entry of the period is
    // used. A known group picks its own entry, P2 giving V2. V3 was added without a group and is
    // found for Q whatever group is asked for.
    EXPECT_EQ(view->viewIdForPeriod(*a, std::nullopt), "V1");
    EXPECT_EQ(view->viewIdForPeriod(*a, std::string("P3")), "V1");
    EXPECT_EQ(view->viewIdForPeriod(*a, std::string("P2")), "V2");
    EXPECT_EQ(view->viewIdForPeriod(*F2QJPeriod::initWithPeriodType("Q", ""), std::string("P9")), "V3");
    EXPECT_TRUE(view->growthForPeriod(*a, std::string("P1")));
    // Growth does not share the fallback of the view id: the unknown group P3 gives none, though
    // viewIdForPeriod answers V1 for it.
    EXPECT_FALSE(view->growthForPeriod(*a, std::string("P3")));
    EXPECT_EQ(view->growthForPeriod(*a, std::string("P1"))->growthId(), "YOY");
    ASSERT_TRUE(view->defaultPeriods());
    EXPECT_EQ(view->defaultPeriods()->front()->periodType(), "A");
    // The title "A" comes from the stored entry, not from the period titled "Annual" used for the
    // look-ups above.
    EXPECT_EQ(view->periodForPeriodType("A", std::string("P2"))->periodTitle(), "A");
    EXPECT_TRUE(view->hasViewId("V3"));
    EXPECT_FALSE(view->hasViewId("V4"));
    EXPECT_FALSE(view->isRealTime());
    view->setViewType(std::string("rv"));
    // The type is compared with its case, so "rv" is not real time.
    EXPECT_FALSE(view->isRealTime());
    view->setViewType(std::string("RV"));
    EXPECT_TRUE(view->isRealTime());

    auto overview = F2QJOverview::initWithTitle("o");
    overview->setView(F2QJView::create(), "Valuation");
    auto second = F2QJView::create();
    // Storing a second view under the same title replaces the first, so the map keeps one entry
    // and it holds the later view.
    overview->setView(second, "Valuation");
    ASSERT_EQ(overview->gridViews().size(), 1u);
    EXPECT_EQ(overview->gridViews().at("Valuation"), second);
}

TEST(IndustryResearchModelTest, GridCountsCellsAndTheIndentClamp) {
    const auto data = F2QJViewData::initWithJsonValue(json(R"({"viewData":{"rows":[
        {"cells":[{"text":"H","properties":[{"key":"type","valueText":"heading"}]},{"properties":[{"key":"type","valueText":"heading"}]}]},
        {"cells":[{"properties":[{"key":"type","valueText":"heading"}]},{"text":"v","number":2.5}]},
        {"cells":[]}]}})"));
    // The second row counts as a header although just its first cell is a heading. The column
    // count is 0 although two rows have two cells, so it follows neither the first row nor the
    // widest.
    EXPECT_EQ(data->headerRows(), 2);
    EXPECT_EQ(data->dataRows(), 1);
    EXPECT_EQ(data->columns(), 0);
    // Row numbers start at 0 and include the header rows, so (1, 1) is the second cell of the
    // second row.
    EXPECT_EQ(F2QJViewData::numberValueForCell(data->cellAtRow(1, 1)), 2.5);
    // A position outside the grid gives a null cell, and the readers accept it as empty text of
    // the general type.
    EXPECT_TRUE(data->cellAtRow(9, 9).isNull());
    EXPECT_EQ(F2QJViewData::stringValueForCell(data->cellAtRow(9, 9)), "");
    EXPECT_EQ(F2QJViewData::typeValueForCell(data->cellAtRow(9, 9)), F2QJViewData::kCellTypeGeneral);

    struct Case {
        const char* cell;
        std::string text;
        F2QJViewData::CellType type;
    };
    // An indent is cut to a whole number and gives four spaces a step: 2.7 becomes 2, hence 8
    // spaces. A negative or missing value adds none, and a huge one stops at 64 spaces. Type names
    // must match exactly, so "Heading" and "summary_val" are general, and a property without a key
    // is passed over.
    const Case cases[] = {
        {R"({"text":"Autos","properties":[{"key":"indent","valueNumber":2.7}]})", "        Autos", F2QJViewData::kCellTypeGeneral},
        {R"({"text":"Autos","properties":[{"key":"indent","valueNumber":-1}]})", "Autos", F2QJViewData::kCellTypeGeneral},
        {R"({"text":"A","properties":[{"key":"indent","valueNumber":1e9}]})", std::string(64, ' ') + "A", F2QJViewData::kCellTypeGeneral},
        {R"({"text":"A","properties":[{"key":"indent"}]})", "A", F2QJViewData::kCellTypeGeneral},
        {R"({"text":"up","properties":[{"valueText":"heading"},{"key":"type","valueText":"chg_up"}]})", "up", F2QJViewData::kCellTypeChange},
        {R"({"properties":[{"key":"type","valueText":"chg_down"}]})", "", F2QJViewData::kCellTypeChange},
        {R"({"properties":[{"key":"type","valueText":"heading"}]})", "", F2QJViewData::kCellTypeHeading},
        {R"({"properties":[{"key":"type","valueText":"security"}]})", "", F2QJViewData::kCellTypeFirstColumn},
        {R"({"properties":[{"key":"type","valueText":"summary"}]})", "", F2QJViewData::kCellTypeFirstColumn},
        {R"({"properties":[{"key":"type","valueText":"summary_val"}]})", "", F2QJViewData::kCellTypeGeneral},
        {R"({"properties":[{"key":"type"}]})", "", F2QJViewData::kCellTypeGeneral},
        {R"({"properties":[{"key":"type","valueText":"Heading"}]})", "", F2QJViewData::kCellTypeGeneral},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const auto cell = json(c.cell);
        EXPECT_EQ(F2QJViewData::stringValueForCell(cell), c.text);
        EXPECT_EQ(F2QJViewData::typeValueForCell(cell), c.type);
        // The one-pass read the grid uses gives the same.
        const auto values = F2QJViewData::valuesOfCell(cell);
        EXPECT_EQ(values.text, c.text);
        EXPECT_EQ(values.type, c.type);
        // No cell in the table has a number, so this compares what both readers give for a missing
        // one.
        EXPECT_EQ(values.number, F2QJViewData::numberValueForCell(cell));
    }
}

// Replies nest sectors and elements as deep as they like; the readers keep 32 levels and drop the
// rest, so a hostile reply cannot exhaust the stack.
TEST(IndustryResearchModelTest, NestingIsBoundedWhereRead) {
    // Wraps the leaf in the given number of objects, each holding the next in the array named by
    // the member argument. Every level carries the fields of sectors and of layout elements alike,
    // so one builder serves both readers.
    const auto nested = [](int depth, const char* member, const std::string& leaf) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += std::string(R"({"name":"S","id":"E","type":"G","tail":"t","industries":[{"name":"I","kqCode":"KQAB","regions":["G"]}],)") +
                    R"("data":{"sqrl":{"sqrl":"q"}},")" + member + R"(":[)";
            close += "]}";
        }
        return json(open + leaf + close);
    };
    // Follows the first child down until a sector has none, counting the root as level 1.
    const auto depthOfSectors = [](const std::shared_ptr<F2QJSector>& root) {
        int depth = 0;
        for (auto s = root; s; s = s->subSectors().empty() ? nullptr : s->subSectors().front()) ++depth;
        return depth;
    };
    const auto sector = F2QJDashboardHierarchyRequest::processSector(nested(40, "sectors", "{}"));
    // The text nests 40 levels, more than the reader keeps, so the depth found is the limit
    // itself. If the limit grows past that, the 40 here and below has to grow with it, or the test
    // measures the text instead of the cut.
    EXPECT_EQ(depthOfSectors(sector), F2QJDashboardHierarchyRequest::kMaxDepth);

    const auto element = F2QJLayoutRequest::processElement(nested(40, "elements", "{}"));
    ASSERT_TRUE(element);
    int depth = 0;
    for (auto e = element; e; e = e->subElements().empty() ? nullptr : e->subElements().back()) ++depth;
    EXPECT_EQ(depth, F2QJLayoutRequest::kMaxDepth);
}
