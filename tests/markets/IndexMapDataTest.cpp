/*
 * Checks the index map's data from request to sorted tree, without drawing a screen. Tickers
 * become request bodies, payload text becomes entries, and entries become a tree of root, sectors,
 * groups and members that is totalled, searched, flattened for the pie and sorted. Payloads are
 * written by hand or taken from the demo service, and both go through the same reader. Totals are
 * kept once computed, so a tree has to be complete before the first one is asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/markets/IMAP/IMAPRequest.h"
#include "src/markets/IMAP/IMAPResponse.h"
#include "src/markets/ui/IMAP/F2IMAPNode.h"
#include "src/markets/ui/IMAP/F2TableGridIMAPRow.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/markets/IndexMapServices.h"

namespace {

using Entry = IMAPResponse::Entry;

// The response lives for this call alone, so its entries are returned as a copy. Exceptions from
// the parser pass straight through, which the check on a cut demo reply relies on.
std::vector<Entry> read(const std::string& payload) {
    auto response = IMAPResponse::create(IMAPRequest::create("SPX"));
    response->initWithPayload(payload.data(), payload.size(), "");
    return response->getEntries();
}

// A '|' separates fields in the body, so a ticker holding one would add a field of its own.
// Control characters are refused too, except the tab, which counts as a space. A bare NDX gets the
// Index suffix.
TEST(IndexMapRequest, BodiesAndTickers) {
    const struct {
        const char* parseKey;
        const char* body;  // empty: not sent
    } cases[] = {
        {"SPX Index", "SECURITY|SPX Index"},
        {"SPX:IND", "SECURITY|SPX Index"},
        {"SPX\tIndex", "SECURITY|SPX Index"},
        {"NDX", "SECURITY|NDX Index"},
        {"SP|X Index", ""},
        {"SPX\x01 Index", ""},
        {"A\nB Index", ""},
    };
    for (const auto& c : cases) {
        auto security = Security::create(c.parseKey);
        auto request = IMAPRequest::createRequest(security.get());
        if (!*c.body) {
            EXPECT_FALSE(request) << c.parseKey;
            // Building the request straight from the ticker goes around the check in
            // createRequest, so getServerRequest has to refuse the same keys by itself.
            EXPECT_FALSE(IMAPRequest::create(IMAPRequest::tickerFromParseKey(c.parseKey))->getServerRequest("TrSv"))
                << c.parseKey;
            continue;
        }
        ASSERT_TRUE(request) << c.parseKey;
        EXPECT_EQ(request->body(), c.body);
        EXPECT_TRUE(request->getServerRequest("TrSv"));
        // Seconds. The screen test on stored replies moves the clock by 6 to get just past this.
        EXPECT_EQ(request->cacheRefreshTime(), 5);
        EXPECT_TRUE(request->isCachable());
    }
    EXPECT_FALSE(IMAPRequest::createRequest(nullptr));
}

TEST(IndexMapReply, RecordsAsTheyAreRead) {
    const std::vector<Entry> two = {{"A US Equity", "Alpha", "Energy", "Oil", 10.5f, -0.5f},
                                    {"B US Equity", "Beta", "Energy", "Oil", 20, 1}};
    // Traced by hand: in the first case B sends no DS199 or DS202 and keeps Energy and Oil from A.
    // In the second, PR005 is swallowed as the value of DS999 and not taken for a code. With
    // SECURITY twice, the second one is the member's name, and the stray "A US Equity" after it is
    // skipped.
    const struct {
        const char* name;
        std::string payload;
        std::vector<Entry> entries;
    } cases[] = {
        {"carry-over",
         "0|SECURITY|A US Equity|F|DS192|Alpha|F|DS199|Energy|F|DS202|Oil|F|PR005|10.5|F|PR051|-0.5|"
         "SECURITY|B US Equity|F|DS192|Beta|F|PR005| 20abc|F|PR051|1|",
         two},
        {"unknown code takes one value",
         "0|SECURITY|A US Equity|F|DS192|Alpha|F|DS999|PR005|F|DS199|Energy|F|DS202|Oil|F|PR005|10.5|F|PR051|-0.5|"
         "SECURITY|B US Equity|F|DS192|Beta|F|PR005|20|F|PR051|1",
         two},
        // Read as a whole field item, "F|DS192|SECURITY" would swallow the member's own SECURITY.
        {"fields before SECURITY are skipped token by token",
         "0|F|DS192|SECURITY|A US Equity|F|DS192|Alpha|F|DS199|Energy|F|DS202|Oil|F|PR005|10.5|F|PR051|-0.5|",
         {two[0]}},
        {"SECURITY twice",
         "0|SECURITY|SECURITY|A US Equity|F|DS192|Alpha|",
         {{"SECURITY", "Alpha", "", "", 0, 0}}},
        {"not a number is 0", "0|SECURITY|A|F|PR005|abc|F|PR051|nan|", {{"A", "", "", "", 0, 0}}},
        {"no members", "0|", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.payload), c.entries) << c.name;

    // Cut replies and error replies fail whole.
    for (const std::string payload : {"0|SECURITY", "0|SECURITY|A|F", "0|SECURITY|A|F|DS192", "", "x|",
                                      "1|Unknown security|", "-5|Market data locked|"}) {
        // A new response for each payload, so an empty list shows that a member already begun, as
        // A in "0|SECURITY|A|F", is dropped when the text breaks off. A status other than 0 fails
        // whether it is positive or negative.
        auto response = IMAPResponse::create(IMAPRequest::create("SPX"));
        EXPECT_THROW(response->initWithPayload(payload.data(), payload.size(), ""), KXException) << payload;
        EXPECT_TRUE(response->getEntries().empty()) << payload;
    }
    auto response = IMAPResponse::create(IMAPRequest::create("SPX"));
    try {
        response->initWithPayload("-5|Market data locked|", 22, "");
        FAIL();
    } catch (const BackendErrorException& e) {
        EXPECT_EQ(e.errorCode(), -5);
    }
}

TEST(IndexMapReply, TheDemoIndexReadsWhole) {
    auto gateway = testgateway::TestGateway::create({});
    auto demo = testgateway::IndexMapServices::install(*gateway);
    const auto first = read(*demo->answer("SECURITY|ABC Index"));
    ASSERT_EQ(first.size(), 120u);
    std::map<std::string, std::set<std::string>> groups;
    std::map<std::string, std::set<std::string>> sectorsOfGroup;
    for (const auto& entry : first) {
        EXPECT_FALSE(entry.name.empty());
        groups[entry.sector].insert(entry.group);
        sectorsOfGroup[entry.group].insert(entry.sector);
        // last - change is the previous close, so this is the relative move: a last of 103 with a
        // change of 3 gives 3 / 100 = 0.03.
        EXPECT_NEAR(entry.change / (entry.lastPrice - entry.change), 0, 0.041) << entry.security;
    }
    ASSERT_EQ(groups.size(), 6u);
    for (const auto& [sector, names] : groups) EXPECT_TRUE(names.size() == 2 || names.size() == 3) << sector;
    // Services lies under two sectors, so a group's name alone does not identify it; the tree's
    // ids carry the sector for this.
    EXPECT_EQ(sectorsOfGroup["Services"].size(), 2u);
    // The walk moves at each request.
    EXPECT_NE(read(*demo->answer("SECURITY|ABC Index")), first);

    EXPECT_EQ(demo->answer("SECURITY|EMPTY Index"), "0|");
    EXPECT_EQ(demo->answer("SECURITY|XYZ Index"), "1|Unknown security|");
    EXPECT_EQ(demo->answer("SECURITY|ABC"), "7|Malformed request|");
    demo->script(testgateway::IndexMapServices::Script::Locked);
    EXPECT_EQ(demo->answer("SECURITY|ABC Index"), "-5|Market data locked|");
    demo->script(testgateway::IndexMapServices::Script::CutAfterField);
    const auto cut = *demo->answer("SECURITY|ABC Index");
    EXPECT_TRUE(cut.ends_with("|F")) << cut;
    EXPECT_THROW(read(cut), KXException);
    demo->script(testgateway::IndexMapServices::Script::Silence);
    EXPECT_FALSE(demo->answer("SECURITY|ABC Index"));
    // Malformed, locked and silent requests count as well: two good replies for ABC, three fixed
    // answers, then one for each of the three scripts.
    EXPECT_EQ(demo->requests().size(), 8u);
    EXPECT_EQ(demo->requests().front(), "SECURITY|ABC Index");
}

// The tree of a small reply: two sectors, the group "X" in both.
std::shared_ptr<F2IMAPNode> smallTree() {
    // Fields are security, name, sector, group, last and change. D follows C in the list yet joins
    // A under S1 and X, so members of a group need not be adjacent.
    return F2IMAPNode::treeFromEntries("SPX", {
                                                  {"A US Equity", "Alpha", "S1", "X", 11, 1},
                                                  {"B US Equity", "Beta", "S2", "X", 2.5f, 1.5f},
                                                  {"C US Equity", "Gamma", "S1", "Y", 5, 5},
                                                  {"D US Equity", "Delta", "S1", "X", 9, -1},
                                              });
}

std::vector<std::string> ids(const std::vector<std::shared_ptr<F2IMAPNode>>& nodes) {
    std::vector<std::string> out;
    for (const auto& node : nodes) out.push_back(node->nodeId());
    return out;
}

TEST(IndexMapTree, IdsOrderTotalsAndSearch) {
    auto root = smallTree();
    EXPECT_EQ(ids(root->childNodes()), (std::vector<std::string>{"sector:S1", "sector:S2"}));
    auto s1 = root->childNodes()[0];
    EXPECT_EQ(ids(s1->childNodes()), (std::vector<std::string>{"sector:S1:group:X", "sector:S1:group:Y"}));
    EXPECT_EQ(ids(s1->childNodes()[0]->childNodes()), (std::vector<std::string>{"A US Equity", "D US Equity"}));
    EXPECT_EQ(root->findNodeWithId("sector:S2:group:X")->parentNode()->nodeId(), "sector:S2");
    EXPECT_EQ(root->findNodeWithId("SPX"), root);
    EXPECT_FALSE(root->findNodeWithId("nowhere"));
    // Counted from the root at 0: sector 1, group 2, member 3.
    EXPECT_EQ(root->findNodeWithId("C US Equity")->depth(), 3u);

    // Closes: A 10, B 1, C 0, D 10.
    EXPECT_DOUBLE_EQ(*root->childCloseTotal(), 21);
    EXPECT_DOUBLE_EQ(*s1->childLastTotal(), 25);
    // S1's members changed by 1, 5 and -1 and closed at 10, 0 and 10, so 5 / 20 gives 25 %. C adds
    // to the change though its close adds nothing.
    EXPECT_DOUBLE_EQ(s1->childChangePc(), 5.0 / 20 * 100);
    EXPECT_FALSE(std::isfinite(root->findNodeWithId("C US Equity")->childChangePc()));
    EXPECT_EQ(root->description(), "   SPX\n      S1\n         X\n            Alpha\n            Delta\n         Y\n"
                                   "            Gamma\n      S2\n         X\n            Beta\n");

    // Totals are kept from the first ask: a node appended later does not change them.
    s1->appendChildNode(F2IMAPNode::nodeWithId("E", "E", 100.0, 100.0, 0.0));
    // E closes at 100 and would make this 120 if the total were added up again.
    EXPECT_DOUBLE_EQ(*s1->childCloseTotal(), 20);

    auto row = F2TableGridIMAPRow::rowWithNode(s1);
    EXPECT_EQ(row->title(), "S1");
    EXPECT_EQ(row->node(), s1);
}

TEST(IndexMapTree, EmptyReplyAndPieRows) {
    auto empty = F2IMAPNode::treeFromEntries("SPX", {});
    EXPECT_TRUE(std::isnan(empty->childChangePc()));
    const auto only = empty->pieModel();
    ASSERT_EQ(only.size(), 1u);
    // Columns 0 to 2 are the id, the parent's id (empty at the root) and the title; 4 and 5 are
    // size and colour.
    EXPECT_EQ(only[0], platform::Value::array({"SPX", "", "SPX", std::int64_t{1}, std::int64_t{0}, std::int64_t{0}}));

    auto root = smallTree();
    const auto rows = root->pieModel();
    // Pre-order: root, S1, S1:X, A, D, S1:Y, C, S2, S2:X, B.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[1].asArray()[0].stringValue(), "sector:S1");
    EXPECT_EQ(rows[1].asArray()[1].stringValue(), "SPX");
    EXPECT_EQ(rows[3].asArray()[3].intValue(), 4);
    EXPECT_DOUBLE_EQ(rows[3].asArray()[4].doubleValue(), 10);   // A: close 10
    EXPECT_DOUBLE_EQ(rows[3].asArray()[5].doubleValue(), 10);   // +10 %
    // C: previous close 0 gives size 0 and colour 0; B: 1.00 → 2.50 is beyond 100 % and shows 0.
    EXPECT_EQ(rows[6].asArray()[4], platform::Value(std::int64_t{0}));
    EXPECT_EQ(rows[6].asArray()[5], platform::Value(std::int64_t{0}));
    EXPECT_DOUBLE_EQ(rows[9].asArray()[4].doubleValue(), 1);
    EXPECT_DOUBLE_EQ(rows[9].asArray()[5].doubleValue(), 0);

    // A total out of range weighs nothing rather than make the chart data unsendable.
    auto huge = F2IMAPNode::treeFromEntries("SPX", {{"H", "Huge", "S", "G", HUGE_VALF, 0}});
    // The infinite price reaches the group, the sector and the root through their totals, so all
    // rows are checked and not just the member's.
    for (const auto& pieRow : huge->pieModel()) {
        EXPECT_TRUE(std::isfinite(pieRow.asArray()[4].doubleValue()));
        EXPECT_TRUE(std::isfinite(pieRow.asArray()[5].doubleValue()));
    }
}

// A NaN compares false with everything, so a plain "less than" on it breaks the ordering a
// standard sort requires. By percentage, Z therefore comes after the numbers in both directions.
TEST(IndexMapTree, SortingIsAnOrderEvenWithValuesThatAreNoNumbers) {
    // Changes: P -3.7 %, Q 2.9 %, R -0.4 %, Z (0 over a close of 0) not a number, S 2.9 % again.
    auto tree = [] {
        // Built anew for each case, because sorting works in place and the tie between Q and S
        // should not inherit an earlier order.
        auto root = F2IMAPNode::nodeWithId("I", "I");
        for (const auto& [id, close, change] : std::vector<std::tuple<const char*, double, double>>{
                 {"P", 100, -3.7}, {"Z", 0, 0}, {"Q", 100, 2.9}, {"R", 100, -0.4}, {"S", 100, 2.9}})
            root->appendChildNode(F2IMAPNode::nodeWithId(id, id, close, close + change, change));
        return root;
    };
    // The options are column, option and type. Column 0 sorts by name, 1 by last value (Q 102.9
    // down to Z 0) and 2 by percentage. Type 0 rises, 1 falls and 3 falls by size without the
    // sign, so P's 3.7 leads. With GridSortOptionNone names decide, and the unknown column 7
    // leaves the order of insertion.
    const struct {
        GridSortOptions options;
        std::vector<std::string> order;
    } cases[] = {
        {{1, GridSortOptionNone, 1}, {"P", "Q", "R", "S", "Z"}},
        {{0, GridSortOptionAllRows, 0}, {"P", "Q", "R", "S", "Z"}},
        {{0, GridSortOptionAllRows, 1}, {"Z", "S", "R", "Q", "P"}},
        {{2, GridSortOptionAllRows, 3}, {"P", "Q", "S", "R", "Z"}},
        {{2, GridSortOptionAllRows, 0}, {"P", "R", "Q", "S", "Z"}},
        {{2, GridSortOptionAllRows, 1}, {"Q", "S", "R", "P", "Z"}},
        {{1, GridSortOptionAllRows, 1}, {"Q", "S", "R", "P", "Z"}},
        {{7, GridSortOptionAllRows, 0}, {"P", "Z", "Q", "R", "S"}},
    };
    for (const auto& c : cases) {
        auto root = tree();
        root->sortChildrenUsingOptions(c.options);
        EXPECT_EQ(ids(root->childNodes()), c.order)
            << c.options.sortColumn << "/" << c.options.sortOption << "/" << c.options.sortType;
    }
}

}  // namespace
