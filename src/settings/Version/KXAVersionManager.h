#pragma once

#include <cstdint>
#include <memory>

#include "platform/foundation/Value.h"

namespace platform {
struct Error;
}

class CocoaTransactionCallback;
class CocoaTransactionResult;
class KXAVersionManagerDelegate;

extern const char* const KXAVersionShortMessage;     // "Message"
extern const char* const KXAVersionLongMessageHtml;  // "MessageHtml"
extern const char* const KXAVersionFreshness;        // "Freshness"

enum KXAVersionFreshnessValue : std::int64_t {
    KXAVersionFreshnessCurrent = 0,
    KXAVersionFreshnessUpgradeAvailable = 1,
    KXAVersionFreshnessExpired = 2,
    KXAVersionFreshnessNonProduction = 3,
};

enum KXAVersionUserStatus : int {
    KXAVersionUserStatusAuthenticated = 0,
    KXAVersionUserStatusUILaunched = 1,
    KXAVersionUserStatusLoggedOff = 2,
};

// Asks the update service whether this version may still run and for the release notes since an
// earlier one. Throttles the check by the period the service dictates, caches the last verdict
// in the standard user defaults (dropped when the application version changes), decides once per
// session whether to show what's new, and reports to one delegate. Main thread only.
class KXAVersionManager : public std::enable_shared_from_this<KXAVersionManager> {
public:
    static std::shared_ptr<KXAVersionManager> instance();
    // A fresh shared manager (the old one's requests are cancelled). Tests only.
    static void resetForTesting();

    std::shared_ptr<KXAVersionManagerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<KXAVersionManagerDelegate> delegate) { m_delegate = std::move(delegate); }

    void onUserStatusChanged(int status);
    // True when a check runs now (started, or already running). The four calls a screen starts and
    // watches a run with are virtual, so that a screen's test can stand in for the service.
    virtual bool checkForUpdates(bool force);
    void cancelCheckForUpdates();
    void cancelGetWhatsNewSinceVersion();
    virtual bool isCheckingForUpdates() const { return m_isCheckingForUpdates; }
    virtual bool isGettingWhatsNew() const { return m_isGettingWhatsNewSinceVersion; }
    virtual bool getWhatsNew();
    bool getWhatsNewSinceVersion(std::int32_t version);
    void launchUpdate();
    bool userIsNewUser() const;
    // The cached version information, or null.
    platform::Value cachedInfo() const;

    KXAVersionManager() = default;
    virtual ~KXAVersionManager() = default;

private:
    void showWhatsNewIfPossible();
    void onCheckResult(const std::shared_ptr<CocoaTransactionResult>& result);
    void onWhatsNewResult(const std::shared_ptr<CocoaTransactionResult>& result);
    void completeCheck(const platform::Error* error);
    void completeWhatsNew(const platform::Error* error);
    void cacheInfo(const platform::Value& info) const;

    std::shared_ptr<CocoaTransactionCallback> m_checkCallback;
    std::shared_ptr<CocoaTransactionCallback> m_getWhatsNewCallback;
    bool m_isCheckingForUpdates = false;
    bool m_isGettingWhatsNewSinceVersion = false;
    bool m_UserAuthenticated = false;
    bool m_UserUILaunched = false;
    std::weak_ptr<KXAVersionManagerDelegate> m_delegate;
};
