#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"
#include "src/startup/Migration/KXASummaryRecord.h"

class SqliteDatabase;

// The home-screen summaries an older installation kept in "kxa.sqlite" (table "kxaHomeScreen"),
// read once when such an installation migrates; nothing writes the table any more. One instance
// per process; every operation holds its recursive mutex, so any thread may use it.
class KXADatabase : public KXATPManagerObserverInterface, public KXATPPreferenceObserverInterface {
public:
    // Which list a summary belongs to.
    enum SummaryType : std::int32_t { H = 0, T = 1, NF = 2 };

    // The instance, made (and the database opened through the database manager) at the first call.
    // Throws DatabaseAccessException when the database cannot be opened.
    static std::shared_ptr<KXADatabase> createInstance();
    // Forgets the instance. Tests only.
    static void resetForTesting();

    // Empties `collection`, then appends the selected ("S", "SA") summaries of that type in
    // ascending sort order.
    void fetchAllSelectedSummaries(SummaryType type, KXASummaryRecord::Collection& collection);

    // Nobody registers the database as an observer; these do nothing.
    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) override;

    explicit KXADatabase(std::shared_ptr<SqliteDatabase> database);
    ~KXADatabase() override;

private:
    static std::shared_ptr<KXADatabase> s_instance;
    std::recursive_mutex databaseMutex_;  // held by every operation
    std::shared_ptr<SqliteDatabase> database_;
};
