// The coverage monitor: its requests, the service's two-step grid fetch against the demo coverage
// service, the core's names and choices, the dashboard, the summary widget and the developments
// panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Thread.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/App/F2HomeApp.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/markets/IBCM/F2IBCMCompanyDetailsServiceRequest.h"
#include "src/markets/IBCM/F2IBCMCompanyEventsRequest.h"
#include "src/markets/IBCM/F2IBCMCore.h"
#include "src/markets/IBCM/F2IBCMCoreService.h"
#include "src/markets/IBCM/F2IBCMCoverageMonitorServiceRequest.h"
#include "src/markets/IBCM/F2IBCMEventModel.h"
#include "src/markets/IBCM/F2IBCMUserGroupsServiceRequest.h"
#include "platform/ui/Image.h"
#include "src/markets/ui/IBCM/F2IBCMDevelopmentWidget.h"
#include "src/markets/ui/IBCM/F2IBCMDevelopmentWidgetCell.h"
#include "src/markets/ui/IBCM/F2IBCMGridViewController.h"
#include "src/markets/ui/IBCM/F2IBCMKit.h"
#include "src/markets/ui/IBCM/F2IBCMSummaryWidget.h"
#include "src/markets/ui/KXAMarketsModule.h"
#include "src/markets/ui/Monitors/F2MonitorsApp.h"
#include "src/markets/ui/Monitors/F2MonitorsListViewController.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/home/ui/Widgets/F2RotatingWidgetContainer.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "testing/gateway/ViewServices.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "testing/gateway/markets/CoverageServices.h"
#include "testing/gateway/quote/QuoteServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

namespace ui = platform::ui;
using platform::Value;
using testgateway::CoverageServices;

// Used for made-up replies and recorded request bodies alike, so bodies can be checked field by
// field, whatever their spacing.
Value json(const std::string& text) { return platform::JsonSerialization::parse(text); }

TEST(CoverageRequests, BodiesKeysAndRanges) {
    auto companies = F2IBCMCompanyDetailsServiceRequest::create();
    companies->prepareCompanyDetailsServiceRequest();
    // For these three requests the key is the body itself, so the same question has the same key,
    // and two companies' event requests have different ones.
    EXPECT_EQ(companies->requestKey(), R"({"companyDetailsRequest":{}})");
    auto groups = F2IBCMUserGroupsServiceRequest::create();
    groups->prepareUserGroupsServiceRequest();
    EXPECT_EQ(groups->requestKey(), R"({"userGroupsRequest":{}})");
    auto events = F2IBCMCompanyEventsRequest::create();
    events->prepareCompanySpecificEventsRequestForSecurity("EQ42");
    EXPECT_EQ(events->requestKey(), R"({"companySpecificEventsRequest":{"companyID":"EQ42"}})");
    for (F2ServiceRequest* request : std::vector<F2ServiceRequest*>{companies.get(), groups.get(), events.get()}) {
        // Switched off first, so the check below cannot pass merely because true is the default.
        request->setCanGetOfflineResponse(false);
        EXPECT_TRUE(request->canGetOfflineResponse()) << request->className() << ": its stored reply is always allowed";
    }
    // The reply's own key decides success: an empty object under it is enough, while another
    // request's key is a failure.
    EXPECT_TRUE(companies->isSuccessResponse(json(R"({"companyDetailsResponse":{}})")));
    EXPECT_TRUE(companies->canStoreOfflineResponse(json(R"({"companyDetailsResponse":{}})"))) << "stored though it lists nothing";
    EXPECT_FALSE(companies->isSuccessResponse(json(R"({"userGroupsResponse":{}})")));

    // The spec's range by period: today's local midnight written in UTC, then 1, 7 and 30 days.
    platform::text::TimeZone::setLocal(platform::text::TimeZone::forSecondsFromGMT(3600));
    // The zone is one hour ahead of UTC, so this is 13:00 local time on 6 March, and that day's
    // local midnight is 23:00 UTC on the 5th.
    const platform::Date noon{1394107200};  // 2014-03-06 12:00 UTC
    EXPECT_EQ(F2IBCMCoverageMonitorServiceRequest::formatDate(F2IBCMCoverageMonitorServiceRequest::rangeStartForPeriod(0, noon)),
              "2014-03-05T23:00:00.000Z");
    struct Case {
        std::int32_t period;
        double back;
    };
    // Period 0 alone is tied to midnight; the others count back from the given moment. The unknown
    // periods 7 and -1 fall back to the longest range, 30 * 86400 = 2592000 seconds.
    for (const Case c : {Case{1, 86400}, Case{2, 604800}, Case{3, 2592000}, Case{7, 2592000}, Case{-1, 2592000}}) {
        EXPECT_EQ(F2IBCMCoverageMonitorServiceRequest::rangeStartForPeriod(c.period, noon).secondsSince1970, noon.secondsSince1970 - c.back)
            << c.period;
    }
    // The local zone is shared by the whole process, so it is put back before anything else reads
    // it.
    platform::text::TimeZone::setLocal(std::nullopt);
    auto spec = F2IBCMCoverageMonitorServiceRequest::create();
    // The bounds are widened to whole seconds, so rounding the written times to milliseconds
    // cannot push them outside.
    const double before = std::floor(platform::Date::now().secondsSince1970);
    spec->prepareCoverageMonitorRequestForPeriod(7);
    const double after = std::ceil(platform::Date::now().secondsSince1970);
    // The key names the period and not the body, because the body's dates move with the clock and
    // would give each request a key of its own. The unknown period is kept as 7 here, although its
    // range is that of 30 days.
    EXPECT_EQ(spec->requestKey(), "F2IBCMCoverageMonitorServiceRequest [version: 1] [period: 7]");
    const auto body = spec->requestDictionary()["coverageMonitorRequest"];
    // The range ends now and starts 30 days earlier (the texts sort as the times they write).
    const auto written = [](double seconds) { return F2IBCMCoverageMonitorServiceRequest::formatDate(platform::Date{seconds}); };
    const std::string start = body["rangeStart"].stringValue(), end = body["rangeEnd"].stringValue();
    EXPECT_GE(end, written(before));
    EXPECT_LE(end, written(after));
    EXPECT_GE(start, written(before - 2592000));
    EXPECT_LE(start, written(after - 2592000));
}

