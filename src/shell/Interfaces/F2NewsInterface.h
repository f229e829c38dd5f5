#pragma once

#include <memory>

#include "src/shell/Interfaces/F2Interface.h"

class F2Segue;

// Offered by the news app once it is set up.
class F2NewsInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2NewsInterface";
    // The segue of the user's own news screen, or nothing.
    virtual std::shared_ptr<F2Segue> myMobileNews() = 0;
    // Starts the offline download pass at once (developer menu).
    virtual void forceAutoDownload() {}
};
