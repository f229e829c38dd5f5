// The report screen's model over a scripted report service: the choice it starts with, loading,
// what a later topics reply does to the rows, and asking for the report.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/Utility/Security.h"
#include "src/quote/PIB/F2PIBService.h"
#include "src/quote/PIB/F2PIBTopic.h"
#include "src/quote/PIB/F2PIBTopicDetails.h"
#include "src/quote/ui/PIB/F2KeyValueStorePIBSettings.h"
#include "src/quote/ui/PIB/F2PIBController.h"
#include "src/quote/ui/PIB/F2PIBTopicListItem.h"
#include "src/quote/ui/PIB/F2PIBTopicListModel.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using Topics = std::vector<std::shared_ptr<F2PIBTopic>>;
using DetailsList = std::vector<std::shared_ptr<F2PIBTopicDetails>>;

// Records each call; the test answers through the delegate it was given.
class ScriptedService : public F2PIBService {
public:
    // The reply is not made here, so the model stays in its loading state until the test calls the
    // kept delegate. The userTemplate flag is recorded because it shows whether the model asked
    // for the service's defaults or had a saved choice.
    void fetchTopicsForSecurity(const std::shared_ptr<Security>&, bool userTemplate,
                                std::shared_ptr<F2PIBServiceDelegate> delegate) override {
        userTemplates.push_back(userTemplate);
        // The parameter hides the member of the same name, so `this->` is needed; without it the
        // member would stay null and the test could not answer.
        this->delegate = std::move(delegate);
    }
    void fetchTopicsDetailsForSecurity(const std::shared_ptr<Security>&, const std::optional<std::string>& ticker,
                                       const std::optional<std::string>& exchange, const std::vector<std::string>& topics,
                                       std::shared_ptr<F2PIBServiceDelegate> delegate) override {
        // The report flow names its security by the object alone. An optional holding an empty
        // string would fail this check too, since it tests for presence and not for content.
        EXPECT_FALSE(ticker || exchange);
        detailsAsked.push_back(topics);
        this->delegate = std::move(delegate);
    }
    void generateReportForSecurity(const std::shared_ptr<Security>&, const DetailsList& details,
                                   std::shared_ptr<F2PIBServiceDelegate> delegate) override {
        std::vector<std::string> ids;
        // The ids are kept in the order in which the model sent the details, so a test can check
        // the order as well as the members.
        for (const auto& d : details) ids.push_back(d->topicID());
        generated.push_back(ids);
        this->delegate = std::move(delegate);
    }
    std::vector<bool> userTemplates;
    std::vector<std::vector<std::string>> detailsAsked;
    std::vector<std::vector<std::string>> generated;
    std::shared_ptr<F2PIBServiceDelegate> delegate;
};

// Settings held in memory. The count of writes lets a test tell that nothing was saved, which
// comparing the ids alone could not show if the same set were saved again.
class MemorySettings : public F2PIBSettings {
public:
    std::set<std::string> selectedTopicIDs() const override { return ids; }
    void setSelectedTopicIDs(const std::set<std::string>& value) override {
        ids = value;
        ++writes;
    }
    std::set<std::string> ids;
    int writes = 0;
};

// The caller's own delegate for a report request. The topics and details replies leave no trace in
// `heard`, so the list holds just the results of requests, in the order they arrived.
class Outcome : public F2PIBServiceDelegate {
public:
    void pibServiceDidGetTopics(const std::shared_ptr<F2PIBService>&, const Topics&, const std::shared_ptr<Security>&) override {}
    void pibServiceDidUpdateTopicDetails(const std::shared_ptr<F2PIBService>&, const DetailsList&,
                                         const std::shared_ptr<Security>&) override {}
    void pibServiceDidFinishWithError(const std::shared_ptr<F2PIBService>&, const platform::Error& error,
                                      const std::shared_ptr<Security>&) override {
        heard.push_back("error " + std::to_string(error.code));
    }
    void pibServiceDidGenerateReportForSecurity(const std::shared_ptr<F2PIBService>&, const std::shared_ptr<Security>&,
                                                const std::string& token) override {
        heard.push_back("token " + token);
    }
    std::vector<std::string> heard;
};

// Everything shown is derived from the id: "A" gives the name "A name", which is what Rig::rows()
// prints. `enabled` marks a topic the service chooses by default, and `hasDetails` marks one whose
// details the model waits for before loading ends.
std::shared_ptr<F2PIBTopic> Topic(const std::string& id, bool enabled, bool hasDetails, const std::string& line = "line") {
    return F2PIBTopic::initWithTopicID(id, id + " name", id + " title", line, enabled, hasDetails);
}

