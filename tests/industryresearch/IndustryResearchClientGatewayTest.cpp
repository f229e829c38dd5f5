// The industry-research client against the test gateway: bodies, reply readers, the offline
// cache (served, bypassed, forced fallback, what is stored), error forms, release before the
// reply, delivery after start, and the time-out.
#include <gtest/gtest.h>

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/industryresearch/API/F2QJDataService.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/API/F2QJRequest.h"
#include "src/industryresearch/API/Requests/F2QJBulkSuidBitQuery.h"
#include "src/industryresearch/API/Requests/F2QJChapterQuery.h"
#include "src/industryresearch/API/Requests/F2QJDashboardHierarchyQuery.h"
#include "src/industryresearch/API/Requests/F2QJGridQuery.h"
#include "src/industryresearch/API/Requests/F2QJIndustryListQuery.h"
#include "src/industryresearch/API/Requests/F2QJLayoutQuery.h"
#include "src/industryresearch/API/Requests/F2QJSuidMetaQuery.h"
#include "src/industryresearch/Model/F2QJBit.h"
#include "src/industryresearch/Model/F2QJChapter.h"
#include "src/industryresearch/Model/F2QJDashboardSection.h"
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
#include "src/industryresearch/Utils/F2QJOfflineDataProvider.h"
#include "testing/gateway/industryresearch/IndustryResearchServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using testgateway::IndustryResearchServices;
using transport_test::waitFor;

// Runs the industry-research data service against a test gateway and records what its delegate
// hears. Each test starts a query, waits until the list of heard callbacks has reached an expected
// length, then checks the payload the callback left behind. The gateway side counts the requests
// it received and takes a named fault, so a test can tell a cached answer from a sent one and can
// provoke failures. A query built with the offline provider can be answered from and stored in the
// key-value store, while one built with a null provider leaves the cache out of the picture.
struct Recorder : F2QJDataServiceDelegate {
    // One word per callback, in order of arrival. It grows until a test clears or pops it, so the
    // counts tests wait for run on from one query to the next.
    std::vector<std::string> heard;
    List<F2QJIndustry> industries;
    List<F2QJDashboardSection> sections;
    List<F2QJSqrl> latest;
    List<F2QJLayoutElement> elements;
    std::shared_ptr<F2QJViewData> grid;
    bool gridOffline = false;
    List<F2QJChapter> chapters;
    List<F2QJBit> bits;
    platform::Error error;
    // The comma runs left to right: the payload is in place before the word that the waits look
    // for is appended. Keep that order in the other callbacks too.
    void didGetIndustryList(const List<F2QJIndustry>& i, const Query&) override { industries = i, heard.push_back("industries"); }
    void didGetDashboardHierarchy(const List<F2QJDashboardSection>& s, const List<F2QJSqrl>& l, const Query&) override {
        sections = s, latest = l, heard.push_back("hierarchy");
    }
    void didGetLayout(const List<F2QJLayoutElement>& e, const Query&) override { elements = e, heard.push_back("layout"); }
    // The offline flag is folded into the word, so the source of a grid can be checked from the
    // list alone.
    void didGetGridData(const std::shared_ptr<F2QJViewData>& g, const Query&, bool offline) override {
        grid = g, gridOffline = offline, heard.push_back(offline ? "grid cached" : "grid fresh");
    }
    void didGetChapters(const List<F2QJChapter>& c, const Query&) override { chapters = c, heard.push_back("chapters"); }
    // A null chapter is a valid answer. The list then holds one null element, so its size is 1 and
    // not 0; the word "no chapter" is what tells the two apart.
    void didGetChapter(const std::shared_ptr<F2QJChapter>& c, const Query&) override {
        chapters = {c}, heard.push_back(c ? "chapter" : "no chapter");
    }
    void didGetBulkSuidBits(const List<F2QJBit>& b, const Query&) override { bits = b, heard.push_back("bits"); }
    // The error outlasts a clearing of the list, so check for "failed" first: otherwise an earlier
    // query's error could be read as this one's.
    void qjQueryFailed(const Query&, const platform::Error& e) override { error = e, heard.push_back("failed"); }
    // The lock arrives through its own callback and leaves both the error and the last grid
    // untouched.
    void didGetGridResponseMarketDataLockRequiredForQuery(const Query&) override { heard.push_back("locked"); }
};

