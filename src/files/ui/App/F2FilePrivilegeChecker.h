#pragma once

#include <memory>

#include "src/files/F2FileRequestDelegates.h"
#include "src/shell/Privileges/F2PrivilegeChecker.h"

// Whether the user may see the store of files on the service ("F2File" in the key-value store,
// asked again after 12 hours). Make it with F2PrivilegeChecker::make.
class F2FilePrivilegeChecker final : public F2PrivilegeChecker, public F2FilePrivilegeRequestDelegate {
public:
    static constexpr const char* kPrefix = "F2File";

    explicit F2FilePrivilegeChecker(const std::shared_ptr<F2UserContext>& userContext);

    void startPrivCheckRequest() override;
    void filePrivilegeResponse(bool enabled) override { onResult(enabled); }
    void filePrivilegeError(const platform::Error&) override { onError(); }
};
