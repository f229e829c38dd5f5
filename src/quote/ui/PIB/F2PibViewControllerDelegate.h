#pragma once

#include "platform/foundation/Error.h"

// What the security report screen tells the quote screen that frames it.
class F2PibViewControllerDelegate {
public:
    virtual ~F2PibViewControllerDelegate() = default;
    virtual void onPibGenerateReport() = 0;
    virtual void onPibGetTopicsError(const platform::Error& error) = 0;
};
