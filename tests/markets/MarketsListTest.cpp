/*
 * Checks the grouped market monitors at three levels. Hand-built reply bytes first go through the
 * response reader, and the request's body and cache settings are read back. Then a list model with
 * no requester is given component dictionaries directly, to show how they become groups and when
 * observers are told. Last, the same model runs over the demo gateway, where the monitor service's
 * components come first and the grouped monitors request is made only when that service fails and
 * the model has no lists. Those last tests share one owner's key-value databases, so these are
 * wiped between stages and after each test.
 */
#include <gtest/gtest.h>

#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/IOException.h"
#include "src/markets/Markets/F2MarketMonitorsListModel.h"
#include "src/markets/Markets/ListGroupedMonitorsRequest.h"
#include "testing/gateway/ViewServices.h"
#include "testing/gateway/ViewServicesWriter.h"
#include "testing/gateway/markets/MarketsServices.h"
#include "testing/gateway/markets/MonitorServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using platform::Value;
using testgateway::ViewServicesWriter;

// The outcome of one parse. A code of 0 with an empty message means success; otherwise code and
// message come from the exception, and groups stays empty because it is filled only after the
// reader has returned.
struct Parsed {
    std::vector<std::shared_ptr<ViewGroup>> groups;
    int code = 0;
    std::string message;
};

// Makes a new request and response for each payload, so nothing read in one case can carry over
// into the next. Exceptions of other types than the two caught here go through to the test and
// fail it.
Parsed parse(const std::vector<std::uint8_t>& bytes) {
    auto request = ListGroupedMonitorsRequest::create(117, "iPhone");
    auto response = ListGroupedMonitorsResponse::create(request);
    Parsed parsed;
    try {
        // For the empty payload data() may be a null pointer, so the length of 0 is what describes
        // the input.
        response->initWithPayload(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "");
        parsed.groups = response->groups;
    } catch (const BackendErrorException& e) {
        parsed.code = e.errorCode();
        parsed.message = e.reason();
        // This has to look at the response itself: parsed.groups is never filled on failure, so
        // the table's empty summary would match even if the response still held half-read groups.
        EXPECT_TRUE(response->groups.empty()) << "groups read before a failure are dropped";
    } catch (const IOException& e) {
        // No row of the table expects -100, so an IOException that gets out of the reader shows up
        // as a wrong code, with its reason next to it.
        parsed.code = -100;
        parsed.message = e.reason();
    }
    return parsed;
}

// One view: key, name, extra text (with its dropped follower when not empty), short name, bytes.
void view(ViewServicesWriter& out, const std::string& key, const std::string& extra, std::int32_t byteCount,
          const std::vector<std::uint8_t>& bytes) {
    // The reader takes the fields by position, so the order of these calls is the format under
    // test. Moving one of them shifts the fields that follow it.
    out.utf(key);
    out.int32(7);
    out.utf(key + " long");
    out.boolean(true);
    out.utf(extra);
    // The follower is written only after a non-empty extra text. A reader that forgot to drop it
    // would take "skipped" for the next field, and the rest of the view would be off by one text.
    if (!extra.empty()) out.utf("skipped");
    out.utf("other");
    out.utf(key + "S");
    // The count is passed apart from the bytes so that a case can make them disagree, such as -5
    // with no bytes or 0x7FFFFFFF with only two.
    out.int32(byteCount);
    for (auto b : bytes) out.byte(b);
}

std::vector<std::uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

