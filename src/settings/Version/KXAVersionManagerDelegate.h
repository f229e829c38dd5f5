#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

// Receives the version manager's results on the main thread. Each verdict carries the version
// information dictionary ("Message", "Freshness", ...); versionWhatsNew carries {"MessageHtml"}.
class KXAVersionManagerDelegate {
public:
    virtual ~KXAVersionManagerDelegate() = default;

    virtual void versionAvailable(const platform::Value& info) = 0;
    virtual void versionUpToDate(const platform::Value& info) = 0;
    virtual void versionUnsupportedDevice(const platform::Value& info) = 0;
    virtual void versionNonProductionAvailable(const platform::Value& info) = 0;
    virtual void versionWhatsNew(const platform::Value& info) = 0;

    virtual void versionCheckStarted() {}
    virtual void versionCheckCompleted() {}
    virtual void versionCheckFailed(const platform::Error&) {}
    virtual void versionGetWhatsNewStarted() {}
    virtual void versionGetWhatsNewCompleted() {}
    virtual void versionGetWhatsNewFailed(const platform::Error&) {}
};
