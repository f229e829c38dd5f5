#pragma once

#include <memory>

// Which controls a monitor-service grid screen offers: the grid toggle, the settings button and
// the "Views" button. A screen without a configuration offers all three.
struct F2MonSvControlsConfig {
    bool showToggle = true;
    bool showSettings = true;
    bool showViews = true;

    static std::shared_ptr<const F2MonSvControlsConfig> controlsConfigWithShowToggle(bool showToggle, bool showSettings,
                                                                                    bool showViews) {
        return std::make_shared<const F2MonSvControlsConfig>(F2MonSvControlsConfig{showToggle, showSettings, showViews});
    }
};