TEST(GroupedMonitorsReplyTest, ReadsWholeOrFails) {
    // Expected wherever the payload ends before the counts in it are satisfied: the huge byte
    // count, the reply cut in a view and the huge group count.
    constexpr const char* kEnd = "Unexpected end of response data - possibly due to bad coverage";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> payload;
        int code;
        std::string message;
        std::vector<std::string> summary;  // "group:key,key"
    };
    // Starts the payload with the "0|" status that the "status only" row shows to be a success,
    // then lets the row write its body. Error rows skip this and give their status as plain text.
    auto build = [](auto fill) {
        ViewServicesWriter out("0|");
        fill(out);
        return out.take();
    };
    const Case cases[] = {
        {"status only", text("0|"), 0, "", {}},
        {"no groups", build([](auto& o) { o.int32(0); }), 0, "", {}},
        {"negative groups", build([](auto& o) { o.int32(-3); }), 0, "", {}},
        {"empty group kept", build([](auto& o) { o.int32(1), o.utf("Rates"), o.int32(-1); }), 0, "", {"Rates:"}},
        {"extra text and bytes",
         build([](auto& o) {
             // One group, its name, then a count of three views. B, with both extra text and
             // bytes, stands between two plain views: if its follower or its three bytes were left
             // unread, C's key would come out wrong.
             o.int32(1), o.utf("G"), o.int32(3);
             view(o, "A", "", 0, {});
             view(o, "B", "x", 3, {1, 2, 3});
             view(o, "C", "", 0, {});
         }),
         0, "", {"G:A,B,C"}},
        {"negative byte count reads none",
         build([](auto& o) {
             // B comes straight after the view with the count of -5, so it can be read correctly
             // only if that count consumed nothing.
             o.int32(1), o.utf("G"), o.int32(2);
             view(o, "A", "", -5, {});
             view(o, "B", "", 0, {});
         }),
         0, "", {"G:A,B"}},
        {"a huge byte count reserves nothing",
         build([](auto& o) {
             // The count promises 2147483647 bytes and two follow. Reserving room for the count up
             // front could throw a standard allocation exception, which parse does not catch; the
             // row wants the ordinary end-of-data error instead.
             o.int32(1), o.utf("G"), o.int32(1);
             view(o, "A", "", 0x7FFFFFFF, {1, 2});
         }),
         -1, kEnd, {}},
        {"cut in a view", [] { auto b = testgateway::MarketsServices::groupedMonitorsReply(); b.resize(b.size() - 6); return b; }(), -1, kEnd, {}},
        {"a huge group count", build([](auto& o) { o.int32(0x7FFFFFFF); }), -1, kEnd, {}},
        {"error status", text("-5|Locked|"), -5, "Locked", {}},
        {"empty payload", {}, -1, "No response from server", {}},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(c.payload);
        EXPECT_EQ(parsed.code, c.code) << c.what;
        EXPECT_EQ(parsed.message, c.message) << c.what;
        std::vector<std::string> summary;
        for (const auto& g : parsed.groups) {
            std::string line = g->name + ":";
            // The comma goes before each view but the first, so views A, B and C in group G give
            // "G:A,B,C", and a group without views gives its name and the colon alone, as in
            // "Rates:".
            for (std::size_t i = 0; i < g->views.size(); ++i) line += (i ? "," : "") + g->views[i]->viewKey;
            summary.push_back(line);
        }
        EXPECT_EQ(summary, c.summary) << c.what;
    }
    // Field order: the short name comes after the other text on the wire.
    const auto demo = parse(testgateway::MarketsServices::groupedMonitorsReply());
    // The sizes are asserted, not just expected, because the lines below index into both lists.
    ASSERT_EQ(demo.groups.size(), 2u);
    ASSERT_EQ(demo.groups[0]->views.size(), 2u);
    const auto& fx = *demo.groups[0]->views[1];
    EXPECT_EQ(fx.viewKey, "FXGN");
    EXPECT_EQ(fx.name, "World Currency Rates");
    EXPECT_EQ(fx.displayName, "WCR");
    EXPECT_EQ(fx.extraText, "FX");
    EXPECT_EQ(fx.extraBytes, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(demo.groups[1]->views.empty());
}

// The second argument of create ends up in the body, while 117 travels beside it as the
// application id and does not appear in the body text.
TEST(GroupedMonitorsReplyTest, RequestBodyAndFreshness) {
    auto request = ListGroupedMonitorsRequest::create(117, "iPad");
    // What goes to the gateway: the body and the application that receives it.
    const auto sent = std::dynamic_pointer_cast<const TransactionServerRequest>(
        request->getServerRequest(TransactionServerRequest::TYPE_NAME));
    // The cast gives null if the request hands back another type, and the checks below dereference
    // the result.
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->serialise()->toString(), "8|iPad");
    EXPECT_EQ(sent->getAppId(), 117);
    EXPECT_EQ(request->body(), sent->serialise()->toString());
    EXPECT_EQ(request->cacheRefreshTime(), 3600);
    EXPECT_TRUE(request->isCachable());
    EXPECT_FALSE(request->getServerRequest("other"));
}

// Builds one component entry. Its id decides how the model files it: an id that starts with
// "*LEGACY*", in whatever case, becomes a view key, and another id stays a component id.
Value member(const std::string& id, const std::string& name, const std::string& longName) {
    return Value::dictionary({{"componentId", Value(id)}, {"name", Value(name)}, {"longName", Value(longName)}});
}

// Counts notifications, so a test can tell both that a change was announced and that a repeated
// reply was not.
class Observer : public F2MarketMonitorsListModelObserver {
public:
    void observedObjectDidChange(F2MarketMonitorsListModel&) override { ++changes; }
    int changes = 0;
};