class IndustryResearchClientGatewayTest : public transport_test::GatewayScenario {
protected:
    // The manager, the database and the wipe in TearDown must share this id, or stored replies
    // would outlive their test.
    static constexpr std::int64_t kOwner = 4242;
    void SetUp() override {
        GatewayScenario::SetUp();
        services_ = IndustryResearchServices::install(*gateway_);
        // A failed login ends SetUp here and gtest skips the test body but still runs TearDown,
        // which therefore must cope with the members below being null.
        ASSERT_TRUE(login());
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        provider_ = F2QJOfflineDataProvider::create(F2KeyValueDatabase::create(kOwner, owner_, F2KeyValueDatabaseContextQJ));
        recorder_ = std::make_shared<Recorder>();
        service_ = F2QJDataService::initWithDelegate(recorder_, transport_);
    }
    // Wiping the databases gives the next test an empty cache. Several tests ask for the same
    // layout, so a reply left over would be served where the test expects a request to be sent.
    // The owner, built on the transport, is let go before the base fixture tears down.
    void TearDown() override {
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        GatewayScenario::TearDown();
    }
    // True once at least that many callbacks have come, so a surplus one passes unnoticed. Tests
    // for which exactly one matters compare the whole list or its size afterwards. A failure
    // counts as a callback as well, hence the check of the last word after most waits.
    bool heard(std::size_t count) { return waitFor([&] { return recorder_->heard.size() >= count; }); }
    Json::Value lastBody() { return *platform::JsonSerialization::tryParseJsonCpp(services_->requests().back()); }
    // Builds a new query on each call, but for the same industry and region, so all of them share
    // one cache key whatever the provider. That is why a key taken from a query with a null
    // provider finds the reply stored through another. Region 2 is written as "EU" in the body.
    std::shared_ptr<F2QJLayoutQuery> autosLayout(std::shared_ptr<F2QJOfflineDataProvider> provider) {
        return F2QJLayoutQuery::initWithIndustry(F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos"),
                                                 F2QJRegion::initWithRegion(2), std::move(provider));
    }

    std::shared_ptr<IndustryResearchServices> services_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<F2QJOfflineDataProvider> provider_;
    std::shared_ptr<Recorder> recorder_;
    std::shared_ptr<F2QJDataService> service_;
};

