/*
 * Holds the scenario's level templates apart from its class, since their bodies call into
 * F2RunLevelManager, which the class's header only forward-declares; without a manager they report
 * null or false.
 */
#pragma once

#include "src/startup/RunLevel/F2RunLevelManager.h"

namespace startup_test {

template <typename T>
std::shared_ptr<T> StartupScenario::level() const {
    auto m = manager();
    return m ? m->find<T>() : nullptr;
}

template <typename T>
bool StartupScenario::waitForTop(double seconds) {
    return waitWhileTimePasses(
        [&] {
            auto m = manager();
            return m && std::dynamic_pointer_cast<T>(m->top()) != nullptr;
        },
        seconds);
}

}  // namespace startup_test
