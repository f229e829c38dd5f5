#pragma once

#include "platform/foundation/Error.h"

// Hears how a web-package privilege check ended, on the main thread.
class F2NewsInternalPrivilegeRequestDelegate {
public:
    virtual ~F2NewsInternalPrivilegeRequestDelegate() = default;
    virtual void newsInternalPrivilegeResponse(bool valid) = 0;
    virtual void newsInternalPrivilegeError(const platform::Error& error) = 0;
};