TEST_F(IndustryResearchClientGatewayTest, BodiesAreSortedCompactAndMissingPartsGiveNoBody) {
    auto view = F2QJView::create();
    auto growth = F2QJGrowth::create();
    // The view's own "USD" does not reach the request body: "currency" shows up there only after
    // it is set on the grid query further down.
    view->addViewId("V1", growth, F2QJPeriod::initWithPeriodType("A", "Annual"), std::string("P1"), "STD", "USD", true);
    auto period = F2QJPeriod::initWithPeriodType("A", "Annual");
    // This is a second period object, handed to the query itself; its count is the source of
    // "periodCount":5 in the expected body.
    period->setPeriodCount(5);
    const auto autos = F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos");
    const auto eu = F2QJRegion::initWithRegion(2);
    auto grid = F2QJGridQuery::initWithIndustry(autos, eu, view, period, std::nullopt, growth, std::nullopt, nullptr);
    auto bulk = F2QJBulkSuidBitQuery::initWithOfflineDataProvider(nullptr);
    bulk->addSuid("S1");
    // Added twice on purpose: duplicates are kept, and the body lists "S1" two times.
    bulk->addSuid("S1");
    struct Case {
        std::shared_ptr<F2QJQuery> query;
        // Empty when the query lacks a part it cannot do without, such as the region of a layout
        // or the suid of a metadata query.
        std::optional<std::string> body;
    };
    // Bodies are compared as text, so key order and spacing count: "growth" comes before "id"
    // because the keys are sorted. An optional part that is absent is just left out, as in the
    // chapters query, whereas a bulk query with no suid has no body at all.
    const Case cases[] = {
        {F2QJIndustryListQuery::initWithOfflineDataProvider(nullptr), R"({"industryListRequest":{}})"},
        {F2QJDashboardHierarchyQuery::initWithOfflineDataProvider(nullptr), R"({"dashboardHierarchyRequest":{}})"},
        {autosLayout(nullptr), R"({"layoutRequest":{"industry":"KQAUTO","region":"EU"}})"},
        {F2QJLayoutQuery::initWithIndustry(autos, nullptr, nullptr), std::nullopt},
        {grid, R"({"viewDataRequest":{"viewParameters":{"growth":"","id":"V1","industry":"KQAUTO","periodCount":5,)"
               R"("periodType":"A","region":"EU","viewType":"STD"}}})"},
        {F2QJChapterQuery::initWithIndustry(autos, eu, std::nullopt, nullptr), R"({"chaptersRequest":{"industry":"KQAUTO","region":"EU"}})"},
        {F2QJSuidMetaQuery::initWithSuid(std::string("S1"), true, nullptr), R"({"suidMetaRequest":{"getChapter":true,"suid":"S1"}})"},
        {F2QJSuidMetaQuery::initWithSuid(std::nullopt, true, nullptr), std::nullopt},
        {bulk, R"({"bulkSuidBitRequest":{"suid":["S1","S1"]}})"},
        {F2QJBulkSuidBitQuery::initWithOfflineDataProvider(nullptr), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query->description());
        EXPECT_EQ(c.query->requestString(), c.body);
    }
    // Currency and column overrides appear only when there are some.
    grid->setCurrency(std::string("EUR"));
    // The override is set on the view after the grid query was built and had already produced a
    // body. It still appears in the next one, so the query shares the view and builds its body
    // afresh on each call.
    view->setColumnOverrides({{{"title", "P/E"}, {"type", "NUM"}, {"value", "PE"}}});
    const auto parameters = platform::JsonSerialization::parse(*grid->requestString())["viewDataRequest"]["viewParameters"];
    EXPECT_EQ(parameters["currency"].stringValue(), "EUR");
    EXPECT_EQ(parameters["viewColumnOverride"][0]["value"].stringValue(), "PE");

    // A query without a body fails at once, after start has returned.
    auto request = service_->getModulesForQuery(F2QJLayoutQuery::initWithIndustry(autos, nullptr, nullptr));
    EXPECT_TRUE(recorder_->heard.empty());
    ASSERT_TRUE(heard(1));
    EXPECT_EQ(recorder_->heard, std::vector<std::string>{"failed"});
    EXPECT_EQ(recorder_->error.domain, "F2 QJ Error");
    EXPECT_EQ(recorder_->error.code, -1);
    // The failure was decided on the client: nothing reached the gateway.
    EXPECT_TRUE(services_->requests().empty());
}

