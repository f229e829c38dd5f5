#pragma once

#include <string>

class PrambleLazyCore;

// Told of a lazy core's replies, on the main thread. Each operation has a harmless default, so an
// observer of `PrambleLazyCoreWithObservers` implements only what it needs.
class PrambleLazyCoreDelegate {
public:
    virtual ~PrambleLazyCoreDelegate() = default;
    virtual void prambleLazyCoreDidGetSources(PrambleLazyCore& core, bool allowCached) { (void)core, (void)allowCached; }
    virtual void prambleLazyCoreDidGetHeadersForSource(PrambleLazyCore& core, const std::string& source, bool allowCached) {
        (void)core, (void)source, (void)allowCached;
    }
    virtual void prambleLazyCoreDidFailToGetSources(PrambleLazyCore& core) { (void)core; }
    virtual void prambleLazyCoreDidFailToGetHeadersForSource(PrambleLazyCore& core, const std::string& source) { (void)core, (void)source; }
};