// The value is an array holding the id alone, enough to make a details object that is not empty
// and belongs to a known topic.
std::shared_ptr<F2PIBTopicDetails> Details(const std::string& id, const std::string& title = "") {
    return F2PIBTopicDetails::initWithTopicID(id, std::nullopt, title, "", platform::Value::array({platform::Value(id)}));
}

// Holds one model with its scripted surroundings. The controller stays null until start(), so
// anything that uses list(), rows() or row() has to come after it.
struct Rig {
    std::shared_ptr<Security> security = Security::create("ABC US Equity");
    std::shared_ptr<ScriptedService> service = std::make_shared<ScriptedService>();
    std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
    std::shared_ptr<F2PIBController> controller;

    // The real service lets go of a delegate once its call has answered; this one keeps the last.
    ~Rig() { service->delegate.reset(); }
    // Kept apart from construction so that a test can first fill the settings or name the
    // security; the saved choice decides what the first fetch asks for.
    void start() {
        controller = F2PIBController::initWithSecurity(security, service, settings);
        controller->start();
    }
    // Answers through whichever delegate the service was given last. That pointer is null until
    // the model has made its first fetch, so start() must come first; after that a second reply
    // can be sent at any time.
    void topics(const Topics& t) { service->delegate->pibServiceDidGetTopics(service, t, security); }
    void details(const DetailsList& d) { service->delegate->pibServiceDidUpdateTopicDetails(service, d, security); }
    F2PIBTopicListModel& list() { return *controller->topicsListModel(); }
    // Puts a row's state into one string, so a single comparison covers order, name, tick and
    // availability. A ticked row reads "A name [x]", and one that cannot be chosen reads "B name [
    // ] (unavailable)".
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (const auto& item : list().topicListItems())
            out.push_back(item->name + (item->checked ? " [x]" : " [ ]") + (item->selectable ? "" : " (unavailable)"));
        return out;
    }
    // Returns the shared pointer itself, so a test can hold a row across replies and compare
    // identity. An index past the end throws from at() and fails the test.
    std::shared_ptr<F2PIBTopicListItem> row(std::size_t i) { return list().topicListItems().at(i); }
};

TEST(ReportFlowTest, WithoutASavedChoiceTheServiceDefaultsAreChosenAndLoadingEndsWithTheDetails) {
    Rig rig;
    rig.start();
    // The settings are empty, so the flag is true and the service's defaults are asked for. The
    // comparison with a one-element vector also shows that the topics were fetched once.
    EXPECT_EQ(rig.service->userTemplates, std::vector<bool>{true});
    EXPECT_TRUE(rig.controller->isLoadingTopics());
    EXPECT_FALSE(rig.controller->canGenerateReport());

    // The three topics differ on purpose: A is a default without details, B has details but is no
    // default, and C is both. The ticks therefore follow `enabled` alone and the waiting follows
    // `hasDetails` alone.
    rig.topics({Topic("A", true, false), Topic("B", false, true), Topic("C", true, true)});
    EXPECT_EQ(rig.rows(), (std::vector<std::string>{"A name [x]", "B name [ ]", "C name [x]"}));
    EXPECT_TRUE(rig.controller->isLoadingTopics());  // B and C wait for details
    // Details are asked for the whole reply in one call, A included, although A says it has none.
    EXPECT_EQ(rig.service->detailsAsked, (std::vector<std::vector<std::string>>{{"A", "B", "C"}}));
    EXPECT_EQ(rig.controller->numTopicsTotal(), 3u);
    // A and C are the two defaults, so the count is 2 of 3 before any tap.
    EXPECT_EQ(rig.controller->numTopicsSelected(), 2u);

    // A is missing from this reply, which does not hold loading up, because A never announced
    // details.
    rig.details({Details("B", "B from details"), Details("C")});
    EXPECT_FALSE(rig.controller->isLoadingTopics());
    EXPECT_TRUE(rig.controller->canGenerateReport());
    // Taking over the defaults is not a choice of the user's, so nothing is written to the
    // settings.
    EXPECT_EQ(rig.settings->writes, 0);
}