TEST_F(IndustryResearchClientGatewayTest, HierarchyAndLayoutAreReadIntoTheModel) {
    // The returned request is held in a variable because an unforced request that is released
    // drops its reply, and the wait below would then run out.
    auto hierarchy = service_->getDashboardForQuery(F2QJDashboardHierarchyQuery::initWithOfflineDataProvider(nullptr));
    ASSERT_TRUE(heard(1));
    // An assertion that stops the test, since a failure would also satisfy the wait and the
    // indexing below would then run past empty lists.
    ASSERT_EQ(recorder_->heard.back(), "hierarchy");
    ASSERT_EQ(recorder_->sections.size(), 2u);
    EXPECT_EQ(recorder_->sections[1]->name(), "");
    const auto& sectors = recorder_->sections[0]->sectors();
    ASSERT_EQ(sectors.size(), 3u);  // the empty top-level sector is kept
    EXPECT_TRUE(sectors[2]->industries().empty());
    EXPECT_EQ(sectors[0]->totalIndustries(), 4u);  // two deep sub-sectors
    ASSERT_EQ(sectors[1]->industries().size(), 2u);  // the industry without regions is dropped
    EXPECT_EQ(sectors[1]->industries()[1]->name(), "Unknown");
    ASSERT_EQ(recorder_->latest.size(), 1u);
    EXPECT_EQ(recorder_->latest[0]->type(), "RES");

    auto layout = service_->getModulesForQuery(autosLayout(nullptr));
    ASSERT_TRUE(heard(2));
    ASSERT_EQ(recorder_->heard.back(), "layout");
    std::vector<std::string> ids;
    // An element without an id appears as "?" in the comparison, so it fails readably instead of
    // dereferencing an empty optional.
    for (const auto& element : recorder_->elements) ids.push_back(element->elementId().value_or("?"));
    // The "EVTS" element without content is left out.
    EXPECT_EQ(ids, (std::vector<std::string>{"OVW", "DATA", "RSCH", "NEWS", "RNEWS", "CHAP", "MODS"}));
    const auto& overview = recorder_->elements[0]->overview();
    // The overview is tested before its sqrl is read, and a failure stops the test before the
    // dereferences below.
    ASSERT_TRUE(overview && overview->overviewSqrl());
    EXPECT_EQ(overview->overviewSqrl()->displayType(), "TOGGLER");
    // Checked first because at() throws on a missing key.
    ASSERT_EQ(overview->gridViews().count("Valuation"), 1u);
    EXPECT_EQ(overview->gridViews().at("Valuation")->columnOverrides().size(), 1u);  // the one without "value" is left out
    const auto& data = recorder_->elements[1];
    ASSERT_EQ(data->subElements().size(), 2u);
    EXPECT_TRUE(data->subElements()[1]->view()->isRealTime());
    EXPECT_EQ(recorder_->elements[3]->sqrl()->maxHeadlines(), 500);  // kept as given
    // Compares pointers: the lookup under the "DATA" element must return the very sub-element held
    // there, not an equal copy.
    EXPECT_EQ(F2QJLayoutElement::elementForModuleName("RTN", data), data->subElements()[0]);
}

