/*
 * Finds or creates records by key. The map holds weak pointers, so a record lives as long as an
 * outside owner or the small cache of strong pointers holds it, and an expired entry counts as
 * absent.
 */
#include "src/news/Model/ArticleList/F2NewsRegistry.h"

#include <algorithm>

F2NewsRegistry::Record F2NewsRegistry::recordForKey(const std::string& key, const std::function<Record()>& creationBlock) {
    Record record = cachedRecordForKey(key);
    if (!record && creationBlock) {
        record = creationBlock();
        if (!record) return nullptr;
        // Needs the registry to be owned by a shared_ptr, as `create` arranges; otherwise
        // shared_from_this throws.
        record->setNewsRegistry(shared_from_this());
        record->setNewsRegistryKey(key);
        m_dictionary[key] = record;
    }
    if (record && m_cacheSize > 0) {
        // Erasing first keeps a record from filling two places; with size 10, the eleventh record
        // pushes out the least recently requested one.
        m_cachedObjects.erase(std::remove(m_cachedObjects.begin(), m_cachedObjects.end(), record), m_cachedObjects.end());
        m_cachedObjects.insert(m_cachedObjects.begin(), record);
        if (m_cachedObjects.size() > static_cast<std::size_t>(m_cacheSize)) m_cachedObjects.resize(static_cast<std::size_t>(m_cacheSize));
    }
    return record;
}

F2NewsRegistry::Record F2NewsRegistry::cachedRecordForKey(const std::string& key) const {
    auto it = m_dictionary.find(key);
    return it == m_dictionary.end() ? nullptr : it->second.lock();
}

void F2NewsRegistry::removeFromRegistryRecord(const F2NewsRegistryRecord& record) {
    m_dictionary.erase(record.newsRegistryKey());
}

std::vector<F2NewsRegistry::Record> F2NewsRegistry::allKnownRecords() const {
    std::vector<Record> records;
    for (const auto& [key, weak] : m_dictionary) {
        if (auto record = weak.lock()) records.push_back(std::move(record));
    }
    return records;
}
