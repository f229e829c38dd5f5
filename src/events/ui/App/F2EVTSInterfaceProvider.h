#pragma once

#include <memory>
#include <string>

#include "src/shell/Interfaces/F2EVTSInterface.h"

class F2EVTSEventListParameters;

// The events calendar's answer to the monitors and the portfolios: the event list of their
// security list, over the date range a security list opens with, its pad "Back" leading to the
// opener's segue when one is given, else to the target named.
class F2EVTSInterfaceProvider : public F2EVTSInterface {
public:
    std::shared_ptr<F2Segue> eventListWithParameters(const F2EVTSSecurityListParameters& parameters, const std::string& title) override;
    std::shared_ptr<F2Segue> masterDetailWithParameters(const F2EVTSSecurityListParameters& parameters, const std::string& title) override;

    // The calendar's query for the security list (none without a list).
    static std::shared_ptr<F2EVTSEventListParameters> eventListParameters(const F2EVTSSecurityListParameters& parameters);
};
