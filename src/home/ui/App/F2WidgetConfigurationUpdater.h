#pragma once

#include <memory>

class F2UserContext;
class F2WidgetConfiguration;
class F2WidgetConfigurationData;

// Brings the live home configuration in line with a configuration received from another device,
// through the live configuration's own inserts, moves and removals, so that every observer sees
// the same steps as for a change by the user. The received banner switch is not applied; a
// received configuration without a banner keeps the live banner.
class F2WidgetConfigurationUpdater {
public:
    static void updateWidgetConfiguration(F2WidgetConfiguration& live, const F2WidgetConfigurationData& received,
                                          const std::shared_ptr<F2UserContext>& userContext);
};
