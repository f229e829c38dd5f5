#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

// Row heights of alert cells by alert (its global id) and table width, shared by every alert list
// of one category screen, so an alert is measured once per width. Main thread only.
class F2ACCellHeightCache {
public:
    struct HeightCacheKey {
        std::uint64_t alertGuid = 0;
        float width = 0;
        bool operator==(const HeightCacheKey& other) const { return alertGuid == other.alertGuid && width == other.width; }
    };
    // The low 32 bits of the id; the width does not enter the hash.
    struct KeyHash {
        std::size_t operator()(const HeightCacheKey& key) const { return static_cast<std::uint32_t>(key.alertGuid); }
    };

    static std::shared_ptr<F2ACCellHeightCache> create() { return std::make_shared<F2ACCellHeightCache>(); }
    F2ACCellHeightCache();

    void storeCellHeight(float height, std::uint64_t alertGuid, float width);
    // The cached height, written to `knownHeight`; false (and `knownHeight` untouched) when none.
    bool lookupCellHeightForAlert(std::uint64_t alertGuid, float width, float& knownHeight) const;
    // Every width of that alert.
    void eraseCellHeightForAlert(std::uint64_t alertGuid);
    void eraseAll();
    std::size_t size() const { return m_heights.size(); }

private:
    std::unordered_map<HeightCacheKey, float, KeyHash> m_heights;
};
