/*
 * Watches one user's widget configuration and, when the banner goes off, builds a new column
 * widget from the banner's data and inserts it at index 0. Context and configuration are held
 * weakly, so this object keeps neither alive.
 */
#include "src/home/ui/Screen/F2BannerRelocator.h"

#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2BannerRelocator> F2BannerRelocator::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    auto relocator = std::make_shared<F2BannerRelocator>();
    relocator->_userContext = userContext;
    if (userContext && userContext->widgetConfiguration()) {
        userContext->widgetConfiguration()->addObserver(relocator);
        // Kept apart from the context, so the destructor can unregister even when the context has
        // gone first.
        relocator->observed_ = userContext->widgetConfiguration();
    }
    return relocator;
}

F2BannerRelocator::~F2BannerRelocator() {
    if (auto configuration = observed_.lock()) configuration->removeObserver(this);
}

void F2BannerRelocator::didChangeBannerEnabled(F2WidgetConfiguration& configuration, bool enabled) {
    if (enabled) return;
    const auto context = userContext();
    const auto banner = configuration.configurationData()->bannerWidget();
    if (!context || !banner) return;
    const auto& appender = context->widgetAppender();
    // Asked before the widget is made, so a refused banner costs no controller.
    if (!appender || !appender->canAppendWidgetControllerForData(banner)) return;
    if (auto widget = F2WidgetController::widgetControllerFromData(banner, context)) configuration.insertWidget(widget, 0);
}
