#pragma once

#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/network/UrlRequest.h"

namespace platform {

// One reply as a cache keeps it.
struct CachedUrlResponse {
    HttpUrlResponse response;
    Data data;
};

// Replies of GET requests, kept by URL: the most recently used in memory, all of them on disk
// (one file each under `diskPath`), each side bounded in bytes by dropping the least recently
// used. Only 2xx replies are kept, and never one whose Cache-Control says "no-store". A file that
// cannot be read back is dropped. Thread-safe.
class UrlCache {
public:
    static std::shared_ptr<UrlCache> create(std::size_t memoryCapacity, std::size_t diskCapacity,
                                            std::filesystem::path diskPath);
    UrlCache(std::size_t memoryCapacity, std::size_t diskCapacity, std::filesystem::path diskPath);

    std::optional<CachedUrlResponse> cachedResponseForRequest(const UrlRequest& request);
    // Ignored unless isStorable.
    void storeCachedResponse(const CachedUrlResponse& cached, const UrlRequest& request);
    // Empties memory and disk (the folder itself goes too).
    void removeAllCachedResponses();

    std::size_t currentMemoryUsage() const;
    std::size_t currentDiskUsage() const;
    static bool isStorable(const UrlRequest& request, const HttpUrlResponse& response);

private:
    struct DiskEntry {
        std::size_t size = 0;
        std::list<std::string>::iterator use;
    };
    struct MemoryEntry {
        CachedUrlResponse cached;
        std::size_t size = 0;
        std::list<std::string>::iterator use;
    };
    std::filesystem::path fileFor(const std::string& key) const;
    void loadDiskIndex();
    void dropFromDisk(const std::string& key);
    void keepInMemory(const std::string& key, CachedUrlResponse cached);
    void trimMemory();
    void trimDisk();

    const std::size_t memoryCapacity_;
    const std::size_t diskCapacity_;
    const std::filesystem::path diskPath_;
    mutable std::mutex cacheMutex_;  // guards every field below
    bool diskIndexLoaded_ = false;
    std::map<std::string, MemoryEntry> memory_;  // by key (a digest of the URL)
    std::list<std::string> memoryUse_;           // most recent first
    std::size_t memoryBytes_ = 0;
    std::map<std::string, DiskEntry> disk_;
    std::list<std::string> diskUse_;
    std::size_t diskBytes_ = 0;
};

}  // namespace platform
