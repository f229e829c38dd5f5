#pragma once

#include <memory>

#include "src/startup/RunLevel/F2RunLevelSession.h"

// Makes the user's message service and the file upload service, then pushes the service level.
// Both services belong to features not in this build yet: their slots stay empty and the level
// goes straight on.
class F2RunLevelMessageService : public F2RunLevelSession {
public:
    static std::shared_ptr<F2RunLevelMessageService> create(F2RunLevelServices services);
    void enterFromPush() override;
    std::string className() const override { return "F2RunLevelMessageService"; }

private:
    explicit F2RunLevelMessageService(F2RunLevelServices services) : F2RunLevelSession(std::move(services)) {}
};