TEST_F(IndustryResearchClientGatewayTest, ContentRequestsAndTheMarketDataLock) {
    const auto autos = F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos");
    const auto eu = F2QJRegion::initWithRegion(2);
    auto chapters = service_->getChaptersForQuery(F2QJChapterQuery::initWithIndustry(autos, eu, std::nullopt, nullptr));
    ASSERT_TRUE(heard(1));
    ASSERT_EQ(recorder_->chapters.size(), 2u);
    const auto& bit = recorder_->chapters[0]->bits()[0];
    EXPECT_EQ(bit->imageId(), 3101);
    EXPECT_EQ(bit->commandForLinkAtIndex(1), "QJ AUTO EU VAL |V1|A5|P1|USD|X1|");
    EXPECT_FALSE(bit->titleForLinkAtIndex(2));
    auto meta = service_->getSuidMetaDataForQuery(F2QJSuidMetaQuery::initWithSuid(std::string("QJAUTO0001"), true, nullptr));
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(recorder_->heard.back(), "chapter");
    // A story of no chapter is told so (its reader stops waiting), and the reply is not kept.
    const auto lone = F2QJSuidMetaQuery::initWithSuid(std::string("NEWSDEMO0107"), true, provider_);
    auto none = service_->getSuidMetaDataForQuery(lone);
    ASSERT_TRUE(heard(3));
    EXPECT_EQ(recorder_->heard.back(), "no chapter");
    // A condition that is never true turns the wait into a fixed pause, and its false result is
    // expected. Absence cannot be waited for, so the test allows a moment for a wrong store to
    // happen and then looks.
    waitFor([] { return false; }, 0.1);  // a reply stored would be by now
    EXPECT_FALSE(provider_->fetchStringValueForKey(*lone->offlineDataKey()).has_value());
    // Takes the list from three words back to two, so the wait for the bulk reply is again for
    // three. From here on the counts are one lower than the number of queries started: the grid is
    // the fifth query but the fourth word.
    recorder_->heard.pop_back();
    auto bulk = F2QJBulkSuidBitQuery::initWithOfflineDataProvider(nullptr);
    bulk->addSuid("QJAUTO0002");
    auto bits = service_->getBulkSuidBitsForQuery(bulk);
    ASSERT_TRUE(heard(3));
    ASSERT_EQ(recorder_->bits.size(), 1u);
    EXPECT_FALSE(recorder_->bits[0]->pictureLink());

    auto view = F2QJView::create();
    auto period = F2QJPeriod::initWithPeriodType("A", "Annual");
    view->addViewId("V1", F2QJGrowth::create(), period, std::string("P1"), "STD", "USD", true);
    auto grid = service_->getGridForQuery(F2QJGridQuery::initWithIndustry(autos, eu, view, period, std::string("P1"), nullptr,
                                                                          std::nullopt, provider_));
    ASSERT_TRUE(heard(4));
    ASSERT_EQ(recorder_->heard.back(), "grid fresh");
    EXPECT_EQ(recorder_->grid->headerRows(), 1);
    EXPECT_EQ(recorder_->grid->dataRows(), 3);
    EXPECT_EQ(recorder_->grid->columns(), 4);
    // The query was built inline, so its key is read back through the request, which hands it out
    // as a base type and needs the cast.
    const auto key = *std::static_pointer_cast<F2QJQuery>(grid->query())->offlineDataKey();
    // The grid can be heard before it is stored. Without this wait the repeated query could find
    // the cache still empty and be sent.
    ASSERT_TRUE(waitFor([&] { return provider_->fetchStringValueForKey(key).has_value(); }));
    // The same query again is served from the cache, without a request.
    const auto sent = services_->requests().size();
    auto again = service_->getGridForQuery(F2QJGridQuery::initWithIndustry(autos, eu, view, period, std::string("P1"), nullptr,
                                                                           std::nullopt, provider_));
    ASSERT_TRUE(heard(5));
    EXPECT_EQ(recorder_->heard.back(), "grid cached");
    EXPECT_EQ(services_->requests().size(), sent);

    // A grid the user's market data does not cover: told as the lock, and not kept.
    services_->setFault("locked");
    // The new id and "P2" give this query a cache key of its own. Asking for "P1" again would be
    // answered with the grid stored above, and the fault would never be met.
    view->addViewId("V2", F2QJGrowth::create(), period, std::string("P2"), "STD", "USD", true);
    auto locked = service_->getGridForQuery(F2QJGridQuery::initWithIndustry(autos, eu, view, period, std::string("P2"), nullptr,
                                                                            std::nullopt, provider_));
    ASSERT_TRUE(heard(6));
    // A fault stays in force until it is replaced, so it is lifted only once the locked reply has
    // been heard.
    services_->setFault("");
    EXPECT_EQ(recorder_->heard.back(), "locked");
    waitFor([] { return false; }, 0.1);  // a reply stored would be by now
    EXPECT_FALSE(provider_->fetchStringValueForKey(*std::static_pointer_cast<F2QJQuery>(locked->query())->offlineDataKey()).has_value());
}