TEST(CoverageCore, StoredPeriodTextsAndNames) {
    // An empty period means that the text is refused, which differs from 0, the result for text
    // that has no number in it.
    struct Case {
        const char* text;
        std::optional<std::int32_t> period;
    };
    // Leading spaces and a sign are accepted and reading stops at the first character that is not
    // a digit, so "+4x" gives 4. Both ends of the 32-bit range are refused together with what lies
    // beyond them, which makes 2147483646 the largest number accepted.
    const Case cases[] = {{"2", 2},          {"  -3", -3},           {"+4x", 4},           {"abc", 0},
                          {"7", 7},          {"2147483647", {}},     {"-2147483648", {}},  {"99999999999", {}},
                          {"-99999999999", {}}, {"2147483646", 2147483646}};
    for (const auto& c : cases) EXPECT_EQ(F2IBCMCore::periodFromText(c.text), c.period) << c.text;
    EXPECT_EQ(F2IBCMCore::toPeriodName(2), "1 Week");
    EXPECT_EQ(F2IBCMCore::toPeriodName(7), "Unknown");
    ASSERT_EQ(F2IBCMCore::periods().size(), 4u);
    // Both expected heights fit 60 points plus 44 for each row: 60 + 4 * 44 = 236, and 60 alone
    // for no rows.
    EXPECT_EQ(F2IBCMKit::popoverSizeForRowCount(4), (ui::Size{320, 236}));
    EXPECT_EQ(F2IBCMKit::popoverSizeForRowCount(0), (ui::Size{320, 60}));

    const auto companies = json(R"([{"companyID":"EQ1","name":"A"},{"name":"no id"},{"companyID":"EQ1","name":"B"},{"companyID":7}])");
    // An entry needs a text id to be listed. The one without an id and the one whose id is the
    // number 7 are skipped, and the two EQ1 entries share one place.
    const auto lookup = F2IBCMCore::companiesLookup(companies.asArray());
    ASSERT_EQ(lookup.size(), 1u);
    EXPECT_EQ(lookup.at("EQ1")["name"].stringValue(), "B") << "a later duplicate replaces the earlier";
    const auto groups = F2IBCMCore::userGroups(json(R"([{"name":"Sector","ApplicableFieldForGrouping":"SECTOR"},{"name":"Region"}])").asArray());
    ASSERT_EQ(groups.size(), 1u);
    // The field to group by serves as the group's id, so a group without that field has nothing to
    // be chosen by and is dropped.
    EXPECT_EQ(groups[0].id, "SECTOR");

    const F2IBCMEventModel full(json(R"({"eventType":"Earnings","eventDesc":"beats","eventTime":"2014-03-05T14:30:00.000Z","sentiment":"SENTIMENT_POSITIVE"})"));
    EXPECT_EQ(full.type(), "Earnings");
    EXPECT_EQ(full.sentiment(), F2IBCMEventModel::kSentimentPositive);
    ASSERT_TRUE(full.dateTime());
    // 14:30 UTC on 5 March is 21.5 hours, or 77400 seconds, before the 1394107200 used for noon on
    // the 6th.
    EXPECT_EQ(full.dateTime()->secondsSince1970, 1394029800);
    // A neutral, an unknown and an absent sentiment all end as 0, and a time that cannot be read
    // counts as no time at all, so odd input yields an empty event and not a failure.
    for (const char* other : {R"({"sentiment":"SENTIMENT_NEUTRAL"})", R"({"sentiment":"SENTIMENT_GOOD","eventTime":"soon"})", "{}"}) {
        const F2IBCMEventModel event(json(other));
        EXPECT_EQ(event.sentiment(), 0) << other;
        EXPECT_FALSE(event.dateTime()) << other;
        EXPECT_EQ(event.description(), "") << other;
    }
}

// What the service hands on, recorded, with the limits a delegate may set. The service calls its
// delegate on the caller's thread for a stored reply (during the call) and on the worker threads
// live replies are handled on, more than one at a time: the test reads a copy.
class ServiceEar final : public F2IBCMCoreServiceDelegate {
public:
    // Kept together in one struct so that a single copy under the lock gives a consistent picture
    // of all the calls so far.
    struct Heard {
        std::vector<std::int32_t> gridPeriods;
        std::vector<std::shared_ptr<F2MarketViewData>> grids;
        std::vector<bool> gridsOnMainThread;  // a stored grid comes during the call, on its thread
        std::vector<std::string> errors;
        int notGot = 0, companies = 0;
        std::vector<std::string> lids;
    };
    // Zero asks for no limit. The service may read these from another thread and they are not
    // covered by the lock, so they must not change once a request is out.
    std::uint32_t rows = 0, columns = 0;  // set before the first request

    Heard heard() const {
        std::lock_guard lock(mutex_);
        return heard_;
    }
    // Counts answers, not companies, so an empty list would still add one.
    void didGetCompanies(const Value::Array&) override { record([](Heard& h) { ++h.companies; }); }
    void didGetUserGroups(const Value::Array&) override {}
    void didGetCoverageMonitorData(const std::shared_ptr<F2MarketViewData>& data, std::int32_t period, const std::string&,
                                   platform::Date) override {
        record([&](Heard& h) {
            h.gridPeriods.push_back(period);
            h.grids.push_back(data);
            // The thread tells the two kinds of grid apart: tests ask from the main thread, so
            // true marks a stored grid and false a live one.
            h.gridsOnMainThread.push_back(platform::isMainThread());
        });
    }
    void didGetCoverageMonitorPrambleLid(const std::string& lid) override { record([&](Heard& h) { h.lids.push_back(lid); }); }
    void didNotGetCoverageMonitorData() override { record([](Heard& h) { ++h.notGot; }); }
    void didEncounterError(const std::string& message, int code) override {
        // Text and code are joined into one string, so an error with code 0 is expected as the
        // message followed by " 0".
        record([&](Heard& h) { h.errors.push_back(message + " " + std::to_string(code)); });
    }
    void didGetDevelopments(const Value::Array&, const std::string&) override {}
    std::uint32_t coverageMonitorDataLimitDataRows() const override { return rows; }
    std::uint32_t coverageMonitorDataLimitColumns() const override { return columns; }

private:
    template <class Change>
    void record(Change change) {
        // The change runs with the lock held, so it must not call heard() or record() again: the
        // mutex is not recursive and the thread would wait for itself.
        std::lock_guard lock(mutex_);
        change(heard_);
    }
    mutable std::mutex mutex_;  // guards heard_
    Heard heard_;
};

// A covering user against the demo coverage service, on the pad.
class CoverageTest : public dataservices_test::TransactionLayerScenario {
protected:
    // The manager is created for this owner and the databases are wiped under the same number. If
    // the two differed, replies stored by one test would be found by the next.
    static constexpr std::int64_t kOwner = 1444;

