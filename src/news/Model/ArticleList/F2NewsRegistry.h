#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class F2NewsRegistry;

// A record a registry can hold: told its registry and key when registered.
class F2NewsRegistryRecord {
public:
    virtual ~F2NewsRegistryRecord() = default;
    virtual void setNewsRegistry(const std::shared_ptr<F2NewsRegistry>& registry) = 0;
    virtual std::string newsRegistryKey() const = 0;
    virtual void setNewsRegistryKey(const std::string& key) = 0;
};

// Records by key, held weakly, with the most recently requested few (10 by default; 0 or less:
// none) kept alive. Main thread.
class F2NewsRegistry : public std::enable_shared_from_this<F2NewsRegistry> {
public:
    static constexpr int kDefaultCacheSize = 10;
    using Record = std::shared_ptr<F2NewsRegistryRecord>;

    static std::shared_ptr<F2NewsRegistry> create(int cacheSize = kDefaultCacheSize) {
        return std::make_shared<F2NewsRegistry>(cacheSize);
    }
    explicit F2NewsRegistry(int cacheSize) : m_cacheSize(cacheSize) {}

    // The record of the key, made by the block when there is none alive; moved to the front of the cache.
    Record recordForKey(const std::string& key, const std::function<Record()>& creationBlock);
    // Without touching the cache order.
    Record cachedRecordForKey(const std::string& key) const;
    void removeFromRegistryRecord(const F2NewsRegistryRecord& record);
    std::vector<Record> allKnownRecords() const;
    // Empties the cache only.
    void clearCaches() { m_cachedObjects.clear(); }

private:
    std::map<std::string, std::weak_ptr<F2NewsRegistryRecord>> m_dictionary;
    std::vector<Record> m_cachedObjects;
    int m_cacheSize;
};

// A registry record that carries an article list.
class F2NewsArticleListRegistryRecord : public F2NewsRegistryRecord {
public:
    void setNewsRegistry(const std::shared_ptr<F2NewsRegistry>& registry) override { m_newsRegistry = registry; }
    std::string newsRegistryKey() const override { return m_newsRegistryKey; }
    void setNewsRegistryKey(const std::string& key) override { m_newsRegistryKey = key; }
    std::shared_ptr<F2NewsRegistry> newsRegistry() const { return m_newsRegistry.lock(); }

    std::shared_ptr<void> articleList;

private:
    std::weak_ptr<F2NewsRegistry> m_newsRegistry;
    std::string m_newsRegistryKey;
};
