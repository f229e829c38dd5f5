/*
 * Keeps answers to GET requests in two tiers, memory and one file per URL on disk, each bounded by
 * its own byte capacity and evicting from the least recently used end. Both tiers share one key,
 * the SHA-256 of the URL. A lookup tries memory, then disk, and copies a disk hit up into memory;
 * a store goes to both. Each tier pairs a map with a use list and a byte total that must change
 * together under cacheMutex_, which the load, keep, drop and trim helpers expect their caller to
 * hold. The disk index is built by the first call that needs it.
 */
#include "platform/network/UrlCache.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {

namespace {

constexpr const char* kUrlCacheMagic = "KXAURLCACHE 1";

// Hex of the 32-byte digest, two characters a byte (0xAF gives "af"), so a key has 64 characters
// and works as a file name whatever the URL contains.
std::string urlCacheKey(const std::string& url) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(url.data(), url.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* kHex = "0123456789abcdef";
    std::string key;
    for (unsigned int i = 0; i < length; ++i) {
        key.push_back(kHex[digest[i] >> 4]);
        key.push_back(kHex[digest[i] & 15]);
    }
    return key;
}

std::string urlCacheLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The cost charged against the memory capacity: body, URL and header text, without container
// overhead. The disk tier charges the encoded file's size instead.
std::size_t urlCacheSize(const CachedUrlResponse& cached) {
    std::size_t size = cached.data.size() + cached.response.url.size();
    for (const auto& [name, value] : cached.response.allHeaderFields) size += name.size() + value.size();
    return size;
}

// One file: the magic line, the URL, the status, the header count, "name\tvalue" lines, the body's
// length and the body.
std::string urlCacheEncode(const CachedUrlResponse& cached) {
    std::ostringstream out;
    out << kUrlCacheMagic << '\n' << cached.response.url << '\n' << cached.response.statusCode << '\n'
        << cached.response.allHeaderFields.size() << '\n';
    for (const auto& [name, value] : cached.response.allHeaderFields) out << name << '\t' << value << '\n';
    out << cached.data.size() << '\n';
    out.write(reinterpret_cast<const char*>(cached.data.data()), static_cast<std::streamsize>(cached.data.size()));
    return out.str();
}

std::optional<CachedUrlResponse> urlCacheDecode(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kUrlCacheMagic) return std::nullopt;
    CachedUrlResponse cached;
    if (!std::getline(in, cached.response.url)) return std::nullopt;
    std::size_t headers = 0;
    std::size_t length = 0;
    if (!(in >> cached.response.statusCode >> headers) || headers > 1000) return std::nullopt;
    // Extraction with >> stops before the newline; left there, it would make the first getline
    // return an empty line, which has no tab and fails the decode.
    in.ignore(1);
    for (std::size_t i = 0; i < headers; ++i) {
        if (!std::getline(in, line)) return std::nullopt;
        const auto tab = line.find('\t');
        if (tab == std::string::npos) return std::nullopt;
        cached.response.allHeaderFields[line.substr(0, tab)] = line.substr(tab + 1);
    }
    if (!(in >> length)) return std::nullopt;
    // Exactly one byte is skipped, because the body may itself begin with whitespace.
    in.ignore(1);
    std::error_code error;
    const auto fileSize = std::filesystem::file_size(file, error);
    // Checked before the resize, so a damaged length cannot ask for more memory than the file has
    // bytes.
    if (error || length > fileSize) return std::nullopt;
    cached.data.resize(length);
    if (!in.read(reinterpret_cast<char*>(cached.data.data()), static_cast<std::streamsize>(length))) return std::nullopt;
    return cached;
}

}  // namespace

std::shared_ptr<UrlCache> UrlCache::create(std::size_t memoryCapacity, std::size_t diskCapacity, std::filesystem::path diskPath) {
    return std::make_shared<UrlCache>(memoryCapacity, diskCapacity, std::move(diskPath));
}

UrlCache::UrlCache(std::size_t memoryCapacity, std::size_t diskCapacity, std::filesystem::path diskPath)
    : memoryCapacity_(memoryCapacity), diskCapacity_(diskCapacity), diskPath_(std::move(diskPath)) {}

bool UrlCache::isStorable(const UrlRequest& request, const HttpUrlResponse& response) {
    if (request.method != "GET" || response.statusCode < 200 || response.statusCode > 299) return false;
    for (const auto& [name, value] : response.allHeaderFields)
        if (urlCacheLower(name) == "cache-control" && urlCacheLower(value).find("no-store") != std::string::npos) return false;
    return true;
}

std::filesystem::path UrlCache::fileFor(const std::string& key) const { return diskPath_ / key; }

// The files already on disk, oldest use last (by modification time), read once.
void UrlCache::loadDiskIndex() {
    if (diskIndexLoaded_) return;
    // Set before the scan, so a missing directory also counts as loaded and is not looked for on
    // every call.
    diskIndexLoaded_ = true;
    std::error_code error;
    if (diskPath_.empty() || !std::filesystem::is_directory(diskPath_, error)) return;
    std::vector<std::pair<std::filesystem::file_time_type, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(diskPath_, error)) {
        if (!entry.is_regular_file(error)) continue;
        if (entry.path().extension() == ".partial") {  // a write cut short
            std::filesystem::remove(entry.path(), error);
            continue;
        }
        files.emplace_back(entry.last_write_time(error), entry.path().filename().string());
    }
    // Newest first: appending in this order leaves the oldest file at the back, where trimDisk()
    // evicts.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [time, key] : files) {
        const auto size = std::filesystem::file_size(fileFor(key), error);
        if (error) continue;
        diskUse_.push_back(key);
        disk_[key] = DiskEntry{static_cast<std::size_t>(size), std::prev(diskUse_.end())};
        diskBytes_ += static_cast<std::size_t>(size);
    }
    // The files found may exceed the present capacity, for instance when an earlier run had a
    // larger one.
    trimDisk();
}