    // The order matters. The base class provides gateway_ and transport_, so its set-up comes
    // before the service and the manager that use them; the user is made a covering one before
    // logging in, and the context comes last because it takes both the transport and the manager.
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::pad());
        TransactionLayerScenario::SetUp();
        coverage_ = CoverageServices::install(*gateway_);
        coverage_->addCoveringUser(kUser);
        manager_ = KXATarvoManager::create(kOwner, kUser, transport_);
        // A fatal failure here makes the test framework skip the test's body, so no test runs
        // without a session.
        ASSERT_TRUE(login());
        F2UserContextMembers members;
        members.transport = transport_;
        members.tarvoManager = manager_;
        context_ = F2UserContext::create(std::move(members));
    }
    // Takes things down from the top: the window lets go of its screens while their context still
    // exists, the databases are wiped before the manager goes, and the harness is released last.
    void TearDown() override {
        window_.reset();
        context_.reset();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        manager_.reset();
        TransactionLayerScenario::TearDown();
        harness_.reset();
    }
    // Each call makes a service with a requester of its own. Two services therefore share stored
    // replies and the gateway, but not the note of whether a grid has been delivered.
    std::shared_ptr<F2IBCMCoreService> service(const std::shared_ptr<ServiceEar>& ear) {
        return F2IBCMCoreService::create(F2DataRequester::create(transport_, manager_), F2MarketViewData::maker(), ear);
    }
    // From the next grid request on, the gateway holds its replies back (the grid's own reply goes
    // out): a layout asked for right after that grid is answered when the test lets it.
    void holdRepliesAfterTheNextGridRequest() {
        // Replaces the handler for grid requests with one that still lets the demo service answer.
        // The weak pointer keeps the gateway's handler from owning the service, and the flag is
        // shared so that copies of the handler agree on whether it has been used.
        gateway_->setHandler(CoverageServices::kViewDataApplicationId,
                             [services = std::weak_ptr<CoverageServices>(coverage_), gateway = gateway_.get(),
                              armed = std::make_shared<std::atomic<bool>>(true)](
                                 const testgateway::GatewayFrame& request, const testgateway::SessionInfo& session) -> std::optional<testgateway::Reply> {
                                 const auto self = services.lock();
                                 if (!self) return std::nullopt;
                                 auto reply = self->answer(request.bodyText(), session.user);
                                 // The reply is already made when holding begins. The exchange is
                                 // atomic, so just one request switches holding on, even if
                                 // several are handled at once, and later ones leave the gateway
                                 // as the test has set it.
                                 if (armed->exchange(false)) gateway->setHoldReplies(true);
                                 return reply;
                             });
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<CoverageServices> coverage_;
    std::shared_ptr<KXATarvoManager> manager_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<ui::Window> window_;
};

TEST_F(CoverageTest, TheFirstFetchShowsTheStoredGridThenOnlyLiveOnes) {
    const auto grids = [](const std::shared_ptr<ServiceEar>& ear) { return ear->heard().grids.size(); };
    auto ear = std::make_shared<ServiceEar>();
    auto first = service(ear);
    first->requestCoverageMonitorForPeriod(1, "");
    // The grid and the lid come in separate delegate calls, so both are waited for before the
    // record is copied.
    ASSERT_TRUE(harness_->runUntil([&] { return grids(ear) == 1 && ear->heard().lids.size() == 1; }));
    auto heard = ear->heard();
    // This flag belongs to the service and decides whether stored replies may still be used, which
    // the rest of the test turns on.
    EXPECT_TRUE(first->hasCoverageMonitorDataBeenProvidedAtLeastOnce());
    EXPECT_EQ(heard.lids, std::vector<std::string>{"COV:1"});
    ASSERT_TRUE(heard.grids[0]);
    EXPECT_EQ(heard.grids[0]->dataRows(), 6) << "no limits asked";
    const auto body = json(coverage_->requestsOfKind("viewData").at(0))["viewDataRequest"];
    EXPECT_EQ(body["caller"].stringValue(), "IBCM");

    // A new service (a new screen) shows the stored grid at once, during the call. The stored
    // layout asks for its grid live, and the live layout's reply asks again: a grid on the screen
    // is not the end of the fetch. Here the live layout is answered after the first live grid.
    holdRepliesAfterTheNextGridRequest();
    auto later = std::make_shared<ServiceEar>();
    auto second = service(later);
    second->requestCoverageMonitorForPeriod(1, "");
    // Two grids are the stored one and the live one asked for by the stored layout; two layout
    // requests are one from each service. Together they mean that the live layout has been asked
    // for but, being held, not yet answered.
    ASSERT_TRUE(harness_->runUntil([&] { return grids(later) == 2 && coverage_->requestsOfKind("coverageMonitor").size() == 2; }));
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(harness_->runUntil([&] { return grids(later) == 3; }));
    EXPECT_EQ(later->heard().gridsOnMainThread, (std::vector<bool>{true, false, false}))
        << "the stored grid during the call, then the stored layout's live grid and the live layout's";

    // Once delivered, nothing stored is used again: a fetch is answered live only.
    const auto specs = coverage_->requestsOfKind("coverageMonitor").size();
    // The same service asks again, because a new one would not have delivered anything yet and
    // would start from the stored grid.
    second->requestCoverageMonitorForPeriod(1, "");
    ASSERT_TRUE(harness_->runUntil([&] { return grids(later) == 4; }));
    EXPECT_EQ(later->heard().gridsOnMainThread, (std::vector<bool>{true, false, false, false})) << "no stored grid during the call";
    // Exactly one more layout request, with no extra one for the grid that is already shown.
    EXPECT_EQ(coverage_->requestsOfKind("coverageMonitor").size(), specs + 1);
}

