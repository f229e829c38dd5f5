#pragma once

#include <memory>

class F2RunLevelBase;

// May veto pushes. The application's own manager has none; tests and tools use it.
class F2RunLevelManagerDelegate {
public:
    virtual ~F2RunLevelManagerDelegate() = default;
    virtual bool shouldPushLevel(const std::shared_ptr<F2RunLevelBase>& level,
                                 const std::shared_ptr<F2RunLevelBase>& fromLevel) {
        (void)level, (void)fromLevel;
        return true;
    }
};