void UrlCache::dropFromDisk(const std::string& key) {
    const auto it = disk_.find(key);
    if (it == disk_.end()) return;
    diskBytes_ -= it->second.size;
    diskUse_.erase(it->second.use);
    disk_.erase(it);
    std::error_code error;
    std::filesystem::remove(fileFor(key), error);
}

void UrlCache::keepInMemory(const std::string& key, CachedUrlResponse cached) {
    const std::size_t size = urlCacheSize(cached);
    // The old entry goes first so that its bytes are not counted twice. With capacity 100, 80 in
    // use and 30 of that the old entry, a new one of 60 gives 80 - 30 + 60 = 110, and trimming
    // starts from the back.
    if (const auto it = memory_.find(key); it != memory_.end()) {
        memoryBytes_ -= it->second.size;
        memoryUse_.erase(it->second.use);
        memory_.erase(it);
    }
    // A response larger than the whole capacity is not kept, since trimming would empty the tier
    // for it; the entry it replaces is gone all the same.
    if (size > memoryCapacity_) return;
    memoryUse_.push_front(key);
    memory_[key] = MemoryEntry{std::move(cached), size, memoryUse_.begin()};
    memoryBytes_ += size;
    trimMemory();
}

void UrlCache::trimMemory() {
    while (memoryBytes_ > memoryCapacity_ && !memoryUse_.empty()) {
        // The result needs no check because the list and the map hold the same keys.
        const auto it = memory_.find(memoryUse_.back());
        memoryBytes_ -= it->second.size;
        memory_.erase(it);
        memoryUse_.pop_back();
    }
}

void UrlCache::trimDisk() {
    while (diskBytes_ > diskCapacity_ && !diskUse_.empty()) {
        const std::string oldest = diskUse_.back();  // a copy: dropping erases the list's element
        dropFromDisk(oldest);
    }
}

std::optional<CachedUrlResponse> UrlCache::cachedResponseForRequest(const UrlRequest& request) {
    if (request.method != "GET") return std::nullopt;
    const std::string key = urlCacheKey(request.url);
    std::lock_guard lock(cacheMutex_);
    // The stored URL is compared as well as the key, so a hit never rests on the digest alone.
    if (const auto it = memory_.find(key); it != memory_.end() && it->second.cached.response.url == request.url) {
        // Splicing moves the node to the front without invalidating the iterator kept in the
        // entry.
        memoryUse_.splice(memoryUse_.begin(), memoryUse_, it->second.use);
        return it->second.cached;
    }
    loadDiskIndex();
    const auto it = disk_.find(key);
    if (it == disk_.end()) return std::nullopt;
    auto cached = urlCacheDecode(fileFor(key));
    // A file that does not decode, or that holds another URL, is removed, so later lookups miss
    // without reading it again.
    if (!cached || cached->response.url != request.url) {
        dropFromDisk(key);
        return std::nullopt;
    }
    diskUse_.splice(diskUse_.begin(), diskUse_, it->second.use);
    keepInMemory(key, *cached);
    return cached;
}

void UrlCache::storeCachedResponse(const CachedUrlResponse& cached, const UrlRequest& request) {
    if (!isStorable(request, cached.response)) return;
    CachedUrlResponse copy = cached;
    // The entry takes the request's URL, since lookups compare against that and the response may
    // carry a different one.
    copy.response.url = request.url;
    const std::string key = urlCacheKey(request.url);
    // Encoded before the lock is taken, so other callers do not wait for it.
    const std::string encoded = urlCacheEncode(copy);
    std::lock_guard lock(cacheMutex_);
    keepInMemory(key, std::move(copy));
    // The index must be loaded before the new file is written; a later scan would find that file
    // and count it a second time.
    loadDiskIndex();
    dropFromDisk(key);
    // Tested after the drop, so a response too large for the disk still displaces the outdated
    // one. An empty path means memory only.
    if (diskPath_.empty() || encoded.size() > diskCapacity_) return;
    std::error_code error;
    std::filesystem::create_directories(diskPath_, error);
    const auto file = fileFor(key);
    // Written under a temporary name and then renamed, so an interrupted write never stands under
    // the key; loadDiskIndex() deletes such leftovers.
    const auto partial = diskPath_ / (key + ".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
        if (!out) {
            std::filesystem::remove(partial, error);
            return;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) return;
    // Indexed only once the rename has succeeded. The new entry is at the front and fits the
    // capacity by itself, so the trim below evicts only older ones.
    diskUse_.push_front(key);
    disk_[key] = DiskEntry{encoded.size(), diskUse_.begin()};
    diskBytes_ += encoded.size();
    trimDisk();
}

void UrlCache::removeAllCachedResponses() {
    std::lock_guard lock(cacheMutex_);
    memory_.clear();
    memoryUse_.clear();
    memoryBytes_ = 0;
    disk_.clear();
    diskUse_.clear();
    diskBytes_ = 0;
    // The next use scans the directory again and so picks up files that could not be removed.
    diskIndexLoaded_ = false;
    std::error_code error;
    // Removes the directory itself with everything in it; the next store creates it again.
    if (!diskPath_.empty()) std::filesystem::remove_all(diskPath_, error);
}

std::size_t UrlCache::currentMemoryUsage() const {
    std::lock_guard lock(cacheMutex_);
    return memoryBytes_;
}

// Stays 0 until a store, or a lookup that misses memory, has loaded the index, even if files from
// an earlier run exist.
std::size_t UrlCache::currentDiskUsage() const {
    std::lock_guard lock(cacheMutex_);
    return diskBytes_;
}

}  // namespace platform
