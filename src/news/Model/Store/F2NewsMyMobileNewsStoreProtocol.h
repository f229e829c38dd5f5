#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class F2NewsMyMobileNewsStoreRecord;

// The user's own news page as the provider, the migration and the screens see it.
class F2NewsMyMobileNewsStoreProtocol {
public:
    using Records = std::vector<std::shared_ptr<F2NewsMyMobileNewsStoreRecord>>;
    virtual ~F2NewsMyMobileNewsStoreProtocol() = default;
    // Each returns whether the stored page changed.
    virtual bool addMyMobileNewsRecord(const std::shared_ptr<F2NewsMyMobileNewsStoreRecord>& record) = 0;
    virtual bool removeMyMobileNewsRecord(const F2NewsMyMobileNewsStoreRecord& record) = 0;
    virtual bool moveMyMobileNewsRecordAtIndex(std::size_t from, std::size_t to) = 0;
    virtual void wipeAllRecords() = 0;
    // None while the page was never stored.
    virtual std::optional<Records> records() const = 0;
    virtual bool isUninitialised() const = 0;
};
