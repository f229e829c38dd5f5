#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

class CMutex;
class SqliteDatabase;

// The process-wide store of the user's profile settings: the settings (table ProfileSetting) and
// the changes not yet confirmed by the server (table SettingChange: type 0 sets a key, type 1
// removes one), loaded into memory from the profile settings database once, when the store is
// made. The log-off wipe empties both tables and the memory with clearAll().
//
// Thread-safe: every statement and every change of the in-memory state runs under the one
// database lock. The database file is kept readable by its owner only.
class ProfileManager {
public:
    using Settings = std::unordered_map<std::string, std::string>;
    using Keys = std::unordered_set<std::string>;

    // The store of the process, made (and loaded) on the first call from whichever thread; the
    // same object afterwards.
    static std::shared_ptr<ProfileManager> instance();
    // Forgets the store of the process: the next `instance` opens the database of the current
    // home. Tests only.
    static void resetForTesting();
    // A store of its own over the profile settings database of the current home (the instance is
    // one of these); loads at once. Throws DatabaseAccessException when the database cannot be
    // opened.
    static std::shared_ptr<ProfileManager> create();

    virtual ~ProfileManager();
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Reloads the in-memory state from the database. A failure ends the load where it happened
    // (what was read before stays) and is logged; nothing is raised.
    void readFromDatabase();
    // Deletes every row of both tables and empties the in-memory state. Raises
    // DatabaseAccessException when a deletion fails; what was emptied before stays empty.
    void clearAll();

    // Copies of the in-memory state.
    Settings settings() const;
    Settings changedValues() const;
    Keys removedKeys() const;

private:
    ProfileManager();

    std::shared_ptr<Settings> mSettings;
    std::shared_ptr<Settings> mChangedValues;
    std::shared_ptr<Keys> mRemovedKeys;
    std::shared_ptr<SqliteDatabase> mDatabase;
    std::unique_ptr<CMutex> mDatabaseLock;  // guards every statement on mDatabase and the three fields above
};
