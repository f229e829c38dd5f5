#include "src/web/ui/TarvoWeb/F2WebPackageEnvironment.h"

#include "platform/foundation/Value.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/settings/Authentication/F2FunctionLockManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/web/ui/TarvoWeb/F2NewsInternalPrivilegeChecker.h"

std::shared_ptr<F2WebPackageEnvironment> F2WebPackageEnvironment::create(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2WebPackageEnvironment>(userContext);
}

bool F2WebPackageEnvironment::isInternalUser() const {
    const auto context = userContext_.lock();
    return context && context->isInternal();
}

void F2WebPackageEnvironment::registerLock(const std::string& function, int delayMinutes) {
    const auto context = userContext_.lock();
    if (context && context->functionLockManager()) context->functionLockManager()->registerLock(function, delayMinutes);
}

std::optional<std::string> F2WebPackageEnvironment::syncedPreference(const std::string& name) const {
    const auto context = userContext_.lock();
    if (!context || !context->tarvoPrefManager()) return std::nullopt;
    return context->tarvoPrefManager()->valueForPrefKeyDict(platform::Value::dictionary({{name, platform::Value(false)}}));
}

std::shared_ptr<TarvoWebPrivilege> F2WebPackageEnvironment::makePrivilegeChecker(const std::string& checkName) {
    const auto context = userContext_.lock();
    if (!context) return nullptr;
    return F2PrivilegeChecker::make<F2NewsInternalPrivilegeChecker>(context, checkName);
}
