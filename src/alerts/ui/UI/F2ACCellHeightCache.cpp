/*
 * Keeps measured heights in one hash map keyed by alert and exact width, so 320 and 320.5 are
 * separate entries. Storing again under a key replaces its height.
 */
#include "src/alerts/ui/UI/F2ACCellHeightCache.h"

F2ACCellHeightCache::F2ACCellHeightCache() { m_heights.max_load_factor(1.0f); }

void F2ACCellHeightCache::storeCellHeight(float height, std::uint64_t alertGuid, float width) {
    m_heights[HeightCacheKey{alertGuid, width}] = height;
}

bool F2ACCellHeightCache::lookupCellHeightForAlert(std::uint64_t alertGuid, float width, float& knownHeight) const {
    const auto found = m_heights.find(HeightCacheKey{alertGuid, width});
    if (found == m_heights.end()) return false;
    knownHeight = found->second;
    return true;
}

void F2ACCellHeightCache::eraseCellHeightForAlert(std::uint64_t alertGuid) {
    // Every entry is looked at: the width is not part of the hash.
    for (auto it = m_heights.begin(); it != m_heights.end();) {
        // erase returns the iterator after the removed entry; advancing the erased one instead
        // would be undefined.
        it = it->first.alertGuid == alertGuid ? m_heights.erase(it) : std::next(it);
    }
}

void F2ACCellHeightCache::eraseAll() { m_heights.clear(); }