TEST_F(CoverageTest, ANewerFetchDropsTheOlderSpecReplyAndLimitsApply) {
    auto ear = std::make_shared<ServiceEar>();
    ear->rows = 5;
    ear->columns = 8;
    auto client = service(ear);
    // With replies held, both requests are waiting at the same time. Otherwise the first could be
    // finished before the second is made, and there would be nothing to drop.
    gateway_->setHoldReplies(true);
    client->requestCoverageMonitorForPeriod(1, "");
    client->requestCoverageMonitorForPeriod(2, "");
    ASSERT_TRUE(harness_->runUntil([&] { return coverage_->requestsOfKind("coverageMonitor").size() == 2; }));
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(harness_->runUntil([&] { return !ear->heard().grids.empty(); }));
    // Gives a stray grid for period 1 the chance to arrive before the record is read.
    harness_->pump();
    auto heard = ear->heard();
    EXPECT_EQ(heard.gridPeriods, std::vector<std::int32_t>{2});
    // The older fetch is stopped at its layout reply, before it costs a grid request, and not
    // merely ignored once its grid comes back.
    EXPECT_EQ(coverage_->requestsOfKind("viewData").size(), 1u) << "the first spec's reply started nothing";
    EXPECT_EQ(heard.grids[0]->dataRows(), 5) << "six companies, five rows";

    // Grouped: the criterion goes with the view spec; each group has its heading row.
    client->requestCoverageMonitorForPeriod(2, "SECTOR");
    ASSERT_TRUE(harness_->runUntil([&] { return ear->heard().grids.size() == 2; }));
    const auto body = json(coverage_->requestsOfKind("viewData").back())["viewDataRequest"];
    EXPECT_EQ(body["viewSpec"]["groups"][0]["criteria"].stringValue(), "SECTOR");
}

