#pragma once

#include <memory>

#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"

class F2NewsAutoDownloadConfiguration;

// Keeps the offline download in step with the home screen's news widgets: every news list on the
// home screen (column or banner) is downloaded for offline reading until its widget goes. Made by
// the News app whenever the user context sets a widget configuration. Main thread.
class F2NewsWidgetsAutoDownloadObserver : public F2WidgetConfigurationObserver,
                                          public std::enable_shared_from_this<F2NewsWidgetsAutoDownloadObserver> {
public:
    // Adds every news widget already there, then follows the configuration.
    static std::shared_ptr<F2NewsWidgetsAutoDownloadObserver> create(std::shared_ptr<F2NewsAutoDownloadConfiguration> autoDownloadConfiguration,
                                                                     std::shared_ptr<F2WidgetConfiguration> widgetConfiguration);
    F2NewsWidgetsAutoDownloadObserver(std::shared_ptr<F2NewsAutoDownloadConfiguration> autoDownloadConfiguration,
                                      std::shared_ptr<F2WidgetConfiguration> widgetConfiguration);
    ~F2NewsWidgetsAutoDownloadObserver() override;

    const std::shared_ptr<F2WidgetConfiguration>& widgetConfiguration() const { return widgetConfiguration_; }
    void addNewsWidgetsToAutoDownloaderFromWidgetConfiguration(const F2WidgetConfiguration& configuration);
    // Widgets of other features, and news widgets without a loader, change nothing.
    void addNewsWidgetToAutoDownloader(const Widget& widget);
    void removeNewsWidgetFromAutoDownloader(const Widget& widget);

    void didAddWidget(F2WidgetConfiguration& configuration, const Widget& widget, int index) override;
    void didRemoveWidget(F2WidgetConfiguration& configuration, const Widget& widget) override;
    void willChangeBannerWidget(F2WidgetConfiguration& configuration, const Widget& banner) override;

private:
    std::shared_ptr<F2NewsAutoDownloadConfiguration> autoDownloadConfiguration_;
    std::shared_ptr<F2WidgetConfiguration> widgetConfiguration_;
};
