#pragma once

#include <memory>

#include "src/shell/Interfaces/F2Interface.h"

namespace platform {
class Url;
}
class F2Segue;

// Offered by the link-support app: the segues that open a web page or place a call.
class F2LinkSupportInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2LinkSupportInterface";
    // Null when the app cannot open it.
    virtual std::shared_ptr<F2Segue> segueWithHttpUrl(const platform::Url& url) = 0;
    virtual std::shared_ptr<F2Segue> segueWithTelephoneUrl(const platform::Url& url) = 0;
};
