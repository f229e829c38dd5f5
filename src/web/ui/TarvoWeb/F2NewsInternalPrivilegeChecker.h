#pragma once

#include <memory>
#include <string>

#include "src/shell/Privileges/F2PrivilegeChecker.h"
#include "src/web/TarvoWeb/F2NewsInternalPrivilegeRequestDelegate.h"
#include "src/web/TarvoWeb/TarvoWebPackageEnvironment.h"

// The six-hourly check of an internal web package's server privilege: "rif" asks
// F2RifPrivilegeRequest, "strq" F2StrqPrivilegeRequest; any other name asks nothing and so keeps
// answering false. The answer lives in the user's key-value store under "<name>Enabled" in the
// context "<name>KeyValueContext". Make it with F2PrivilegeChecker::make.
class F2NewsInternalPrivilegeChecker final : public F2PrivilegeChecker,
                                             public F2NewsInternalPrivilegeRequestDelegate,
                                             public TarvoWebPrivilege {
public:
    static constexpr std::int32_t kIntervalInSeconds = 21600;

    F2NewsInternalPrivilegeChecker(const std::shared_ptr<F2UserContext>& userContext, const std::string& name);
    // Over a store and a transport of the caller's (tests).
    F2NewsInternalPrivilegeChecker(std::shared_ptr<F2KeyValueStore> keyValueStore, std::shared_ptr<TarvoTransport> transport,
                                   const std::string& name);

    const std::string& name() const { return mName_; }

    void startPrivCheckRequest() override;
    void newsInternalPrivilegeResponse(bool valid) override;
    void newsInternalPrivilegeError(const platform::Error& error) override;
    bool enabled(bool force) override { return F2PrivilegeChecker::enabled(force); }

private:
    std::string mName_;
};
