#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class F2DataRequester;
class F2MonSvComponentServiceDelegate;

// Asks the monitor service which components the user can open, optionally for one security.
// Without force a stored answer comes first (at once), then the live one; with force only the
// live one. A duplicate in flight is logged and sent all the same. docs/markets.md.
class F2MonSvComponentService : public std::enable_shared_from_this<F2MonSvComponentService> {
public:
    static std::shared_ptr<F2MonSvComponentService> create(std::shared_ptr<F2DataRequester> requester,
                                                           std::weak_ptr<F2MonSvComponentServiceDelegate> delegate);

    void requestComponents(bool force) { requestComponentsWithSecurity(std::nullopt, force); }
    void requestComponentsWithSecurity(const std::optional<std::string>& security, bool force);
    void deliverError(const std::string& message, int failCode);

    std::shared_ptr<F2MonSvComponentServiceDelegate> delegate() const;
    void setDelegate(std::weak_ptr<F2MonSvComponentServiceDelegate> delegate);

private:
    F2MonSvComponentService() = default;
    std::shared_ptr<F2DataRequester> m_dataRequester;
    mutable std::mutex delegateMutex_;  // guards delegate_
    std::weak_ptr<F2MonSvComponentServiceDelegate> delegate_;
};
