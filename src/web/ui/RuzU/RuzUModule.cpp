/*
 * Looks up an action by exact name and runs its handler.
 */
#include "src/web/ui/RuzU/RuzUModule.h"

bool RuzUModule::perform(const std::string& action, const std::shared_ptr<RuzUAction>& call) {
    const auto it = actions_.find(action);
    if (it == actions_.end()) return false;
    it->second(call);
    return true;
}
