#pragma once

#include <memory>

#include "src/startup/RunLevel/F2RunLevelBase.h"
#include "src/startup/RunLevel/F2RunLevelServices.h"

// A level that carries the handed-down services and forwards a log-off request down the stack by
// parent links; the authentication level carries it out.
class F2RunLevelSession : public F2RunLevelBase {
public:
    const F2RunLevelServices& services() const { return services_; }
    // By default passed unchanged to the parent.
    virtual void logoffAndWipe(bool wipe);

protected:
    explicit F2RunLevelSession(F2RunLevelServices services) : services_(std::move(services)) {}
    F2RunLevelServices services_;
};