TEST_F(CoverageTest, FailuresEndTheWaitForAGrid) {
    // errors holds the exact messages expected. An empty list means that the delegate hears only
    // that no grid came.
    struct Case {
        const char* kind;
        CoverageServices::Script script;
        std::vector<std::string> errors;
    };
    // A failed grid and a failed layout are each reported with a message of their own, while a
    // locked grid ends the wait silently.
    const std::vector<Case> cases = {
        {"viewData", CoverageServices::Script::Error, {"Could not obtain Coverage Monitor Data 0"}},
        {"viewData", CoverageServices::Script::Locked, {}},
        {"coverageMonitor", CoverageServices::Script::Error, {"Could not obtain Coverage Monitor Spec 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(static_cast<int>(c.script)));
        // Both scripts are reset first, since the case before has left one of them failing and
        // coverage_ is the same object throughout.
        coverage_->setScript("viewData", CoverageServices::Script::Normal);
        coverage_->setScript("coverageMonitor", CoverageServices::Script::Normal);
        coverage_->setScript(c.kind, c.script);
        auto ear = std::make_shared<ServiceEar>();
        auto client = service(ear);
        client->requestCoverageMonitorForPeriod(3, "");
        ASSERT_TRUE(harness_->runUntil([&] { return ear->heard().notGot == 1; }));
        // notGot has reached 1; the pump lets further calls arrive, so a late grid or a second
        // error would show in the copy.
        harness_->pump();
        const auto heard = ear->heard();
        EXPECT_EQ(heard.errors, c.errors);
        EXPECT_TRUE(heard.grids.empty());
        // In the grid cases the layout itself is answered normally and may be stored. Without the
        // wipe, the next case could begin from that layout.
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
    }
    // A companies reply without its key is a failure.
    coverage_->setScript("companyDetails", CoverageServices::Script::NoReplyKey);
    auto ear = std::make_shared<ServiceEar>();
    auto client = service(ear);
    client->requestCompanies();
    ASSERT_TRUE(harness_->runUntil([&] { return !ear->heard().errors.empty(); }));
    const auto heard = ear->heard();
    EXPECT_EQ(heard.errors.front(), "Could not obtain Companies 0");
    EXPECT_EQ(heard.companies, 0);

    // One with its key but no list is a success that reaches nobody: no error, no companies.
    coverage_->setScript("companyDetails", CoverageServices::Script::NoList);
    auto listless = std::make_shared<ServiceEar>();
    // The test keeps this requester, unlike the one made inside service(), so that it can ask
    // whether the request is still under way.
    auto requester = F2DataRequester::create(transport_, manager_);
    auto second = F2IBCMCoreService::create(requester, F2MarketViewData::maker(), listless);
    const auto asked = coverage_->requestsOfKind("companyDetails").size();
    second->requestCompanies();
    // Never sent: prepared like the service's own companies request, it serves to look that
    // request up in the requester.
    auto probe = F2IBCMCompanyDetailsServiceRequest::create();
    probe->prepareCompanyDetailsServiceRequest();
    // The delegate hears nothing in this case, so the end has to be seen from outside. The count
    // shows that the request reached the demo service, and without it "not in flight" could also
    // mean not yet sent.
    ASSERT_TRUE(harness_->runUntil([&] {
        return coverage_->requestsOfKind("companyDetails").size() > asked && !requester->hasInFlightServiceRequest(*probe);
    }));
    harness_->pump();
    EXPECT_TRUE(listless->heard().errors.empty());
    EXPECT_EQ(listless->heard().companies, 0);
}

// Delegates of the core, recorded.
class CoreEar final : public F2IBCMCorePresenceDelegate,
                      public F2IBCMCoreCoverageMonitorDelegate,
                      public F2IBCMCoreCompanyDevelopmentsDelegate {
public:
    int presence = 0, groups = 0, notGot = 0, grids = 0;
    std::vector<std::shared_ptr<const F2IBCMEventModel>> developments;
    void didGetPresenceStatusForCoverageMonitor() override { ++presence; }
    void didGetUserGroups() override { ++groups; }
    void didGetCoverageMonitorData(const std::shared_ptr<F2MarketViewData>&, platform::Date) override { ++grids; }
    void didNotGetCoverageMonitorData() override { ++notGot; }
    // Replaces the list, so its size is that of the latest answer and not a running sum.
    void didGetDevelopments(const std::vector<std::shared_ptr<const F2IBCMEventModel>>& list, const std::string&) override { developments = list; }
};

TEST_F(CoverageTest, TheCoreKnowsTheCompaniesGroupsAndDropsGridsOfAnotherChoice) {
    auto core = F2IBCMKit::coreWithUserContext(context_);
    auto ear = std::make_shared<CoreEar>();
    core->setPresenceDelegate(ear);
    core->setCoverageMonitorDelegate(ear);
    core->setCompanyDevelopmentsDelegate(ear);
    // Before the first companies answer the core reports no coverage, and a security without an id
    // never has developments.
    EXPECT_FALSE(core->hasCoverageMonitor());
    EXPECT_FALSE(core->mayHaveDevelopmentsForSecurity(std::nullopt));
    core->refreshPresenceStatus();
    ASSERT_TRUE(harness_->runUntil([&] { return ear->presence == 1; }));
    // Being told about presence and having coverage are separate things: the count shows that an
    // answer came, this shows what it said.
    EXPECT_TRUE(core->hasCoverageMonitor());
    const auto abc = CoverageServices::companyIdFor("ABC US Equity");
    EXPECT_TRUE(core->mayHaveDevelopmentsForSecurity(abc));
    // Coverage is decided by looking the id up among the fetched companies, so an id that is not
    // listed gets no developments.
    EXPECT_FALSE(core->mayHaveDevelopmentsForSecurity(std::string("EQ0")));

    EXPECT_EQ(core->toGroupName(std::string("SECTOR")), "Unknown") << "before the groups";
    core->refreshUserGroups();
    ASSERT_TRUE(harness_->runUntil([&] { return ear->groups == 1; }));
    ASSERT_EQ(core->groups().size(), 2u) << "the group without a field is left out";
    EXPECT_EQ(core->toGroupName(std::string("SECTOR")), "Sector");
    // The empty id stands for no grouping and is a valid choice, so it reads "None"; a missing id
    // reads "Unknown", as does one that is not in the fetched groups.
    EXPECT_EQ(core->toGroupName(std::string("")), "None");
    EXPECT_EQ(core->toGroupName(std::nullopt), "Unknown");
    EXPECT_EQ(core->currentGroupName(), "None");

    // A grid for a period the user has left is dropped; the current one is told.
    core->setCurrentPeriod(1);
    // The request leaves with period 1, and the choice changes before its reply is handled, so the
    // grid that comes back belongs to a period no longer chosen.
    core->refreshCoverageMonitor();
    core->setCurrentPeriod(2);
    // Checked once the period-1 grid has reached the core, not merely been asked for.
    ASSERT_TRUE(harness_->runUntil([&] { return core->service()->hasCoverageMonitorDataBeenProvidedAtLeastOnce(); }));
    // The service's flag says that a grid was delivered, but the core may still have work queued.
    // The pump runs it, so that the zero below means dropped and not merely late.
    harness_->pump();
    EXPECT_EQ(ear->grids, 0);
    core->refreshCoverageMonitor();
    ASSERT_TRUE(harness_->runUntil([&] { return ear->grids == 1; }));
    // The lid is kept by the core from the service's separate call and can be read at any time
    // afterwards.
    EXPECT_EQ(core->coverageMonitorPrambleLid(), std::optional<std::string>("COV:1"));

    // Developments are asked for by company id, not by ticker, and the answer arrives as ready
    // event models.
    core->refreshDevelopmentsForSecurity(abc);
    ASSERT_TRUE(harness_->runUntil([&] { return ear->developments.size() == 3; }));
    EXPECT_EQ(ear->developments[0]->sentiment(), F2IBCMEventModel::kSentimentPositive);
    EXPECT_FALSE(ear->developments[2]->dateTime()) << "the demo's third event has no time";
}

// A user who covers nothing: no companies, no presence of the coverage monitor.
TEST_F(CoverageTest, AUserWithoutCoverageHasNoCoverageMonitor) {
    // Takes the place of the service installed in the set-up, where this user was registered as
    // covering.
    coverage_ = CoverageServices::install(*gateway_);  // a service that knows no covering user
    auto core = F2IBCMKit::coreWithUserContext(context_);
    auto ear = std::make_shared<CoreEar>();
    core->setPresenceDelegate(ear);
    core->refreshPresenceStatus();
    ASSERT_TRUE(harness_->runUntil([&] { return ear->presence == 1; }));
    EXPECT_FALSE(core->hasCoverageMonitor()) << "an empty list still tells the delegate";

    // Such a user's summary widget leaves the home at its first companies answer.
    auto home = F2HomeApp::initWithUserContext(context_);
    context_->appRegistry()->registerApp(home);
    home->setup();
    auto widget = F2IBCMSummaryWidget::create(F2IBCMSummaryWidget::createWidgetData(), context_);
    // The widget is added by hand, so its place on the home does not depend on what the user's
    // stored layout holds.
    home->widgetConfiguration()->appendHomeWidget(widget);
    const auto onHome = [&] {
        const auto& widgets = home->widgetConfiguration()->widgets();
        // The list holds base-class pointers, so the widget is cast to the same type and found by
        // identity, not by equal content.
        return std::find(widgets.begin(), widgets.end(), std::static_pointer_cast<F2WidgetController>(widget)) != widgets.end();
    };
    // Checked before the refresh, so that its absence later means it was removed and not that it
    // was never added.
    ASSERT_TRUE(onHome());
    widget->refreshWidget(false);
    ASSERT_TRUE(harness_->runUntil([&] { return !onHome(); }));
}

// The pad's monitors list of a covering user stands the dashboard first; its row and "IBCM" open it.
TEST_F(CoverageTest, ThePadMonitorsListOpensTheDashboard) {
    auto views = testgateway::ViewServices::install(*gateway_);
    // The list needs ordinary monitors too: the wait below expects three sections, with the
    // dashboard's standing first.
    views->addUserWithMonitors(kUser);
    auto app = std::make_shared<F2MonitorsApp>(context_);
    app->setup();
    auto stack = app->appStack();
    // Does by hand what is needed to run a segue: it gets the stack and the user context, its
    // animation is turned off so that the result is there at once, and it is then passed to its
    // own action. A failed assertion in here leaves the lambda, not the test.
    const auto perform = [&](const std::shared_ptr<F2Segue>& segue) {
        ASSERT_TRUE(segue);
        segue->setAppStack(stack);
        segue->setUserContext(context_);
        segue->setAnimated(false);
        segue->perform()(*segue);
    };
    perform(app->launchSegue());
    // On the pad the stack is split in two: context 0 holds the list and context 1 the screen
    // opened from it.
    auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(stack);
    ASSERT_TRUE(split);
    window_ = harness_->show(split->stackSplitViewController());
    auto list = std::dynamic_pointer_cast<F2MonitorsListViewController>(stack->rootViewControllerForContext(0));
    ASSERT_TRUE(list);
    list->viewWillAppear(false);
    // Coverage and the list's sections come from different answers in no fixed order, so both are
    // waited for before row 0 of section 0 is taken to be the dashboard.
    ASSERT_TRUE(harness_->runUntil([&] { return list->coverage()->hasCoverageMonitor() && list->tableView() && list->tableView()->numberOfSections() == 3; }));
    EXPECT_EQ(list->titleForHeader(*list->tableView(), 0), "Investment Banking");
    list->didSelect(*list->tableView(), ui::IndexPath::forRow(0, 0));
    auto dashboard = std::dynamic_pointer_cast<F2IBCMGridViewController>(stack->topViewControllerForContext(1));
    ASSERT_TRUE(dashboard);
    // Opening the screen is immediate, but its grid is not, and the picture needs the grid.
    ASSERT_TRUE(harness_->runUntil([&] { return dashboard->dataGrid()->hasData(); }));
    harness_->pump();
    harness_->savePng("ibcm-monitors-list-pad");

    // "IBCM" typed: a new list that opens the dashboard once both answers are in.
    perform(context_->commandSystem()->segueForCommand(F2Command::create("IBCM")));
    auto again = std::dynamic_pointer_cast<F2MonitorsListViewController>(stack->rootViewControllerForContext(0));
    // The command must build a new list. With the old one still in place, the checks below would
    // prove nothing about the command.
    ASSERT_TRUE(again && again != list);
    again->viewWillAppear(false);
    ASSERT_TRUE(harness_->runUntil([&] {
        auto top = std::dynamic_pointer_cast<F2IBCMGridViewController>(stack->topViewControllerForContext(1));
        // The dashboard opened by the row may still be on top for a while, so the wait is for a
        // different object of the same type.
        return top && top != dashboard;
    }));
}

TEST_F(CoverageTest, TheDashboardEnablesItsButtonsWithAGridAndChangesPeriod) {
    auto screen = F2IBCMGridViewController::create(context_);
    EXPECT_EQ(screen->title(), "Coverage Dashboard");
    gateway_->setHoldReplies(true);  // the screen's own first refresh waits
    window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(screen));
    harness_->pump();
    ASSERT_TRUE(screen->periodItem());
    // All three buttons stay disabled until there is a grid for them to act on.
    for (const auto& item : {screen->groupItem(), screen->periodItem(), screen->newsItem()}) EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(screen->periodItem()->title(), "Today");
    const auto items = screen->stackItem()->rightActionItems();
    ASSERT_TRUE(items);
    // The order is part of the check, since it is the order in which the items are handed to the
    // stack.
    EXPECT_EQ(*items, (F2AppStackItem::ActionItems{screen->groupItem(), screen->periodItem(), screen->newsItem()}));
    EXPECT_EQ(screen->groupsTableSection()->rows().size(), 0u) << "no groups yet";

    gateway_->setHoldReplies(false);
    // Asks once more after the replies are released, so the test does not depend on what became of
    // the held first refresh.
    screen->refresh(false);
    ASSERT_TRUE(harness_->runUntil([&] { return screen->dataGrid()->hasData(); }));
    harness_->pump();
    for (const auto& item : {screen->groupItem(), screen->periodItem(), screen->newsItem()}) EXPECT_TRUE(item->isEnabled());
    ASSERT_TRUE(screen->stackItem()->widgetData());
    // The screen offers the summary widget's description once it has a grid. It is compared by
    // content, because the expected one is made on the spot.
    EXPECT_TRUE(screen->stackItem()->widgetData()->isEqual(F2IBCMSummaryWidget::createWidgetData()));
    // Groups come from a request of their own and may arrive after the grid, so they get their own
    // wait.
    ASSERT_TRUE(harness_->runUntil([&] { return screen->core()->groups().size() == 2; }));
    const auto groups = screen->groupsTableSection();
    ASSERT_EQ(groups->rows().size(), 2u);
    EXPECT_EQ(groups->rows()[0]->cell()->textLabel()->text(), "Sector");
    harness_->savePng("ibcm-dashboard-pad", *screen->view());

    // The period popover: four rows, the current one checked; choosing "1 Week" asks again.
    const auto periods = screen->periodTableSection();
    ASSERT_EQ(periods->rows().size(), 4u);
    // Row numbers and periods agree here: row 0 is "Today", the starting choice, and row 2 is "1
    // Week".
    EXPECT_EQ(periods->rows()[0]->cell()->accessoryType(), ui::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(periods->rows()[2]->cell()->accessoryType(), ui::TableViewCellAccessoryType::None);
    // Counted just before the choice, so that the wait below stands for the one request the choice
    // causes.
    const auto asked = coverage_->requestsOfKind("coverageMonitor").size();
    periods->rows()[2]->didSelect(*periods->rows()[2]);
    // The choice, the button's title and the checkmarks change during the tap itself, before any
    // reply can have come.
    EXPECT_EQ(screen->core()->currentPeriod(), 2);
    EXPECT_EQ(screen->periodItem()->title(), "1 Week");
    EXPECT_EQ(periods->rows()[2]->cell()->accessoryType(), ui::TableViewCellAccessoryType::Checkmark);
    EXPECT_EQ(periods->rows()[0]->cell()->accessoryType(), ui::TableViewCellAccessoryType::None);
    ASSERT_TRUE(harness_->runUntil([&] { return coverage_->requestsOfKind("coverageMonitor").size() == asked + 1; }));
    // The pointer is kept and compared again after the second grid. Equal content in a new object
    // would fail, which is how the test tells "set once" from "set again to the same".
    const auto data = screen->stackItem()->widgetData();
    ASSERT_TRUE(harness_->runUntil([&] { return !screen->loadingView()->active(); }));
    EXPECT_EQ(screen->stackItem()->widgetData(), data) << "the widget data is set once";
}

TEST_F(CoverageTest, TheSummaryWidgetShowsFiveRowsOfTheUngroupedGrid) {
    auto core = F2IBCMKit::coreWithUserContext(context_);
    // A grouping is chosen on purpose, so that the widget has something to clear before it asks
    // for its grid.
    core->setCurrentGroup("SECTOR", false);
    auto widget = F2IBCMSummaryWidget::create(F2IBCMSummaryWidget::createWidgetData(), context_, core);
    // A header and five rows of 34 points take 204 of the 210, and the height is already known
    // before any data has come.
    EXPECT_EQ(widget->preferredHeight(), 210) << "room for a header and five rows";
    EXPECT_EQ(widget->subtitle(), "Coverage Dashboard (Today)");
    window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(widget));
    // The steps a host would take, in their order: the view is made and handed over, the widget is
    // told that it was added, and then that it has appeared.
    widget->setWidgetView(widget->createWidgetView());
    widget->widgetViewWasAdded();
    widget->widgetDidAppear();
    ASSERT_TRUE(harness_->runUntil([&] { return widget->dataGrid()->hasData(); }));
    harness_->pump();
    EXPECT_EQ(core->currentGroup(), "") << "the home shows the ungrouped grid";
    const auto body = json(coverage_->requestsOfKind("viewData").back())["viewDataRequest"];
    // Without a grouping the key is left out altogether, not sent as an empty list.
    EXPECT_FALSE(body["viewSpec"].contains("groups"));
    // The demo covers more companies than that: the grid holds a header and exactly five rows.
    EXPECT_EQ(widget->dataGrid()->gridView()->contentSize().height, 34 + 5 * 34);
    // The height is the same with data as without, so the home need not lay itself out again when
    // the grid arrives.
    EXPECT_EQ(widget->preferredHeight(), 210);
    EXPECT_NE(widget->info().find("Last updated: "), std::string::npos);
    harness_->savePng("ibcm-summary-widget-pad", *widget->view());

    core->setCurrentPeriod(3);
    // The core is the one passed in at creation, so a period changed there is what the widget
    // reads for its subtitle.
    widget->updateSubtitle();
    EXPECT_EQ(widget->subtitle(), "Coverage Dashboard (1 Month)");
}

TEST_F(CoverageTest, TheDevelopmentsPanelListsACompanysEvents) {
    // The device's zone is set before the cell (and its formatter) is made.
    platform::text::TimeZone::setLocal(platform::text::TimeZone::forSecondsFromGMT(-8 * 3600));
    auto cell = F2IBCMDevelopmentWidgetCell::create();
    cell->setFrame(ui::Rect{0, 0, 300, F2IBCMDevelopmentWidget::kRowHeight});
    // 02:00 UTC is still the evening before in the device's zone.
    cell->setSentiment(0, "Nothing to say", "Note", platform::Date{1393984800});  // 2014-03-05 02:00 UTC
    cell->layoutSubviews();
    EXPECT_EQ(cell->dateLabel()->text(), "Wednesday, Mar 05 2014") << "in UTC whatever the device's zone";
    // Without a mark the type starts at the left margin of 7, with no gap kept for the image.
    EXPECT_EQ(cell->typeLabel()->frame().origin.x, 7) << "no sentiment mark";
    EXPECT_FALSE(cell->imageView()->image());
    // The same cell is filled again, as happens when a table reuses cells, so the mark must now
    // appear and the old date must go.
    cell->setSentiment(F2IBCMEventModel::kSentimentNegative, "Down", "Rating", std::nullopt);
    cell->layoutSubviews();
    EXPECT_EQ(cell->dateLabel()->text(), "Unknown");
    ASSERT_TRUE(cell->imageView()->image());
    const double markWidth = std::min(10.0, cell->imageView()->image()->size().width);  // the mark is at most 10 wide
    EXPECT_EQ(cell->imageView()->frame().size.width, markWidth);
    // Margin, mark and a gap of 5: with a mark of the full 10 points the type starts at 7 + 10 + 5
    // = 22.
    EXPECT_EQ(cell->typeLabel()->frame().origin.x, 7 + markWidth + 5);
    platform::text::TimeZone::setLocal(std::nullopt);

    const auto abc = CoverageServices::companyIdFor("ABC US Equity");
    auto widget = F2IBCMDevelopmentWidget::create("ABC US Equity", abc, context_);
    EXPECT_EQ(widget->title(), "DEVELOPMENTS");
    EXPECT_EQ(widget->subtitle(), "(1 Month)");
    EXPECT_TRUE(widget->hideSeeMore());
    window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(widget));
    widget->setWidgetView(widget->createWidgetView());
    widget->widgetViewWasAdded();
    widget->loadData({}, true);
    // An empty list is a valid result and puts the label on the panel at once.
    EXPECT_TRUE(widget->noResultsLabel()->superview());
    EXPECT_EQ(widget->noResultsLabel()->text(), "No Developments Found");
    // The spinner depends on whether events are listed: the empty panel gets one here, and the
    // filled one below does not.
    widget->showSpinnerIfNeeded();
    EXPECT_TRUE(widget->loadingView()->active()) << "nothing listed yet";
    widget->refreshWidget(false);
    // Time is moved on so that a request sent after a short delay would be seen as well.
    harness_->advance(1);
    EXPECT_TRUE(coverage_->requestsOfKind("companySpecificEvents").empty()) << "the panel fetches nothing itself";

    // What its host loads: the list, without the label, and cells with the panel's hairline.
    const auto development = std::make_shared<const F2IBCMEventModel>(platform::Value::dictionary({}));
    widget->hideSpinner();
    widget->loadData({development, development}, true);
    harness_->pump();
    // The label is taken off the panel and not only hidden, which is why its superview is checked.
    EXPECT_FALSE(widget->noResultsLabel()->superview());
    EXPECT_EQ(widget->tableView()->numberOfRows(0), 2u);
    auto row = std::dynamic_pointer_cast<F2TableViewCell>(widget->tableView()->cellForRow(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row && row->etchedView());
    EXPECT_EQ(row->etchedView()->backgroundColor(), std::optional<ui::Color>(UIColorF2Theme::colorWithHex(0x1F1F1F)));
    widget->showSpinnerIfNeeded();
    // A second passes so that a spinner that comes up with a delay would be caught.
    harness_->advance(1);
    EXPECT_FALSE(widget->loadingView()->active()) << "a listed panel shows no spinner";
    harness_->savePng("ibcm-developments-pad", *widget->view());
}

// The pad quote asks for the covered companies at each of its refreshes, so a company the user
// comes to cover during the session gets its developments panel; the panel comes with the
// companies' answer itself, not with a later quote load.
TEST_F(CoverageTest, ThePadQuoteShowsDevelopmentsOnceTheUserCoversTheCompany) {
    const auto views = testgateway::ViewServices::install(*gateway_);
    const auto quotes = testgateway::QuoteServices::install(*gateway_);
    coverage_ = CoverageServices::install(*gateway_);  // at first the user covers nothing
    KXAModuleRegistry modules;
    registerMarketsModule(modules);
    auto screen = std::dynamic_pointer_cast<F2QuoteViewControllerPad>(
        F2QuoteViewController::controllerWithUserContext(context_, "ABC US Equity"));
    ASSERT_TRUE(screen);
    window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(screen));
    const auto abc = CoverageServices::companyIdFor("ABC US Equity");
    // Three things must hold before the missing panel means anything: the quote knows the
    // company's id, its first refresh is over, and the covered companies have been asked for.
    ASSERT_TRUE(harness_->runUntil([&] {
        return screen->model()->kestrolanUniqueId() == abc && !screen->refreshing() && !coverage_->requestsOfKind("companyDetails").empty();
    }));
    EXPECT_FALSE(screen->developmentsContainer());

    // The user now covers the company. No quote answers from here on: only the companies can
    // bring the panel.
    ASSERT_TRUE(gateway_->isQuiet());
    harness_->pump();
    coverage_->addCoveringUser(kUser);
    // These applications stop answering: an empty result from the handler means that no reply is
    // sent.
    for (const auto application : {testgateway::ViewServices::kApplicationId, testgateway::QuoteServices::kTransactionApplicationId,
                                   testgateway::QuoteServices::kQuoteLineApplicationId})
        gateway_->setHandler(application, [](const testgateway::GatewayFrame&, const testgateway::SessionInfo&) {
            return std::optional<testgateway::Reply>();
        });
    const auto asked = coverage_->requestsOfKind("companyDetails").size();
    // One second more than the refresh interval, so that the screen's timer fires without the test
    // calling refresh.
    harness_->advance(F2ViewController::kAutoRefreshInterval + 1);  // the screen's own refresh
    ASSERT_TRUE(harness_->runUntil([&] { return coverage_->requestsOfKind("companyDetails").size() > asked; }))
        << "the refresh asks for the covered companies again";
    ASSERT_TRUE(harness_->runUntil([&] { return screen->developmentsContainer() != nullptr; }));
    auto widget = std::dynamic_pointer_cast<F2IBCMDevelopmentWidget>(screen->developmentsContainer()->widget());
    ASSERT_TRUE(widget);
    // The properties are optional, so they are checked before being read through the pointer in
    // the next step.
    ASSERT_TRUE(widget->widgetData()->properties());
    EXPECT_EQ((*widget->widgetData()->properties())["ticker"].stringValue(), "ABC US Equity");
    // The panel's place is directly below the description, so its top edge equals the
    // description's bottom edge.
    EXPECT_EQ(screen->developmentsContainer()->view()->frame().origin.y, screen->descriptionView()->frame().maxY());
    // The panel appears with the companies' answer, while its three events take a further request
    // and so a further wait.
    ASSERT_TRUE(harness_->runUntil([&] { return widget->developments().size() == 3; }));
    EXPECT_EQ(json(coverage_->requestsOfKind("companySpecificEvents").back())["companySpecificEventsRequest"]["companyID"].stringValue(), abc)
        << "the screen asks its core for the developments it loads into the panel";
    harness_->pump();
    EXPECT_FALSE(widget->loadingView()->active());
    EXPECT_FALSE(widget->noResultsLabel()->superview());
    harness_->savePng("quote-pad-developments");
    // The screen is told to go before its end, as a host would do, and the window itself is
    // released in TearDown.
    screen->viewWillDisappear(false);
    screen->viewDidDisappear(false);
    // These slots are static, so what this test leaves in them would still be there for the next
    // one.
    F2QuoteViewControllerPad::setPanelSlots({});
    F2QuoteNewsSectionController::setSlots({});
}