// Writes one line for each group, marking a view key with "=v" and a component id with "=c".
// "WEI=vWEI" is thus a monitor with the short name WEI, found by view key and without a component
// id.
std::vector<std::string> summary(const F2MarketMonitorsListModel& model) {
    std::vector<std::string> lines;
    for (const auto& group : model.groups()) {
        std::string line = group->name + ":";
        for (const auto& m : group->monitors)
            line += " " + m->displayName + (m->viewKey ? "=v" + *m->viewKey : "") + (m->componentID ? "=c" + *m->componentID : "");
        lines.push_back(line);
    }
    return lines;
}

TEST(MarketMonitorsListModelTest, ComponentsBecomeGroups) {
    // There is no requester here, so the test plays the service and hands its replies to the model
    // itself.
    auto model = F2MarketMonitorsListModel::create(nullptr, "iPhone");
    Observer observer;
    model->addObserver(&observer);
    // The reply mixes the prefix in three casings, a short name used twice, a group with no
    // members and a top-level component with no list of its own.
    const Value reply = Value::dictionary(
        {{"components",
          Value::array({Value::dictionary({{"name", Value("World Indices")},
                                           {"components", Value::array({member("*LEGACY*WEI", "WEI", "World Equity Indices"),
                                                                        member("*legacy*FXGN", "WCR", "World Currency Rates"),
                                                                        member("*LeGaCy*dup", "WCR", "Later Rates")})}}),
                        Value::dictionary({{"name", Value("Credit")}, {"components", Value::array({member("WCDS", "WCDS", "World CDS")})}}),
                        Value::dictionary({{"name", Value("Empty")}, {"components", Value::array({})}}),
                        member("ORPHAN", "ORPHAN", "Orphan")})}});
    model->didGetComponentsReponse(reply);
    EXPECT_EQ(observer.changes, 1);
    // "*legacy*FXGN" loses its prefix and becomes view key FXGN, while WCDS has none and stays a
    // component id. The empty group and the orphan leave no line, unlike the grouped monitors
    // reply, where an empty group is kept.
    EXPECT_EQ(summary(*model), (std::vector<std::string>{"World Indices: WEI=vWEI WCR=vFXGN WCR=vdup", "Credit: WCDS=cWCDS"}));
    // The same lists again (the live reply after the kept copy) are no news: nobody reloads.
    const auto heldGroup = model->groupAtIndex(0);
    model->didGetComponentsReponse(reply);
    EXPECT_EQ(observer.changes, 1);
    // Compares the pointers, not the contents: the model has to keep its group objects when a
    // reply brings nothing new.
    EXPECT_EQ(model->groupAtIndex(0), heldGroup);
    // The groups hold four monitors, but two of them are called WCR and this collection has one
    // entry for each short name.
    EXPECT_EQ(model->monitors().size(), 3u);
    EXPECT_EQ(*model->monitorForDisplayName("WCR")->viewKey, "dup") << "the later of two short names";
    EXPECT_FALSE(model->monitorForDisplayName("ORPHAN"));

    using Path = F2MarketMonitorsListModel::IndexPath;
    // The names "x" and "y" match nothing in the lists, so a path can only come from the id.
    // Credit is group 1 and WCDS its first row, which gives {1, 0}.
    F2MarketMonitor byComponent{"x", "y", std::nullopt, "WCDS"};
    EXPECT_EQ(model->indexPathOfMonitor(&byComponent), (Path{1, 0}));
    F2MarketMonitor byKey{"x", "y", "FXGN", std::nullopt};
    EXPECT_EQ(model->indexPathOfMonitor(&byKey), (Path{0, 1}));
    // A missing or empty id must find nothing, even though the view-key monitors in the first
    // group have no component id either.
    EXPECT_FALSE(model->indexPathOfMonitorByComponentId(std::string()));
    EXPECT_FALSE(model->indexPathOfMonitorByComponentId(std::nullopt));

    // Only top-level components: empty lists, observers told.
    model->didGetComponentsReponse(Value::dictionary({{"components", Value::array({member("ORPHAN", "O", "O")})}}));
    EXPECT_EQ(observer.changes, 2);
    EXPECT_TRUE(model->groups().empty());
    // The observer was declared after the model and so is destroyed before it; it is taken off the
    // model while both still exist.
    model->removeObserver(&observer);
}

