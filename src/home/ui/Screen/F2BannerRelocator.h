#pragma once

#include <memory>

#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"

class F2UserContext;

// When the user switches the banner off, puts the banner's widget at the top of the home column,
// unless a widget with equal data is there already or no app makes one for it.
class F2BannerRelocator : public F2WidgetConfigurationObserver, public std::enable_shared_from_this<F2BannerRelocator> {
public:
    // Observes the user context's widget configuration.
    static std::shared_ptr<F2BannerRelocator> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    ~F2BannerRelocator() override;

    std::shared_ptr<F2UserContext> userContext() const { return _userContext.lock(); }
    void didChangeBannerEnabled(F2WidgetConfiguration& configuration, bool enabled) override;

private:
    std::weak_ptr<F2UserContext> _userContext;
    std::weak_ptr<F2WidgetConfiguration> observed_;
};