// A grid for a period the user has left is dropped even when it comes back late: the check waits
// until the period-1 grid has reached the core.
TEST_F(CoverageTest, TheCoreDropsAGridOfALeftPeriodWhenItArrives) {
    auto core = F2IBCMKit::coreWithUserContext(context_);
    auto ear = std::make_shared<CoreEar>();
    core->setPresenceDelegate(ear);
    core->setCoverageMonitorDelegate(ear);
    // Presence and groups are fetched to the end first, so the grid fetch below is the one thing
    // still running.
    core->refreshPresenceStatus();
    ASSERT_TRUE(harness_->runUntil([&] { return ear->presence == 1; }));
    core->refreshUserGroups();
    ASSERT_TRUE(harness_->runUntil([&] { return ear->groups == 1; }));
    // The flag has to be false at this point: the wait below takes its change as the sign that the
    // period-1 grid has arrived.
    ASSERT_FALSE(core->service()->hasCoverageMonitorDataBeenProvidedAtLeastOnce());

    core->setCurrentPeriod(1);
    core->refreshCoverageMonitor();
    // Changed after the request but before the queue runs again, so the request itself is still
    // for period 1.
    core->setCurrentPeriod(2);
    ASSERT_TRUE(harness_->runUntil([&] { return core->service()->hasCoverageMonitorDataBeenProvidedAtLeastOnce(); }));
    harness_->pump();
    EXPECT_EQ(ear->grids, 0);
    // The same core and delegate then accept a grid for period 2, which shows that the zero above
    // was a choice and not a broken path.
    core->refreshCoverageMonitor();
    ASSERT_TRUE(harness_->runUntil([&] { return ear->grids == 1; }));
}