TEST(ReportFlowTest, ASavedChoiceIsTheChoiceWhateverTheDefaultsSay) {
    Rig rig;
    // This has to be set before start(), which is when the model decides whether to ask for the
    // defaults.
    rig.settings->ids = {"B"};
    rig.start();
    // With a saved choice the flag is false.
    EXPECT_EQ(rig.service->userTemplates, std::vector<bool>{false});
    // The defaults and the saved choice contradict each other here: A is enabled but not saved, B
    // is saved but not enabled. The ticks that follow can only come from the saved set.
    rig.topics({Topic("A", true, false), Topic("B", false, false)});
    EXPECT_EQ(rig.rows(), (std::vector<std::string>{"A name [ ]", "B name [x]"}));
    // Topics none of which has details: loading ends with them, the details are still asked.
    EXPECT_FALSE(rig.controller->isLoadingTopics());
    EXPECT_TRUE(rig.controller->canGenerateReport());
    EXPECT_EQ(rig.service->detailsAsked.size(), 1u);

    // Choosing changes the store only when a report is asked for.
    rig.controller->deselectItem(rig.row(1));
    // B was the one chosen topic, so the count falls to zero and a report can no longer be asked
    // for.
    EXPECT_FALSE(rig.controller->canGenerateReport());
    rig.controller->selectItem(rig.row(0));
    EXPECT_EQ(rig.settings->writes, 0);
    // The model now has A chosen while the store still says B; leaving the screen without a report
    // would keep the old choice.
    EXPECT_EQ(rig.settings->ids, std::set<std::string>{"B"});
}

TEST(ReportFlowTest, DetailsThatLeaveATopicOutEndLoadingAndThatTopicCannotBeChosen) {
    Rig rig;
    rig.start();
    rig.topics({Topic("A", true, true), Topic("B", true, true)});
    // Both topics announced details but the reply brings A's alone. The model takes the reply as
    // complete, so B becomes unavailable and loses the tick it had as a default.
    rig.details({Details("A")});
    EXPECT_FALSE(rig.controller->isLoadingTopics());
    EXPECT_EQ(rig.rows(), (std::vector<std::string>{"A name [x]", "B name [ ] (unavailable)"}));
    // Choosing an unavailable row is ignored without an error, so a tap on it cannot bring B back
    // into the report.
    rig.controller->selectItem(rig.row(1));
    EXPECT_FALSE(rig.row(1)->checked);
    EXPECT_TRUE(rig.controller->canGenerateReport());
    // No delegate is passed here; the request goes out all the same and carries A alone.
    rig.controller->generateReport();
    EXPECT_EQ(rig.service->generated, (std::vector<std::vector<std::string>>{{"A"}}));
}

TEST(ReportFlowTest, ALaterTopicsReplyKeepsRowsParallelAndChoicesById) {
    Rig rig;
    rig.start();
    rig.topics({Topic("A", true, false), Topic("B", false, false)});
    // B is not a default, so its tick in the later replies can only have been carried over from
    // this choice.
    rig.controller->selectItem(rig.row(1));
    // The pointer is copied now, to show later that the row object was updated and not replaced.
    auto first = rig.row(0);

    // Same topics, one detail line changed, one new at the end: rows kept, the new one appended.
    rig.topics({Topic("A", true, false, "new line"), Topic("B", false, false), Topic("C", true, false)});
    // This compares shared pointers, so a view that holds on to the row sees the new detail line
    // through the same object.
    EXPECT_EQ(rig.row(0), first);
    EXPECT_EQ(rig.row(0)->details, "new line");
    EXPECT_EQ(rig.rows(), (std::vector<std::string>{"A name [x]", "B name [x]", "C name [ ]"}));  // C: not a default fixed at first

    // Reordered with one dropped: row i shows topic i, each kept topic with its choice.
    rig.controller->deselectItem(rig.row(0));
    // A is gone and C moves from the last place to the first. A model that matched rows by place
    // would show A's data or the wrong ticks here.
    rig.topics({Topic("C", true, false), Topic("B", false, false)});
    EXPECT_EQ(rig.rows(), (std::vector<std::string>{"C name [ ]", "B name [x]"}));
    // The dropped topic leaves nothing behind: the chosen ids hold B alone and the total is down
    // to 2.
    EXPECT_EQ(rig.list().selectedTopicIDs(), std::set<std::string>{"B"});
    EXPECT_EQ(rig.controller->numTopicsTotal(), 2u);
}