// The model against the demo services: the monitor service's components, or the grouped monitors
// when the service gives none and nothing is known yet.
class MarketMonitorsGatewayTest : public dataservices_test::TransactionLayerScenario {
protected:
    // Names the owner whose databases the tests use. Creating the owner and wiping its data must
    // use the same value, or lists stored by one test could reach the next.
    static constexpr std::int64_t kOwner = 1170;
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        // The view services come first because the markets services are installed with them, and
        // login comes last, when the services are in place. A failed assertion in SetUp makes
        // gtest skip the test body.
        views_ = testgateway::ViewServices::install(*gateway_);
        markets_ = testgateway::MarketsServices::install(*gateway_, views_);
        monitors_ = testgateway::MonitorServices::install(*gateway_);
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
    }
    void TearDown() override {
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        // The owner was created with the transport, so it is released before the base class takes
        // its own parts down.
        owner_.reset();
        TransactionLayerScenario::TearDown();
    }
    // Each model gets its own requester on the fixture's one owner. That is why a test that needs
    // a model without lists wipes the owner's databases before calling this.
    std::shared_ptr<F2MarketMonitorsListModel> model(Observer& observer) {
        auto made = F2MarketMonitorsListModel::create(F2DataRequester::create(transport_, owner_), "iPhone");
        made->addObserver(&observer);
        return made;
    }
    std::shared_ptr<testgateway::ViewServices> views_;
    std::shared_ptr<testgateway::MarketsServices> markets_;
    std::shared_ptr<testgateway::MonitorServices> monitors_;
    std::shared_ptr<KXATarvoManager> owner_;
};

TEST_F(MarketMonitorsGatewayTest, ServiceComponentsThenTheFallback) {
    Observer observer;
    auto live = model(observer);
    ASSERT_TRUE(transport_test::waitFor([&] { return observer.changes >= 1; }));
    EXPECT_EQ(summary(*live).front(), "World Indices: WEI=vWEI WCR=vFXGN");
    EXPECT_TRUE(markets_->groupedRequests().empty());

    // The service fails while lists exist: they stay, no fallback.
    monitors_->setScript("components", testgateway::MonitorServices::Script::Error);
    // Taken before the failing refresh, so the comparison at the end covers that refresh and does
    // not depend on how many changes the first load announced.
    const int before = observer.changes;
    const auto lists = summary(*live);
    live->refresh(true);
    // The first request came from loading and the second from the refresh. This only shows that
    // the second one was sent; its failure may still be on the way.
    ASSERT_TRUE(transport_test::waitFor([&] { return monitors_->requestsOfKind("components").size() >= 2; }));

    // Without lists the grouped monitors answer: empty groups kept. This model's failure comes
    // back after the first one's, so once it has fallen back the first failure has been heard.
    F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
    Observer second;
    auto fallback = model(second);
    ASSERT_TRUE(transport_test::waitFor([&] { return second.changes >= 1; }));
    // The group name tells the two sources apart: "World Indices" comes from the components and
    // "Indices" from the grouped monitors.
    EXPECT_EQ(summary(*fallback), (std::vector<std::string>{"Indices: WEI=vWEI WCR=vFXGN", "Rates:"}));
    EXPECT_EQ(markets_->groupedRequests(), (std::vector<std::string>{"iPhone"})) << "only the model without lists fell back";
    EXPECT_EQ(observer.changes, before);
    EXPECT_EQ(summary(*live), lists);
    live->removeObserver(&observer);
    fallback->removeObserver(&second);
}

TEST_F(MarketMonitorsGatewayTest, AFailedFallbackChangesNothing) {
    monitors_->setScript("components", testgateway::MonitorServices::Script::Error);
    // The scripted error serves one answer only: the later request succeeds without the script
    // being reset.
    markets_->scriptError(-5, "Locked");
    Observer observer;
    auto failed = model(observer);
    ASSERT_TRUE(transport_test::waitFor([&] { return markets_->groupedRequests().size() == 1; }));
    // The next try is answered after the failed one: only it tells the observer. A try made while
    // the failed one is still on its way back joins it (identical requests are merged), so the
    // user tries again until a second request goes out; by then the failure has come back. The
    // second answer is held until the failure has been checked to have changed nothing.
    gateway_->setHoldNewReplies(true);
    // The condition acts as well as checks: each poll tries again until the second request is
    // seen, then stops, so no further tries are started.
    ASSERT_TRUE(transport_test::waitFor([&] {
        if (markets_->groupedRequests().size() < 2) failed->legacyDataSource()->refresh(true);
        return markets_->groupedRequests().size() >= 2;
    }));
    // With the second answer held back, a quiet gateway means the failed one has been delivered,
    // so the checks below cannot pass merely because they ran too early.
    ASSERT_TRUE(transport_test::waitFor([&] { return gateway_->isQuiet(); }));
    EXPECT_FALSE(failed->hasAnswered());
    EXPECT_EQ(observer.changes, 0);
    // Holding is switched off before the release, so replies made from here on are not held up as
    // well.
    gateway_->setHoldNewReplies(false);
    gateway_->releaseHeldReplies();
    ASSERT_TRUE(transport_test::waitFor([&] { return observer.changes >= 1; }));
    EXPECT_EQ(observer.changes, 1);
    EXPECT_EQ(failed->groups().size(), 2u);
    failed->removeObserver(&observer);
}

}  // namespace