// A developments fetch that fails, or whose live reply lacks the list, ends the panel's spinner:
// the person is never left waiting, and the next refresh asks again.
TEST_F(CoverageTest, AFailedDevelopmentsFetchEndsThePanelsWait) {
    const auto views = testgateway::ViewServices::install(*gateway_);
    const auto quotes = testgateway::QuoteServices::install(*gateway_);
    KXAModuleRegistry modules;
    registerMarketsModule(modules);
    // Error is a failed reply and NoList a successful one without its list. Both must lead to the
    // same end on the panel.
    for (const auto script : {CoverageServices::Script::Error, CoverageServices::Script::NoList}) {
        SCOPED_TRACE(static_cast<int>(script));
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);  // no stored list of an earlier case
        coverage_->setScript("companySpecificEvents", script);
        // The demo service keeps counting across both cases, so each case compares with its own
        // starting number.
        const auto asked = coverage_->requestsOfKind("companySpecificEvents").size();
        auto screen = std::dynamic_pointer_cast<F2QuoteViewControllerPad>(
            F2QuoteViewController::controllerWithUserContext(context_, "ABC US Equity"));
        ASSERT_TRUE(screen);
        window_ = harness_->show(std::static_pointer_cast<ui::ViewController>(screen));
        // The panel must exist and its request must be out before the spinner is watched, or an
        // idle spinner could simply be one that has not started.
        ASSERT_TRUE(harness_->runUntil([&] {
            return screen->developmentsContainer() && coverage_->requestsOfKind("companySpecificEvents").size() > asked;
        }));
        auto widget = std::dynamic_pointer_cast<F2IBCMDevelopmentWidget>(screen->developmentsContainer()->widget());
        ASSERT_TRUE(widget);
        // Not a fatal check, so that a spinner that stays up is reported and the screen is still
        // taken down before the next case.
        EXPECT_TRUE(harness_->runUntil([&] { return !widget->loadingView()->active(); })) << "the spinner stays up";
        EXPECT_TRUE(widget->developments().empty());
        if (script == CoverageServices::Script::Error) harness_->savePng("quote-pad-developments-failed");
        screen->viewWillDisappear(false);
        screen->viewDidDisappear(false);
        // Releases this case's window before the next one puts a new screen up.
        window_.reset();
    }
    // Done once after both cases, because the module is registered once for the two of them.
    F2QuoteViewControllerPad::setPanelSlots({});
    F2QuoteNewsSectionController::setSlots({});
}

}  // namespace