TEST(ReportFlowTest, AskingForTheReportSavesTheChoiceSendsInReplyOrderAndPassesTheOutcomeOn) {
    Rig rig;
    rig.start();
    rig.topics({Topic("A", false, false), Topic("B", false, false), Topic("C", false, false)});
    // C is chosen before A, the reverse of the reply, so the order {A, C} sent below has to come
    // from the topics reply and not from the taps.
    rig.controller->selectItem(rig.row(2));
    rig.controller->selectItem(rig.row(0));
    auto outcome = std::make_shared<Outcome>();
    rig.controller->generateReport(outcome);
    EXPECT_TRUE(rig.controller->isSendingRequest());
    // A request under way does not block the next one; the caller has to look at
    // isSendingRequest() if it wants to prevent that.
    EXPECT_TRUE(rig.controller->canGenerateReport());
    // The choice is saved when the report is asked for, before the service has answered, so it is
    // kept even if the request then fails.
    EXPECT_EQ(rig.settings->ids, (std::set<std::string>{"A", "C"}));
    // No details reply came in this test, yet both topics are sent. A topic without details of its
    // own still goes into the request under its id.
    EXPECT_EQ(rig.service->generated, (std::vector<std::vector<std::string>>{{"A", "C"}}));

    // The service answers the model, which ends the sending state, keeps the token and then passes
    // the outcome to the caller's delegate.
    rig.service->delegate->pibServiceDidGenerateReportForSecurity(rig.service, rig.security, "PIB7");
    EXPECT_FALSE(rig.controller->isSendingRequest());
    EXPECT_EQ(rig.controller->requestToken(), "PIB7");

    // The same delegate is handed over again for a second request, which this time ends with an
    // error.
    rig.controller->generateReport(outcome);
    rig.service->delegate->pibServiceDidFinishWithError(rig.service, platform::Error("kF2PIBCoreErrorDomain", -2), rig.security);
    EXPECT_FALSE(rig.controller->isSendingRequest());
    ASSERT_TRUE(rig.controller->error());
    EXPECT_EQ(rig.controller->error()->code, -2);
    // The first request gave the token and the second the error, one entry each, so a request
    // reports its outcome once.
    EXPECT_EQ(outcome->heard, (std::vector<std::string>{"token PIB7", "error -2"}));
}

TEST(ReportFlowTest, TheScreenSeesTheNameAndTheCountsChange) {
    Rig rig;
    // Named before start(), so the first name read is already the real one.
    rig.security->setName(std::string("ABC Corp"));
    rig.start();
    EXPECT_EQ(rig.controller->securityName(), "ABC Corp");
    std::vector<std::int64_t> counts;
    // `watch` is declared after `counts` and so is destroyed before it; the callback writes to
    // that vector by reference and must not outlive it.
    auto watch = rig.controller->keyValueObservable().observe(
        "numTopicsSelected", [&](const platform::KeyValueChange& change) { counts.push_back(change.newValue.intValue()); });
    rig.topics({Topic("A", true, false), Topic("B", false, false)});
    rig.controller->selectItem(rig.row(1));
    rig.security->setName(std::string("ABC Corporation"));
    // The model was not told about the new name directly; it follows the security it was given.
    EXPECT_EQ(rig.controller->securityName(), "ABC Corporation");
    // The default A makes the count 1 and choosing B makes it 2. There is no entry for the
    // starting 0, nor a repeated value.
    EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 2}));
}

TEST(ReportFlowTest, TheChoiceIsKeptPerSecurityInTheKeyValueStore) {
    testing_support::ScreenHarness harness;
    auto keyStore = Tarvo::Key::Store::create(5151);
    // The key store has to be unlocked before the key-value store is built on it; if this fails
    // the rest would mean nothing, hence the assertion.
    ASSERT_TRUE(keyStore->unlock());
    auto store = F2KeyValueStore::create(keyStore);
    auto settings = F2KeyValueStorePIBSettings::initWithKeyValueStore(store, "AAPL US Equity");
    // The security's name is joined straight to a fixed prefix, which is what keeps the choices of
    // two securities apart. Changing the prefix would leave choices saved earlier unread.
    EXPECT_EQ(settings->key(), "kF2KeyValueStorePIBSettingsSelectedTopicIDsKeyAAPL US Equity");
    // A security with nothing saved reads as the empty set, the same state that makes the model
    // ask for the defaults.
    EXPECT_TRUE(settings->selectedTopicIDs().empty());
    settings->setSelectedTopicIDs({"B", "A"});
    // Read through a fresh settings object, so the ids must have come from the store and not from
    // a copy kept in the first object.
    EXPECT_EQ(F2KeyValueStorePIBSettings::initWithKeyValueStore(store, "AAPL US Equity")->selectedTopicIDs(),
              (std::set<std::string>{"A", "B"}));
    EXPECT_TRUE(F2KeyValueStorePIBSettings::initWithKeyValueStore(store, "MSFT US Equity")->selectedTopicIDs().empty());
    // Looks below the settings class: the set is stored as an array under this key and context,
    // with one entry for each of the two ids.
    const auto raw = store->arrayForKey(settings->key(), "kF2KeyValueStorePIBSettingsContext");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->size(), 2u);
    store.reset();
    F2KeyValueStore::wipeData();
}

}  // namespace
