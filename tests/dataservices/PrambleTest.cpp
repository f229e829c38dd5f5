/*
 * Runs the full, lazy, observer-wrapped and writer cores against a test gateway, and checks the
 * item tree and the sort codes without one. Replies come later than the calls, so a test starts a
 * request, waits for a line in its Recorder or for a state of the core, and only then checks the
 * rest. The service side shows which requests arrived and what its lists hold. Where timing
 * matters, the test makes the gateway hold its replies, which fixes what is in flight at that
 * moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Pramble/PrambleAppName.h"
#include "src/dataservices/Pramble/PrambleFullCore.h"
#include "src/dataservices/Pramble/PrambleFullCoreDelegate.h"
#include "src/dataservices/Pramble/PrambleLazyCore.h"
#include "src/dataservices/Pramble/PrambleLazyCoreWithObservers.h"
#include "src/dataservices/Pramble/PrambleWriterCore.h"
#include "src/dataservices/Pramble/PrambleWriterCoreDelegate.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "testing/gateway/PrambleServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using transport_test::waitFor;

// Every call a core made, as short lines, on the main thread.
class Recorder : public platform::Object, public PrambleLazyCoreDelegate, public PrambleFullCoreDelegate, public PrambleWriterCoreDelegate {
public:
    // With `alsoInto`, every line also goes there: observers sharing it show the order among them.
    explicit Recorder(std::string name = {}, std::vector<std::string>* alsoInto = nullptr)
        : name_(std::move(name)), alsoInto_(alsoInto) {}
    // The flag prints as 0 or 1 and tells whether a cached copy was allowed, not where the data
    // came from: a live reply to refreshSources(true) is also "sources 1".
    void prambleLazyCoreDidGetSources(PrambleLazyCore&, bool allowCached) override { add("sources " + std::to_string(allowCached)); }
    void prambleLazyCoreDidGetHeadersForSource(PrambleLazyCore&, const std::string& source, bool) override { add("headers " + source); }
    void prambleLazyCoreDidFailToGetSources(PrambleLazyCore&) override { add("sources failed"); }
    void prambleLazyCoreDidFailToGetHeadersForSource(PrambleLazyCore&, const std::string& source) override { add("headers failed " + source); }
    void prambleFullCoreDidGetEverything(PrambleFullCore& core) override {
        // The core is asked during the callback, so the suffix shows its state at the time of the
        // report.
        add(std::string("everything") + (core.hasFailedRequests() ? " with failures" : ""));
    }
    void PrambleWriterCoreDidPutSecuritiesForLID(PrambleWriterCore&, const std::string& lid, const std::vector<std::string>& securities) override {
        add("put " + lid + " " + std::to_string(securities.size()));
    }
    void PrambleWriterCoreDidGetSecuritiesFilter(PrambleWriterCore&, const platform::Value& sources) override {
        // Only the first source gets into the line, so "filter USR" says nothing about the ones
        // after it.
        add("filter " + sources[0].stringValue());
    }
    void PrambleWriterCoreDidFailToPutSecurities(PrambleWriterCore&) override { add("put failed"); }
    void PrambleWriterCoreDidNotGetSecuritiesFilter(PrambleWriterCore&) override { add("filter failed"); }

    // Read and written without a lock, so the callbacks and the test have to share the main
    // thread.
    std::vector<std::string> lines;

private:
    void add(std::string line) {
        lines.push_back(name_.empty() ? line : name_ + ": " + line);
        // The shared list gets the line with its prefix, such as "one: sources 1", which tells the
        // observers apart.
        if (alsoInto_) alsoInto_->push_back(lines.back());
    }
    std::string name_;
    // Not owned: the vector has to outlive the last callback to this recorder.
    std::vector<std::string>* alsoInto_;
};

class PrambleTest : public transport_test::GatewayScenario {
protected:
    static constexpr std::int64_t kOwner = 5151;

    void SetUp() override {
        GatewayScenario::SetUp();
        services_ = testgateway::PrambleServices::install(*gateway_);
        // Uses the transport of the base fixture, so the base SetUp has to run first.
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        ASSERT_TRUE(login());
    }
    void TearDown() override {
        // Every test here uses the same owner, so a stored copy left behind could answer a cached
        // refresh in a later test.
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        GatewayScenario::TearDown();
    }
    // Makes a new requester at each call. Cores that are to share one must be given the same
    // returned pointer.
    std::shared_ptr<F2DataRequester> requester() { return F2DataRequester::create(transport_, owner_); }
    // Looks through all lines so far, so a line from an earlier step satisfies it at once. To wait
    // for a repeat, use a fresh Recorder or count the lines.
    bool heard(const Recorder& recorder, const std::string& line) {
        return waitFor([&] { return std::find(recorder.lines.begin(), recorder.lines.end(), line) != recorder.lines.end(); });
    }

    std::shared_ptr<testgateway::PrambleServices> services_;
    std::shared_ptr<KXATarvoManager> owner_;
};

}  // namespace

TEST_F(PrambleTest, FullCoreLoadsEveryHeaderAndReportsAFailingSource) {
    services_->setFailingSource("IDX");
    auto recorder = std::make_shared<Recorder>();
    auto core = PrambleFullCore::create(requester(), recorder, PrambleAppName::NewsSearch);
    core->refreshEverything(false);
    ASSERT_TRUE(heard(*recorder, "everything with failures"));
    ASSERT_TRUE(core->hasSources());
    // The failing source stays in the list; only its headers are missing.
    ASSERT_EQ(core->sources()->size(), 3u);
    EXPECT_EQ(core->sources()->at(0), PramblePair("Equity Indices", "IDX"));
    // No value means that the headers could not be loaded, while a present but empty list, as for
    // SEC below, means that the source has none.
    EXPECT_FALSE(core->headersForSource("IDX").has_value());
    EXPECT_TRUE(core->headersForSource("SEC")->empty());

    auto filtered = core->sourcesAsPrambleItemsFilteringEmptySources(true);
    ASSERT_EQ(filtered.size(), 1u);  // the failed source and the empty one are left out
    EXPECT_EQ(filtered[0]->code(), "USR");
    ASSERT_EQ(filtered[0]->childItems().size(), 2u);
    EXPECT_EQ(filtered[0]->childItems()[1]->name(), "Technology");
    EXPECT_EQ(core->sourcesAsPrambleItemsFilteringEmptySources(false).size(), 3u);
    EXPECT_NE(services_->requests().front().find(R"("appName":"NSE")"), std::string::npos);
}

TEST_F(PrambleTest, EmptySourcesAreNeverAnnouncedAndADuplicateRequestIsDropped) {
    auto recorder = std::make_shared<Recorder>();
    auto full = PrambleFullCore::create(requester(), recorder, 7);  // an unknown application: ""
    full->refreshEverything(true);
    // This case gives no callback to wait for, so the test watches the core itself.
    ASSERT_TRUE(waitFor([&] { return full->sources().has_value(); }));
    EXPECT_FALSE(full->hasSources());
    // Waits for the very thing that must not happen: the loop runs on for up to 0.3 seconds, so a
    // late callback would still be caught.
    platform::RunLoop::main().runUntil([&] { return !recorder->lines.empty(); }, 0.3);
    EXPECT_EQ(recorder->lines, std::vector<std::string>{}) << "no header request, so nothing to announce";
    EXPECT_NE(services_->requests().back().find(R"("appName":"")"), std::string::npos);

    auto lazyRecorder = std::make_shared<Recorder>();
    auto lazy = PrambleLazyCore::create(requester(), lazyRecorder, PrambleAppName::ResearchHeadlines);
    std::size_t before = services_->requests().size();
    gateway_->setHoldReplies(true);  // the first request stays in flight until the second call is made
    lazy->refreshSources(false);
    // The first request must have reached the service before the second call, or the test would
    // not show a duplicate of a request in flight.
    ASSERT_TRUE(waitFor([&] { return services_->requests().size() == before + 1; }));
    lazy->refreshSources(false);  // the same request is in flight: dropped
    gateway_->setHoldReplies(false);
    ASSERT_TRUE(heard(*lazyRecorder, "sources 0"));
    EXPECT_EQ(services_->requests().size(), before + 1);
    lazy->refreshHeadersForSource("COV", false);
    ASSERT_TRUE(heard(*lazyRecorder, "headers COV"));
    // The whole list is compared, so a second "sources 0" from the dropped call would fail here.
    EXPECT_EQ(lazyRecorder->lines, (std::vector<std::string>{"sources 0", "headers COV"}));
    EXPECT_EQ(lazy->headersForSourceAsPrambleItems("COV").size(), 2u);
}

TEST_F(PrambleTest, OfflineCopyComesBeforeTheLiveReplyToObserversInOrder) {
    auto warm = std::make_shared<Recorder>();
    auto first = PrambleLazyCore::create(requester(), warm, PrambleAppName::PortfolioBenchmarks);
    first->refreshSources(true);
    // Once this line is heard, the first core has had its reply, which leaves the copy that the
    // wrapper below starts from.
    ASSERT_TRUE(heard(*warm, "sources 1"));

    auto wrapper = PrambleLazyCoreWithObservers::create(requester(), PrambleAppName::PortfolioBenchmarks);
    std::vector<std::string> told;  // both observers, in the order they were told
    auto one = std::make_shared<Recorder>("one", &told);
    auto two = std::make_shared<Recorder>("two", &told);
    wrapper->addObserver(one);
    wrapper->addObserver(two);
    // Adding it again must neither move it behind "two" nor make it hear each report twice; the
    // exact lists below would show either.
    wrapper->addObserver(one);  // kept once, in its first place
    const std::size_t before = services_->requests().size();
    gateway_->setHoldReplies(true);  // the live reply waits: what the observers hear now is the copy
    wrapper->refreshSources(true);
    // Asks for both the two lines and the new request: the copy is given in addition to the live
    // request, not in place of it.
    ASSERT_TRUE(waitFor([&] { return told.size() >= 2 && services_->requests().size() == before + 1; }));
    EXPECT_EQ(told, (std::vector<std::string>{"one: sources 1", "two: sources 1"}));
    EXPECT_EQ(wrapper->sources()->at(0).name(), "Alpha Benchmark");
    gateway_->setHoldReplies(false);
    // Two observers times two reports, the copy and then the live reply, make four lines.
    ASSERT_TRUE(waitFor([&] { return told.size() >= 4; }));
    EXPECT_EQ(told, (std::vector<std::string>{"one: sources 1", "two: sources 1", "one: sources 1", "two: sources 1"}));
    EXPECT_EQ(wrapper->sources()->at(0).name(), "Alpha Benchmark");
}

// As the news screens make them: every core from the one requester of the app.
TEST_F(PrambleTest, TwoCoresAskingTheSameAtOnceAreBothAnswered) {
    // Called once and kept, since a second requester() call would give the other core a requester
    // of its own.
    auto appRequester = requester();
    auto oneRecorder = std::make_shared<Recorder>();
    auto twoRecorder = std::make_shared<Recorder>();
    auto one = PrambleLazyCore::create(appRequester, oneRecorder, PrambleAppName::NewsSearch);
    auto two = PrambleLazyCore::create(appRequester, twoRecorder, PrambleAppName::NewsSearch);
    const std::size_t before = services_->requests().size();
    gateway_->setHoldReplies(true);  // both requests are out before either is answered
    one->refreshSources(false);
    two->refreshSources(false);
    // Both equal requests must go out, unlike two calls on one core, where the second is dropped.
    // A miss here does not end the test, so the held replies are still released and the lines
    // below still show which core was answered.
    EXPECT_TRUE(waitFor([&] { return services_->requests().size() == before + 2; }));
    gateway_->setHoldReplies(false);
    EXPECT_TRUE(heard(*oneRecorder, "sources 0"));
    EXPECT_TRUE(heard(*twoRecorder, "sources 0"));
    ASSERT_TRUE(two->sources());
    EXPECT_EQ(two->sources()->size(), 3u);
}

TEST_F(PrambleTest, WriterAddsSecuritiesToWritableListsOnly) {
    auto recorder = std::make_shared<Recorder>();
    auto writer = PrambleWriterCore::create(requester(), recorder, PrambleAppName::Monitors);
    writer->requestPutSecuritiesFilter();
    ASSERT_TRUE(heard(*recorder, "filter USR"));
    writer->putSecurities({"ABC US Equity", "DEF LN Equity"}, "USR:1");
    // The line holds the list and the number of securities put, here two.
    ASSERT_TRUE(heard(*recorder, "put USR:1 2"));
    EXPECT_EQ(services_->securitiesOfList("USR:1"), (std::vector<std::string>{"ABC US Equity", "DEF LN Equity"}));
    writer->putSecurities({"ABC US Equity"}, "MON:1");
    ASSERT_TRUE(heard(*recorder, "put failed"));
    // Checked at the service too: the refused put left nothing behind.
    EXPECT_TRUE(services_->securitiesOfList("MON:1").empty());
    // The monitors' desk lists take additions from the monitors only.
    writer->putSecurities({"GHI US Equity"}, "LP:815");
    ASSERT_TRUE(heard(*recorder, "put LP:815 1"));
    // A recorder of its own is needed, as the first one already holds "put failed" from MON:1 and
    // heard() would return at once.
    auto otherRecorder = std::make_shared<Recorder>();
    auto other = PrambleWriterCore::create(requester(), otherRecorder, PrambleAppName::ResearchHeadlines);
    other->putSecurities({"JKL US Equity"}, "LP:815");
    ASSERT_TRUE(heard(*otherRecorder, "put failed"));
    // The list still holds just what the Monitors writer added, so the refusal changed nothing.
    EXPECT_EQ(services_->securitiesOfList("LP:815"), std::vector<std::string>{"GHI US Equity"});
}

TEST(PrambleItemTest, TreeFromPairsArchiveAndSortTypes) {
    auto pair = [](const char* key, const char* value) { return F2Pair::create(key, value); };
    // A name comes before the code it belongs to: A goes with L1, B with L2, and C with L1 again,
    // which adds no third child. L0 stands before any source and "Other" is no known key, so
    // neither shows up in the tree. S2 comes without a PrambleSrc and opens a second source with
    // an empty name and no children.
    F2Pair::Array pairs{pair("PrambleCode", "L0"), pair("PrambleSrc", "S"), pair("PrambleSrcCode", "S1"), pair("PrambleName", "A"),
                        pair("PrambleCode", "L1"), pair("PrambleName", "B"), pair("PrambleCode", "L2"), pair("PrambleName", "C"),
                        pair("PrambleCode", "L1"), pair("Other", "x"), pair("PrambleSrcCode", "S2")};
    auto sources = F2PrambleItem::ticlItemsWithPairs(pairs);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0]->name(), "S");
    ASSERT_EQ(sources[0]->childItems().size(), 2u);
    EXPECT_EQ(sources[0]->childItems()[0]->name(), "A");  // the first name of L1 stays
    EXPECT_EQ(sources[1]->name(), "");
    EXPECT_TRUE(sources[1]->childItems().empty());

    auto copy = sources[0]->copyItem();
    // The copy has a child list of its own: adding L3 to it leaves the original with two.
    copy->addChildItem(F2PrambleItem::itemWithName("D", "L3"));
    EXPECT_EQ(sources[0]->childItems().size(), 2u);

    Archivable::Coder coder;
    sources[0]->encodeWithCoder(coder);
    auto restored = F2PrambleItem::itemWithCoder(coder);
    ASSERT_EQ(restored->childItems().size(), 2u);
    EXPECT_EQ(restored->childItems()[1]->code(), "L2");
    // An archive without its version key still gives an item, but its children are not read.
    coder.erase(F2PrambleItem::kVersionKey);
    EXPECT_TRUE(F2PrambleItem::itemWithCoder(coder)->childItems().empty());

    // Sort codes both ways; an unknown code is 0, and 0 or a type past the table is "SRC".
    const struct {
        const char* code;
        int type;
    } sorts[] = {{"BEST", 1}, {"WORST", 2}, {"CHG", 3}, {"ABC", 4}, {"FLOW", 5}, {"ACTIVE", 6}, {"DATE", 7}};
    for (const auto& sort : sorts) {
        SCOPED_TRACE(sort.code);
        // The type comes from the code alone; the name "label" plays no part.
        EXPECT_EQ(F2PrambleItem::sortTypeFromPrambleSortItem(F2ListItem::itemWithName("label", sort.code).get()), sort.type);
        const auto back = F2PrambleItem::prambleSortItemFromSortType(static_cast<std::uint8_t>(sort.type));
        EXPECT_EQ(back->code(), sort.code);
        // On the way back the code serves as the name too, so a label does not survive the round
        // trip.
        EXPECT_EQ(back->name(), sort.code);
    }
    // Codes are matched by case: "date" gives 0, although "DATE" is 7.
    EXPECT_EQ(F2PrambleItem::sortTypeFromPrambleSortItem(F2ListItem::itemWithName("Date", "date").get()), 0);
    EXPECT_EQ(F2PrambleItem::sortTypeFromPrambleSortItem(nullptr), 0);
    EXPECT_EQ(F2PrambleItem::prambleSortItemFromSortType(0)->code(), "SRC");
    // The table ends at 7, so 9 falls back just as 0 does.
    EXPECT_EQ(F2PrambleItem::prambleSortItemFromSortType(9)->code(), "SRC");
    EXPECT_EQ(PrambleAppName::stringFromAppName(3), "5336");
}
