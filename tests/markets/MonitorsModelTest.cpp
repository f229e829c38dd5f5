/*
 * Checks how view links and keys become list ids, how securities are added to a list, what the
 * widget factories store, and how a list of views is read from service replies. The tests up to
 * the widget factories call the code directly and compare results with literals. The fixture at
 * the end logs in to a demo gateway, queues a parameters reply and a view reply, and sends the
 * request. Its tests must wait for the delegate's count to rise before they read the model,
 * because the answer comes later than the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/markets/Monitors/F2MonitorsAddSecurityModel.h"
#include "src/markets/Monitors/F2ViewLibListModel.h"
#include "src/markets/Monitors/HeadingCellInfo.h"
#include "src/markets/ui/Monitors/F2MonitorsViewController.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2MarketWidget.h"
#include "src/markets/ui/Widgets/F2MonitorWidget.h"
#include "src/markets/ui/Widgets/F2IMOVWidget.h"
#include "src/markets/ui/Widgets/F2MarketDataWidget.h"
#include "src/markets/ui/IBCM/F2IBCMSummaryWidget.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "testing/gateway/ViewServices.h"
#include "testing/gateway/ViewServicesWriter.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

// The key is the text between "view:" and the next semicolon, so "view:KLP 815;Desk List" gives
// "KLP 815". A link without the semicolon or with another prefix gives an empty string.
TEST(MonitorsKeysTest, ViewKeysFromLinks) {
    const std::pair<const char*, const char*> cases[] = {
        {"view:MONITOR 1001;Tech Holdings", "MONITOR 1001"},
        {"view:KLP 815;Desk List", "KLP 815"},
        {"view:;Empty", ""},
        {"view:NOSEMICOLON", ""},
        {"cmd:BRES;Research", ""},
        {"a;view:x", ""},  // the ";" before the key could start
        {"", ""},
    };
    for (const auto& [link, key] : cases) EXPECT_EQ(F2ViewLibListModel::viewKeyFromLink(link), key) << link;
}

// A list id comes from three forms of key: the text after "MONITOR TICKERLIST:" up to a semicolon
// or the end, "KLP 815" as "LP:815", and "SKLP 4711" as "SHARED MONITOR:4711:0". KLP or SKLP
// without a number, or a MONITOR that names no ticker list, has no list id and gives nullopt.
TEST(MonitorsKeysTest, ListIdsFromMonitorKeys) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"MONITOR TICKERLIST:USR:1;Global 2000", "USR:1"},
        {"MONITOR TICKERLIST:USR:1", "USR:1"},
        {"KLP 815", "LP:815"},
        {"KLP", std::nullopt},
        {"SKLP 4711", "SHARED MONITOR:4711:0"},
        {"SKLP", std::nullopt},
        {"MONITOR 1001", std::nullopt},
    };
    for (const auto& [key, list] : cases) EXPECT_EQ(F2MonitorsViewController::listIdForViewKey(key), list) << key;
}

TEST(MonitorsKeysTest, AddedSecuritiesMessages) {
    // One or two names are written out, joined by a comma, while eleven are replaced by their
    // count. The number at which the wording changes lies somewhere between two and eleven and is
    // not pinned here.
    std::vector<std::string> eleven(11, "X US Equity");
    const struct {
        std::vector<std::string> securities;
        const char* title;
        const char* message;
    } cases[] = {
        {{"ABC US Equity"}, "Security Added", "ABC US Equity added successfully."},
        {{"ABC US Equity", "DEF US Equity"}, "Securities Added", "ABC US Equity, DEF US Equity added successfully."},
        {eleven, "Securities Added", "11 securities added successfully."},
    };
    for (const auto& c : cases) {
        const auto [title, message] = F2MonitorsViewController::addedSecuritiesMessage(c.securities);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(message, c.message);
    }
}

TEST(MonitorsKeysTest, HeadingAndRowRecordsStartEmpty) {
    HeadingCellInfo heading;
    EXPECT_EQ(heading.spanColumns(), 1);
    EXPECT_TRUE(heading.title().empty());
    auto row = Row::createRow();
    // The weak pointer watches the row without keeping it alive, so it shows who owns it: after
    // row.reset() the RowInfo alone does, and the row must die with it at the end of the inner
    // block.
    std::weak_ptr<Row> watch = row;
    {
        RowInfo info(row);
        row.reset();
        EXPECT_EQ(info.kind, 0);
        EXPECT_EQ(info.index, -1);
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

// Keeps the callbacks as text in order of arrival. A failure is stored as its bare message, and
// the sources as a count, so one source reads "sources 1".
class AddSecurityDelegate : public F2MonitorsAddSecurityModelDelegate {
public:
    std::vector<std::string> events;
    void didGetSourcesFilter(const std::vector<std::string>& sources) override { events.push_back("sources " + std::to_string(sources.size())); }
    void requestedAddSecurities(const std::vector<std::string>&) override { events.push_back("requested"); }
    void didAddSecurities(const std::vector<std::string>&) override { events.push_back("added"); }
    void didFailToAddSecurity(const std::string& message) override { events.push_back(message); }
};

TEST(MonitorsAddSecurityModelTest, OnlyAListWhoseSourceTakesAdditions) {
    auto delegate = std::make_shared<AddSecurityDelegate>();
    // Null is passed as the first argument for all three models, so the decisions checked here
    // must not need that object. They share one delegate, whose events therefore add up across
    // them.
    auto none = F2MonitorsAddSecurityModel::create(nullptr, delegate, std::nullopt);
    EXPECT_FALSE(none->isLidValid());
    // Without a list id the refusal reaches the delegate during the call. The size of one also
    // proves that no "requested" event came before it.
    none->addSecurities({"ABC US Equity"});
    ASSERT_EQ(delegate->events.size(), 1u);
    EXPECT_EQ(delegate->events.back(), "Add securities is not supported for this monitor");

    auto desk = F2MonitorsAddSecurityModel::create(nullptr, delegate, std::string("LP:815"));
    EXPECT_FALSE(desk->isLidValid()) << "sources not known yet";
    // The list is accepted only after the sources are set: LP:815 fits the source "LP", whereas
    // the shared monitor below is refused with the same set.
    desk->setValidSources(std::vector<std::string>{"LP"});
    EXPECT_TRUE(desk->isLidValid());
    desk->getSourcesFilter();  // known: answered at once
    EXPECT_EQ(delegate->events.back(), "sources 1");
    auto shared = F2MonitorsAddSecurityModel::create(nullptr, delegate, std::string("SHARED MONITOR:4711:0"));
    shared->setValidSources(std::vector<std::string>{"LP"});
    EXPECT_FALSE(shared->isLidValid());
}

TEST(MonitorWidgetDataTest, FactoriesAsStored) {
    const auto market = F2MarketWidget::widgetDataWithViewKey("WEIF", "WEIF", 117, std::nullopt);
    EXPECT_EQ(market->app(), "Markets");
    EXPECT_EQ(market->key(), "Market Widget");
    EXPECT_EQ(market->version(), 1);
    ASSERT_TRUE(market->properties());
    EXPECT_EQ(market->properties()->size(), 5u);
    EXPECT_EQ((*market->properties())["Widget main title"].stringValue(), "MARKETS");
    EXPECT_EQ((*market->properties())["App ID"].intValue(), 117);
    EXPECT_TRUE((*market->properties())["kMarketGridWidgetParametersKey"].dictionaryPtr());
    // Absent parameters and empty parameters are stored alike, so the two widgets compare equal.
    EXPECT_TRUE(market->isEqual(F2MarketWidget::widgetDataWithViewKey("WEIF", "WEIF", 117, F2WidgetParameters{})));

    const auto tile = F2MarketDataWidget::widgetDataWithViewKey("WEI", 117, 0, std::string("World Equity Indices"), std::nullopt);
    EXPECT_EQ(tile->key(), "Market Data Widget");
    EXPECT_EQ((*tile->properties())["Title"].stringValue(), "World Equity Indices");
    EXPECT_EQ((*tile->properties())["App ID"].intValue(), 117);
    // A missing title reads back as an empty string, so a reader cannot tell it from a title that
    // was given empty.
    EXPECT_EQ((*F2MarketDataWidget::widgetDataWithViewKey("WEI", 117, 0, std::nullopt, std::nullopt)->properties())["Title"].stringValue(), "");

    // The last two arguments are rows, then sections: 5 and 2 come back as 5 rows and 2 sections.
    // As the values differ, swapping them would fail the test.
    const auto limited = F2MonitorWidget::widgetDataWithViewKey("KLP 815", "Desk List", 144, 5, 2);
    // The semicolon belongs to the stored property name, and a lookup has to spell it the same
    // way.
    EXPECT_EQ((*limited->properties())["Num Sections;"].intValue(), 2);
    EXPECT_EQ((*limited->properties())["Num Rows"].intValue(), 5);
    // Unlike the market widget, this one has no dictionary under the parameters key.
    EXPECT_FALSE((*limited->properties())["kMarketGridWidgetParametersKey"].dictionaryPtr());
    const auto movers = F2IMOVWidget::widgetDataWithViewKey("IMOV", "Movers", 117, "ABC Index", 5, 2);
    EXPECT_EQ(movers->app(), "Security");
    EXPECT_EQ((*movers->properties())["Security Ticker"].stringValue(), "ABC Index");

    const auto coverage = F2IBCMSummaryWidget::createWidgetData();
    EXPECT_EQ(coverage->key(), "IBCM Summary Widget");
    EXPECT_EQ(coverage->app(), "Monitors");
    EXPECT_EQ((*coverage->properties())["Widget main title"].stringValue(), "MONITOR");
    EXPECT_EQ((*coverage->properties())["Widget title"].stringValue(), "Coverage Dashboard");
    EXPECT_EQ((*coverage->properties())["View Key"].stringValue(), "IBCM monitor");
}

// The list model against the demo view service, with replies the service may send.
class ViewLibListModelTest : public dataservices_test::TransactionLayerScenario {
protected:
    // The base class goes first because the view services are installed on its gateway_. They are
    // in place before the login, and a failed login ends the test before its body runs.
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        views_ = testgateway::ViewServices::install(*gateway_);
        ASSERT_TRUE(login());
    }
    struct Delegate : F2ViewLibListModelDelegate {
        int ready = 0;
        void responseReady(F2ViewLibListModel&) override { ++ready; }
    };
    // A list view with `columns` columns; rows are (title, link); groups (name, first row 1-based, rows).
    static std::vector<std::uint8_t> listView(int columns, const std::vector<std::pair<std::string, std::string>>& rows,
                                              const std::vector<std::tuple<std::string, int, int>>& groups) {
        // The reply has no field names, so the order of these writes is the format and must match
        // the reader. Each count goes out before its items, taken from the container or from the
        // column argument.
        testgateway::ViewServicesWriter out("0|");
        out.utf("Monitors");
        out.int32(1);
        out.int32(0);
        out.int32(0);
        out.int32(1);
        out.utf("COLS");
        out.int32(1);
        out.boolean(false);
        out.int32(columns);
        for (int c = 0; c < columns; ++c) {
            out.boolean(false);
            out.int32(0);
            out.utf("Monitor");
            out.utf("Monitor");
        }
        out.int32(1);
        out.utf("LIST");
        out.utf("");
        out.utf("");
        out.utf("");
        out.utf("COLS");
        out.int32(1);
        out.utf("LIST");
        out.boolean(false);
        out.int32(static_cast<std::int32_t>(groups.size()));
        for (const auto& [name, first, count] : groups) {
            out.utf(name);
            out.utf("");
            // Position and count are written as given, with no check against the rows, which lets
            // a test send a group that does not fit the table.
            out.int32(first);
            out.int32(count);
        }
        out.int32(static_cast<std::int32_t>(rows.size()));
        for (const auto& [title, link] : rows) {
            if (!link.empty()) {
                // The link is sent as two strings split at its first semicolon: "view:A;One"
                // becomes "view:A" and "One". Without a semicolon the second string is empty.
                out.utf(link.substr(0, link.find(';')));
                out.utf(link.find(';') == std::string::npos ? "" : link.substr(link.find(';') + 1));
            }
            out.utf("");
            out.byte(0);
            out.boolean(false);
            out.int32(columns);
            // The title is repeated in each column, so it is found whichever one is read. With
            // zero columns the row has no cell and the title is not sent at all.
            for (int c = 0; c < columns; ++c) {
                out.utf(title);
                out.real(0);
            }
        }
        return out.take();
    }
    // Writes the same opening values as listView and ends there.
    static std::vector<std::uint8_t> parameters() {
        testgateway::ViewServicesWriter out("0|");
        out.utf("Monitors");
        out.int32(1);
        out.int32(0);
        out.int32(0);
        return out.take();
    }
    std::shared_ptr<F2ViewLibListModel> requested(std::vector<std::uint8_t> view, bool force = true) {
        auto model = F2ViewLibListModel::create(144, "Monitors", "Linux");
        model->setDelegate(delegate_);
        // Both replies are queued before the request is made, in the order in which they are to be
        // used. The model is returned while its answer may still be pending.
        views_->scriptPayload(parameters());
        views_->scriptPayload(std::move(view));
        model->requestList(force);
        return model;
    }

    std::shared_ptr<testgateway::ViewServices> views_;
    // Held by the fixture for the whole test, so the count runs on across requests: the second
    // answer is awaited as 2.
    std::shared_ptr<Delegate> delegate_ = std::make_shared<Delegate>();
};

TEST_F(ViewLibListModelTest, SectionsRowsAndKeys) {
    auto model = F2ViewLibListModel::create(144, "Monitors", "Linux");
    EXPECT_EQ(model->numberOfSections(), 0u);
    EXPECT_TRUE(model->isEmpty());
    EXPECT_FALSE(model->viewKeyForSection(0, 0));
    EXPECT_FALSE(model->indexPathForViewKey("A"));

    // Groups count rows from 1 and the model from 0. "Theirs" starts at row 3 with two rows, so
    // its row 0 is "Again" and its row 1 is "Plain".
    model = requested(listView(1, {{"One", "view:A;One"}, {"Two", "view:B;Two"}, {"Again", "view:A;Again"}, {"Plain", "cmd:X;Plain"}},
                               {{"Mine", 1, 2}, {"Theirs", 3, 2}}));
    ASSERT_TRUE(transport_test::waitFor([&] { return delegate_->ready == 1; }));
    ASSERT_EQ(model->numberOfSections(), 2u);
    EXPECT_EQ(model->titleForSection(1), "Theirs");
    EXPECT_EQ(model->titleForSection(1, 0), "Again");
    EXPECT_EQ(model->viewKeyForSection(0, 1), "B");
    // The row exists but its link is a command, which gives an empty key. A row or section out of
    // range gives nullopt, as the next two checks show.
    EXPECT_EQ(model->viewKeyForSection(1, 1), "");
    EXPECT_FALSE(model->viewKeyForSection(1, 2));
    EXPECT_FALSE(model->viewKeyForSection(2, 0));
    // Key A stands in both sections, at (0, 0) and (1, 0), and the first one is returned.
    EXPECT_EQ(model->indexPathForViewKey("A"), (F2ViewLibListModel::IndexPath{0, 0}));
    EXPECT_FALSE(model->isEmpty());

    // A request hides the list until its answer.
    model->requestList(true);
    EXPECT_EQ(model->numberOfSections(), 0u);
    // No view is queued for this second request, so the test waits for the callback but does not
    // read the list again.
    EXPECT_TRUE(transport_test::waitFor([&] { return delegate_->ready == 2; }));
}

TEST_F(ViewLibListModelTest, ContradictoryRepliesAreReadWithinTheTable) {
    // No columns, so rows without cells; a group reaching past the rows; one starting past them.
    auto model = requested(listView(0, {{"", "view:A;A"}, {"", "view:B;B"}}, {{"Long", 1, 9}, {"Past", 7, 3}}));
    ASSERT_TRUE(transport_test::waitFor([&] { return delegate_->ready == 1; }));
    ASSERT_EQ(model->numberOfSections(), 2u);
    // The group claims nine rows from the first, but the table has two, so the count is cut to 2.
    // The next group starts at row 7, past the end, and keeps its section with no rows.
    EXPECT_EQ(model->numberOfRowsInSection(0), 2u);
    EXPECT_EQ(model->numberOfRowsInSection(1), 0u);
    // The row has no cells, so its title is empty, while its link can still be read.
    EXPECT_EQ(model->titleForSection(0, 1), "");
    EXPECT_EQ(model->viewKeyForSection(0, 1), "B");
    EXPECT_FALSE(model->rowPtrForSection(1, 0));
}

}  // namespace
