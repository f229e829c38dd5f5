#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class F2KeyValueDatabase;

// The industry-research reply cache of one screen, over the user's key-value database of the
// industry-research context (several providers may share that database). Replies are kept as
// text under their request text, each with its own lifetime. Reads come from the main thread and
// stores from the reply thread, so both take the provider's lock.
class F2QJOfflineDataProvider {
public:
    // `database` is the user's F2KeyValueDatabaseContextQJ database (may be null: nothing is kept).
    static std::shared_ptr<F2QJOfflineDataProvider> create(std::shared_ptr<F2KeyValueDatabase> database);
    explicit F2QJOfflineDataProvider(std::shared_ptr<F2KeyValueDatabase> database);

    // The stored text under the key while it has not expired; none while shouldReturnOfflineData
    // is off, or when the stored entry does not read back.
    std::optional<std::string> fetchStringValueForKey(const std::string& key) const;
    // Replaces any earlier entry under the key, expiring `seconds` from now.
    void storeStringValue(const std::string& text, const std::string& key, double seconds);

    bool shouldReturnOfflineData() const;
    void setShouldReturnOfflineData(bool value);

private:
    mutable std::mutex mutex_;  // guards shouldReturnOfflineData_ and every read and store
    std::shared_ptr<F2KeyValueDatabase> database_;
    bool shouldReturnOfflineData_ = true;
};
