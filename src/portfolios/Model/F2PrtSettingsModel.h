#pragma once

#include <memory>
#include <mutex>

#include "platform/foundation/Value.h"

class F2KeyValueStore;

// The two options of the portfolio screens in the user's key-value store (context
// "F2PrtSettingsModal"): "disableAutoRefresh" (default NO) and "hideZeroDataRows" (default YES).
// The context's dictionary is read once, at creation; each write stores the whole dictionary back.
class F2PrtSettingsModel {
public:
    static constexpr const char* kContextName = "F2PrtSettingsModal";
    static constexpr const char* kDisableAutoRefreshKey = "disableAutoRefresh";
    static constexpr const char* kHideZeroDataRowsKey = "hideZeroDataRows";

    static std::shared_ptr<F2PrtSettingsModel> create(std::shared_ptr<F2KeyValueStore> keyValueStore);
    explicit F2PrtSettingsModel(std::shared_ptr<F2KeyValueStore> keyValueStore);

    // Writes both defaults (a stored value stays), then takes the context's dictionary.
    void ensureDefaults();
    bool disableAutoRefresh() const;
    bool hideZeroDataRows() const;
    void setDisableAutoRefresh(bool disable);
    void setHideZeroDataRows(bool hide);
    void saveChanges();

    const std::shared_ptr<F2KeyValueStore>& keyValueStore() const { return m_keyValueStore; }
    platform::Value data() const;

private:
    bool boolAt(const char* key) const;
    void store(const char* key, bool value);

    mutable std::mutex m_optionsMutex;  // guards m_data
    std::shared_ptr<F2KeyValueStore> m_keyValueStore;
    platform::Value m_data = platform::Value::dictionary();
};
