/*
 * Mirrors the home screen's news widgets into the auto-download configuration. The factory method
 * adds the widgets already present and then subscribes; from there the callbacks add or remove one
 * widget at a time. Each path goes through the widget's headline loader, which makes the actual
 * change, so no list of downloads is kept here.
 */
#include "src/news/ui/Widgets/F2NewsWidgetsAutoDownloadObserver.h"

#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/ui/Slots/F2NewsHeadlineListModelLoader.h"
#include "src/news/ui/Widgets/F2NewsHeadlineListWidgetProtocol.h"

namespace {
// Null for a null widget and for one that does not implement the news list protocol, which is how
// other features' widgets are passed over.
std::shared_ptr<F2NewsHeadlineListModelLoader> loaderOf(const F2WidgetConfigurationObserver::Widget& widget) {
    auto news = std::dynamic_pointer_cast<F2NewsHeadlineListWidgetProtocol>(widget);
    return news ? news->headlineListLoader() : nullptr;
}
}  // namespace

std::shared_ptr<F2NewsWidgetsAutoDownloadObserver> F2NewsWidgetsAutoDownloadObserver::create(
    std::shared_ptr<F2NewsAutoDownloadConfiguration> autoDownloadConfiguration, std::shared_ptr<F2WidgetConfiguration> widgetConfiguration) {
    // Subscribing needs a shared pointer to the finished observer, so it happens here and not in
    // the constructor. An observer constructed directly follows nothing.
    auto observer = std::make_shared<F2NewsWidgetsAutoDownloadObserver>(std::move(autoDownloadConfiguration), std::move(widgetConfiguration));
    if (observer->widgetConfiguration_) {
        observer->addNewsWidgetsToAutoDownloaderFromWidgetConfiguration(*observer->widgetConfiguration_);
        observer->widgetConfiguration_->addObserver(observer);
    }
    return observer;
}

F2NewsWidgetsAutoDownloadObserver::F2NewsWidgetsAutoDownloadObserver(std::shared_ptr<F2NewsAutoDownloadConfiguration> autoDownloadConfiguration,
                                                                     std::shared_ptr<F2WidgetConfiguration> widgetConfiguration)
    : autoDownloadConfiguration_(std::move(autoDownloadConfiguration)), widgetConfiguration_(std::move(widgetConfiguration)) {}

F2NewsWidgetsAutoDownloadObserver::~F2NewsWidgetsAutoDownloadObserver() {
    // Ends the subscription only; lists already added stay in the auto-download configuration.
    if (widgetConfiguration_) widgetConfiguration_->removeObserver(this);
}

void F2NewsWidgetsAutoDownloadObserver::addNewsWidgetsToAutoDownloaderFromWidgetConfiguration(const F2WidgetConfiguration& configuration) {
    for (const auto& widget : configuration) addNewsWidgetToAutoDownloader(widget);
    addNewsWidgetToAutoDownloader(configuration.bannerWidget());
}

void F2NewsWidgetsAutoDownloadObserver::addNewsWidgetToAutoDownloader(const Widget& widget) {
    if (auto loader = loaderOf(widget); loader && autoDownloadConfiguration_) loader->addListToAutoDownload(*autoDownloadConfiguration_);
}

void F2NewsWidgetsAutoDownloadObserver::removeNewsWidgetFromAutoDownloader(const Widget& widget) {
    if (auto loader = loaderOf(widget); loader && autoDownloadConfiguration_) loader->removeListFromAutoDownload(*autoDownloadConfiguration_);
}

void F2NewsWidgetsAutoDownloadObserver::didAddWidget(F2WidgetConfiguration&, const Widget& widget, int) {
    addNewsWidgetToAutoDownloader(widget);
}

void F2NewsWidgetsAutoDownloadObserver::didRemoveWidget(F2WidgetConfiguration&, const Widget& widget) {
    removeNewsWidgetFromAutoDownloader(widget);
}

// The configuration is asked for the outgoing banner, so this must run before the change. Removing
// comes first: when both banners show the same list, the later add leaves it downloaded.
void F2NewsWidgetsAutoDownloadObserver::willChangeBannerWidget(F2WidgetConfiguration& configuration, const Widget& banner) {
    removeNewsWidgetFromAutoDownloader(configuration.bannerWidget());
    addNewsWidgetToAutoDownloader(banner);
}
