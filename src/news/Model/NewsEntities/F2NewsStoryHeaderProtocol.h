#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

namespace platform {
class Object;
}

// What a headline-list row reads of a story header; news headers and research headers adopt it.
class F2NewsStoryHeaderProtocol {
public:
    virtual ~F2NewsStoryHeaderProtocol() = default;
    // Observers (F2NewsStoryHeaderObserver) are held weakly, each once.
    virtual void addObserver(const std::shared_ptr<platform::Object>& observer) = 0;
    virtual void removeObserver(const platform::Object* observer) = 0;
    virtual std::string link() const = 0;
    virtual std::string headline() const = 0;
    virtual std::string wire() const = 0;
    virtual std::optional<platform::Date> publicationDate() const = 0;
    virtual bool isRead() const = 0;
    virtual bool isKestrolanNewsExclusive() const = 0;
    virtual bool isMarketMover() const = 0;
    virtual bool isWebWire() const = 0;
    virtual bool isDownloaded() const = 0;
};
