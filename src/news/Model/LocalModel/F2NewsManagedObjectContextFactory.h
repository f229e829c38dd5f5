#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/news/Model/LocalModel/F2NewsManagedObjectMergePolicy.h"

class SqliteDatabase;

// The older news store's one factory per process: made by the first facade, never released. A
// "context" here is a connection to "F2NewsLocalModel.sqlite" (the schema made or kept on open;
// an unreadable file is removed and made again empty); the factory remembers every connection it
// made, weakly, so that deleting the file while one is alive is told. Connections share the file,
// so a save by one is what the others read next: nothing is merged by hand. Safe from any thread.
class F2NewsManagedObjectContextFactory {
public:
    static constexpr const char* kFileName = "F2NewsLocalModel.sqlite";

    // The process's factory, made on first use.
    static F2NewsManagedObjectContextFactory& shared();
    // Whether a facade has made it yet (a wipe before any facade only marks the file).
    static bool exists();

    static std::string storePath();
    const F2NewsManagedObjectMergePolicy& mergePolicy() const { return mergePolicy_; }

    // A new connection, kept as live; none when the store cannot be opened at all.
    std::shared_ptr<SqliteDatabase> createNewContext();
    // The number of connections still alive.
    std::size_t liveContextCount();
    // Removes the file and makes a new empty store; warns when connections are still alive.
    void deleteDatabaseFile();
    // The favourites go and every story's read and bookmark state is reset; the stories stay.
    void cleanDatabase();

private:
    F2NewsManagedObjectContextFactory() = default;

    std::mutex factoryMutex_;  // guards liveContexts_ and the file's removal
    std::vector<std::weak_ptr<SqliteDatabase>> liveContexts_;
    F2NewsManagedObjectMergePolicy mergePolicy_;
};
