#pragma once

#include <memory>

#include "src/web/TarvoWeb/TarvoWebPackageEnvironment.h"

class F2UserContext;

// A web package's view of the signed-in user (held weakly): the firm's internal flag, the
// function-lock manager, the synced preferences and the privilege checkers.
class F2WebPackageEnvironment final : public TarvoWebPackageEnvironment {
public:
    static std::shared_ptr<F2WebPackageEnvironment> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2WebPackageEnvironment(std::weak_ptr<F2UserContext> userContext) : userContext_(std::move(userContext)) {}

    bool isInternalUser() const override;
    void registerLock(const std::string& function, int delayMinutes) override;
    std::optional<std::string> syncedPreference(const std::string& name) const override;
    std::shared_ptr<TarvoWebPrivilege> makePrivilegeChecker(const std::string& checkName) override;

private:
    std::weak_ptr<F2UserContext> userContext_;
};
