/*
 * Stores metric events in an encrypted database and checks what comes back in which order, what
 * maintenance removes, and what remains after a wrong key or a killed process. Rows pass from
 * Unsent to InFlight to Sent; opening the database returns those in flight to Unsent and deletes
 * those sent. Several tests therefore close a database by leaving its scope and open the same name
 * again, with the same key unless the failure to open is the point. Times are small numbers, so
 * the expected order and the row that survives can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "src/datacore/TarvoUtil/Paths.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "tests/diagnostics/DiagnosticsTestSupport.h"

namespace {

using namespace F2Metric;

// Reopening finds the earlier rows only when the key is the same, so the tests share this one.
const std::string kKey(32, '\x5a');

// Builds an event through the manager's factory, so its class matches the type. A null meta leaves
// the metadata unset, which differs from storing an empty object.
std::shared_ptr<MetricEvent> event(MetricType type, const std::string& name, std::int64_t time,
                                   const Json::Value& meta = Json::Value()) {
    auto made = MetricManager::fabricateEvent(type);
    made->setMetricName(name);
    made->timeStamp = time;
    if (!meta.isNull()) made->setMetaData(meta);
    return made;
}

class MetricDatabaseTest : public diagnostics_test::HomeTest {};

TEST_F(MetricDatabaseTest, OpeningAgainResetsInFlightRowsAndDropsSentOnes) {
    std::vector<std::uint64_t> ids;
    {
        MetricDatabase database("m.sqlite", kKey);
        database.addEvents({event(MetricTypeUsage, "A", 1), event(MetricTypeUsage, "it's", 2),
                            event(MetricTypeUsage, "C", 3)});
        std::vector<MetricUsageEvent> events;
        database.getEvents(events, MetricTypeUsage, Unsent, 10);
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[1].metricName(), "it's");  // the quote is a value, not SQL
        database.markEventIDsAsInFlight({events[0].eventID});
        database.markEventIDsAsSent({events[1].eventID});
        EXPECT_EQ(database.countWithStatus(InFlight), 1);
    }
    MetricDatabase database("m.sqlite", kKey);
    EXPECT_EQ(database.countWithStatus(InFlight), 0);
    EXPECT_EQ(database.countWithStatus(Sent), 0);
    // Of the three events, the sent one is deleted and the one in flight goes back to Unsent
    // beside the untouched one, which leaves two.
    EXPECT_EQ(database.countWithStatus(Unsent), 2);
}

TEST_F(MetricDatabaseTest, UsageEventsComeOldestFirstUpToTheLimit) {
    MetricDatabase database("m.sqlite", kKey);
    std::vector<std::shared_ptr<MetricEvent>> events;
    Json::Value meta(Json::objectValue);
    meta["eventName"] = "n";
    // Every third event is of the other type, so the usage events have times 1, 2, 4, 5, 7, 8, 10
    // and 11. The five oldest end at 7.
    for (int i = 0; i < 12; ++i) events.push_back(event(i % 3 == 0 ? MetricTypeEvent : MetricTypeUsage, "U", i, meta));
    database.addEvents(events);
    std::vector<MetricUsageEvent> fetched;
    database.getEvents(fetched, MetricTypeUsage, Unsent, 5);
    ASSERT_EQ(fetched.size(), 5u);
    EXPECT_EQ(fetched.front().timeStamp, 1);
    EXPECT_EQ(fetched.back().timeStamp, 7);
    EXPECT_EQ(fetched.front().metaData()["eventName"].asString(), "n");
}

TEST_F(MetricDatabaseTest, GroupsComeMostFrequentFirstAndStopAtTheLimit) {
    MetricDatabase database("m.sqlite", kKey);
    database.addEvents({event(MetricTypeEvent, "B", 20), event(MetricTypeEvent, "B", 10), event(MetricTypeError, "C", 5),
                        event(MetricTypeError, "C", 6), event(MetricTypeError, "C", 7), event(MetricTypeUsage, "U", 1)});
    std::list<std::shared_ptr<MetricEventGroup>> groups;
    // The limit counts occurrences, not groups: C uses three of the four and leaves one for B. The
    // usage event forms no group.
    database.groupEvents(groups, Unsent, 4);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.front()->metricName, "C");
    EXPECT_EQ(groups.front()->times.size(), 3u);
    EXPECT_EQ(groups.back()->metricName, "B");
    ASSERT_EQ(groups.back()->times.size(), 1u);  // the limit reached inside the second group
    EXPECT_EQ(groups.back()->times[0].second, 10);  // in time order
}

TEST_F(MetricDatabaseTest, TheFiveHundredthEventRunsTheMaintenance) {
    MetricDatabase database("m.sqlite", kKey);
    std::vector<std::shared_ptr<MetricEvent>> first;
    for (int i = 0; i < 499; ++i) first.push_back(event(MetricTypeUsage, "U", i));
    // One short of 500, so no maintenance runs yet and the row marked as sent below stays until
    // the next event is added.
    database.addEvents(first);
    std::vector<MetricUsageEvent> fetched;
    database.getEvents(fetched, MetricTypeUsage, Unsent, 1);
    database.markEventIDsAsSent({fetched[0].eventID});
    EXPECT_EQ(database.countWithStatus(Sent), 1);
    database.addEvents({event(MetricTypeUsage, "U", 500)});
    EXPECT_EQ(database.countWithStatus(Sent), 0);
}

TEST_F(MetricDatabaseTest, PastFiftyThousandRowsOnlyTheNewestFortyFiveThousandStay) {
    {
        MetricDatabase database("m.sqlite", kKey);
        std::vector<std::shared_ptr<MetricEvent>> events;
        for (int i = 0; i < 50000; ++i) events.push_back(event(MetricTypeUsage, "U", i));
        database.addEvents(events);  // its maintenance finds 50000 rows: all stay
        EXPECT_EQ(database.countWithStatus(Unsent), 50000);
        database.addEvents({event(MetricTypeUsage, "U", 50000)});
    }
    MetricDatabase database("m.sqlite", kKey);  // the opening's maintenance finds 50001
    EXPECT_EQ(database.countWithStatus(Unsent), 45000);
    std::vector<MetricUsageEvent> oldest;
    database.getEvents(oldest, MetricTypeUsage, Unsent, 1);
    ASSERT_EQ(oldest.size(), 1u);
    // The times run from 0 to 50000, which makes 50001 rows. Keeping the newest 45000 drops times
    // 0 to 5000, so 5001 is the oldest left.
    EXPECT_EQ(oldest[0].timeStamp, 5001);
}

TEST_F(MetricDatabaseTest, AFileThatDoesNotOpenIsMovedAsideUntilTheWipe) {
    const auto files = [](const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // rfind from position 0 matches only at the start of the name, so this also picks up
            // files whose names extend the database's, such as the one moved aside.
            if (name.rfind(F2Metrics::kDatabaseName, 0) == 0) names.push_back(name);
        }
        return names;
    };
    {
        MetricDatabase database(F2Metrics::kDatabaseName, kKey);
        database.addEvents({event(MetricTypeUsage, "U", 1)});
    }
    std::string folder;
    {
        // Another key: the old file does not open.
        MetricDatabase database(F2Metrics::kDatabaseName, std::string(32, '\x11'));
        EXPECT_EQ(database.countWithStatus(Unsent), 0);
        database.addEvents({event(MetricTypeUsage, "U", 2)});
        EXPECT_EQ(database.countWithStatus(Unsent), 1);
        // The folder is taken from the open database, since the listing below needs it after the
        // scope has closed the file.
        folder = std::filesystem::path(database.path()).parent_path().string();
    }
    const auto before = files(folder);
    EXPECT_EQ(std::count_if(before.begin(), before.end(),
                            [](const std::string& name) {
                                return name.rfind(std::string(F2Metrics::kDatabaseName) + ".unreadable-", 0) == 0;
                            }),
              1);
    F2Metrics::wipeData();  // the log-off with wipe
    // The wipe must take the file moved aside as well as the current database, so nothing with
    // that name may be left.
    EXPECT_EQ(files(folder), std::vector<std::string>{});
}

}  // namespace

namespace {

// A child process stores events until the parent kills it, and the parent then opens what is on
// disk. The pipe tells the parent when the first ten are stored.
TEST_F(MetricDatabaseTest, AProcessKilledWhileStoringLeavesEveryCommittedEventAndNoHalfBatch) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The child opens its own database after the fork, so no connection is shared between the
        // two processes.
        MetricDatabase database("m.sqlite", kKey);
        std::vector<std::shared_ptr<MetricEvent>> first;
        for (int i = 0; i < 10; ++i) first.push_back(event(MetricTypeUsage, "kept", i));
        database.addEvents(first);
        std::vector<std::shared_ptr<MetricEvent>> big;
        for (int i = 0; i < 200000; ++i) big.push_back(event(MetricTypeUsage, "torn", i));
        (void)!::write(ready[1], "1", 1);
        // The loop does not end by itself, so the child is still storing when the signal comes and
        // never returns into the test runner.
        for (;;) database.addEvents(big);
    }
    char signal = 0;
    // Blocks until the child's byte arrives. By then addEvents has returned for the ten "kept"
    // events, so they must survive the kill.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Confirms that the child died from the signal; had it exited by itself, the rows would say
    // nothing about an interrupted write.
    ASSERT_TRUE(WIFSIGNALED(status));
    MetricDatabase database("m.sqlite", kKey);
    const std::int64_t rows = database.countWithStatus(Unsent);
    // With just the ten first events the remainder is 0. If 70 rows of a torn batch had stayed,
    // there would be 80 rows and a remainder of 70.
    EXPECT_EQ((rows - 10) % 200000, 0) << rows;  // whole batches only
    std::vector<MetricUsageEvent> events;
    database.getEvents(events, MetricTypeUsage, Unsent, 10);
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events.back().metricName(), "kept");
}

}  // namespace
