#pragma once

#include <vector>

class F2MonSvOption;

// Receives the options chosen on a settings screen ("Done" or "Restore Defaults").
class F2MonSvSettingsDelegate {
public:
    virtual ~F2MonSvSettingsDelegate() = default;
    virtual void reloadWithOptions(const std::vector<F2MonSvOption>& options) = 0;
};