TEST_F(IndustryResearchClientGatewayTest, CacheForceAndProviderFlag) {
    struct Case {
        const char* what;
        bool force;
        bool returnOffline;
        bool sends;
    };
    // The last row has the provider flag on and still sends, which shows that force outweighs a
    // cache entry that could have been served.
    const Case cases[] = {
        {"plain: served from the cache", false, true, false},
        {"provider flag off: sent and stored again", false, false, true},
        {"forced: sent", true, true, true},
    };
    // Fill the cache once.
    auto first = service_->getModulesForQuery(autosLayout(provider_));
    ASSERT_TRUE(heard(1));
    // The reply is stored on the reply thread just after its delivery was scheduled.
    const auto key = *autosLayout(nullptr)->offlineDataKey();
    // The first case depends on this entry: started too early, it would be sent instead of served.
    ASSERT_TRUE(waitFor([&] { return provider_->fetchStringValueForKey(key).has_value(); }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that a wait for one word is about this case and not an earlier
        // one.
        recorder_->heard.clear();
        services_->clearRequests();
        // A stand-in entry in place of the stored reply shows whether the fresh reply replaced it.
        const std::string standIn = R"({"layoutResponse":{"returnCode":0}})";
        // Only for the cases that send; the plain case has to read the real reply, which this
        // would overwrite.
        if (c.sends) provider_->storeStringValue(standIn, key, 600);
        provider_->setShouldReturnOfflineData(c.returnOffline);
        auto query = autosLayout(provider_);
        query->setForce(c.force);
        auto request = service_->getModulesForQuery(query);
        EXPECT_TRUE(recorder_->heard.empty());  // never from inside start
        ASSERT_TRUE(heard(1));
        EXPECT_EQ(recorder_->heard.back(), "layout");
        EXPECT_EQ(services_->requests().size(), c.sends ? 1u : 0u);
        // The plain case sent nothing, so there is no new reply to wait for.
        if (!c.sends) continue;
        provider_->setShouldReturnOfflineData(true);
        EXPECT_TRUE(waitFor([&] {
            const auto stored = provider_->fetchStringValueForKey(key);
            return stored && *stored != standIn;
        }));
    }
    provider_->setShouldReturnOfflineData(true);

    // A forced query whose send fails falls back to the cache without a failure; without a cache
    // entry it fails with the transport's code and no user information.
    services_->setFault("refuse");
    recorder_->heard.clear();
    // The layout is still in the cache from the last case above, and that entry is what the
    // fallback delivers.
    auto forced = autosLayout(provider_);
    forced->setForce(true);
    service_->getModulesForQuery(forced);  // released at once: the forced request holds itself
    ASSERT_TRUE(heard(1));
    EXPECT_EQ(recorder_->heard.back(), "layout");
    // This test has not asked for the industry list before and the cache started empty, so there
    // is nothing to fall back on.
    auto uncached = F2QJIndustryListQuery::initWithOfflineDataProvider(provider_);
    uncached->setForce(true);
    service_->getIndustriesForQuery(uncached);
    // The list was not cleared after the layout, so the failure is its second word.
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(recorder_->heard.back(), "failed");
    EXPECT_EQ(recorder_->error, platform::Error("F2 QJ Error", 1));
}

TEST_F(IndustryResearchClientGatewayTest, ErrorFormsAreFailuresAndAreNotStored) {
    struct Case {
        const char* fault;
        std::int64_t code;
        std::string message;  // empty: no user information
    };
    // The first three faults come as replies that can be read, and each yields a code with a
    // message: "returnCode", for instance, gives 7 and the response's name followed by "Error".
    // The last two leave nothing to read, so both end as code 1 without user information.
    const Case cases[] = {
        {"error", -1, "Service unavailable"},
        {"errorResponse", 42, "Industry not entitled"},
        {"returnCode", 7, "layoutResponse Error"},
        {"notjson", 1, ""},
        {"refuse", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        services_->setFault(c.fault);
        recorder_->heard.clear();
        // Every case uses the provider and the same cache key, so an error reply stored by one
        // case would be in the way of the next.
        auto request = service_->getModulesForQuery(autosLayout(provider_));
        ASSERT_TRUE(heard(1));
        EXPECT_EQ(recorder_->heard.back(), "failed");
        EXPECT_EQ(recorder_->error.domain, "F2 QJ Error");
        EXPECT_EQ(recorder_->error.code, c.code);
        // The message, when there is one, sits in the user information under a key equal to the
        // error's domain.
        if (c.message.empty())
            EXPECT_TRUE(recorder_->error.userInfo.isNull());
        else
            EXPECT_EQ(recorder_->error.userInfo["F2 QJ Error"].stringValue(), c.message);
    }
    // None of them was stored: a good reply is fetched afterwards.
    services_->setFault("");
    // Drops the requests of the failing cases, so that the count of one below belongs to the good
    // query and shows that it was not served from the cache.
    services_->clearRequests();
    recorder_->heard.clear();
    auto request = service_->getModulesForQuery(autosLayout(provider_));
    ASSERT_TRUE(heard(1));
    EXPECT_EQ(recorder_->heard.back(), "layout");
    EXPECT_EQ(services_->requests().size(), 1u);
}

TEST_F(IndustryResearchClientGatewayTest, ReleasedRequestDropsItsReplyAndSilenceTimesOut) {
    // Holding replies back guarantees that the request is released before its answer can arrive.
    gateway_->setHoldReplies(true);
    {
        auto request = service_->getModulesForQuery(autosLayout(provider_));
        // The request must have reached the gateway before the scope ends; otherwise there might
        // be no held reply to drop and the test would prove nothing.
        ASSERT_TRUE(waitFor([&] { return services_->requests().size() == 1; }));
    }
    gateway_->releaseHeldReplies();
    gateway_->setHoldReplies(false);
    // Gives the late reply time to arrive, so that the empty list below means it was dropped and
    // not merely still on its way.
    waitFor([] { return false; }, 0.3);
    EXPECT_TRUE(recorder_->heard.empty());
    // Nothing was stored either: the next query is sent.
    auto next = service_->getModulesForQuery(autosLayout(provider_));
    ASSERT_TRUE(heard(1));
    // The held request plus this one. Had the dropped reply been stored, this query would have
    // been served from the cache and the count would have stayed at one.
    EXPECT_EQ(services_->requests().size(), 2u);

    // Silence: after 60 s of the platform clock, a connection error; nothing before. Only the
    // service is silent: the gateway answers every heartbeat, though late in real time as on a busy
    // machine, and the clock waits for each answer, else it would outrun them and the transport
    // would cut the connection, failing the request before its time-out.
    services_->setFault("silent");
    recorder_->heard.clear();
    auto silent = service_->getIndustriesForQuery(F2QJIndustryListQuery::initWithOfflineDataProvider(nullptr));
    // Two layout requests came before, so the third is the silent one. It has to be at the gateway
    // before the clock starts to move.
    ASSERT_TRUE(waitFor([&] { return services_->requests().size() == 3; }));
    gateway_->setReplyDelay(0.3);
    // Runs from 1 to 59, which is 59 ticks of one second; the single tick after the check below is
    // the sixtieth.
    for (int second = 1; second < 60; ++second) ASSERT_TRUE(liveTick());
    // A time-out fired too early gets a moment to be delivered, so the check that follows can
    // catch it.
    waitFor([] { return false; }, 0.1);
    EXPECT_TRUE(recorder_->heard.empty());
    ASSERT_TRUE(liveTick());
    ASSERT_TRUE(heard(1));
    EXPECT_EQ(recorder_->heard, std::vector<std::string>{"failed"});
    // Code 0 sets the time-out apart from a failed send, which gives 1, and from a query without a
    // body, which gives -1.
    EXPECT_EQ(recorder_->error, platform::Error("F2 QJ Error", 0));
    // The transport's own time-out later changes nothing.
    for (int second = 0; second < 6; ++second) ASSERT_TRUE(liveTick());
    waitFor([] { return false; }, 0.2);
    // Still the one failure from the sixtieth second: a request that has already failed must not
    // report again.
    EXPECT_EQ(recorder_->heard.size(), 1u);
}

}  // namespace
