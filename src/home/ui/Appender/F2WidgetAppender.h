#pragma once

#include <memory>

class F2UserContext;
class F2WidgetConfiguration;
class F2WidgetController;
class F2WidgetData;

// The one place that puts what a feature screen shows on the home screen: as a widget of the home
// list or as the banner, unless a widget standing for the same widget data is there already. It
// makes the controller through the widget's app and logs "WIDGET_ADDED" or "BANNER_SET". The
// widget-data forms each make a fresh controller, dropped unless it is added. The list has no
// capacity limit. Main thread only.
class F2WidgetAppender {
public:
    using Widget = std::shared_ptr<F2WidgetController>;
    using Data = std::shared_ptr<F2WidgetData>;

    static std::shared_ptr<F2WidgetAppender> create(const std::shared_ptr<F2UserContext>& userContext,
                                                    std::shared_ptr<F2WidgetConfiguration> configuration);
    F2WidgetAppender(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2WidgetConfiguration> configuration);

    Widget createWidgetControllerForData(const Data& data) const;
    Widget createBannerWidgetControllerForData(const Data& data) const;

    // The first widget of the home list that stands for the data (or the controller's data).
    Widget existingWidgetControllerForData(const Data& data) const;
    Widget existingWidgetControllerForWidgetController(const Widget& widget) const;
    // The banner widget when it stands for the data.
    Widget existingBannerWidgetControllerForData(const Data& data) const;

    bool widgetControllerExists(const Widget& widget) const;
    bool widgetControllerExistsForData(const Data& data) const;
    bool canAppendWidgetController(const Widget& widget) const;
    bool canAppendWidgetControllerForData(const Data& data) const;
    bool appendWidgetController(const Widget& widget);
    bool appendWidgetControllerForData(const Data& data);

    bool bannerWidgetControllerIsSet(const Widget& widget) const;
    bool bannerWidgetControllerIsSetForData(const Data& data) const;
    bool canSetBannerWidgetController(const Widget& widget) const;
    bool canSetBannerWidgetControllerForData(const Data& data) const;
    bool setBannerWidgetController(const Widget& widget);
    bool setBannerWidgetControllerForData(const Data& data);

    const std::shared_ptr<F2WidgetConfiguration>& configuration() const { return configuration_; }

private:
    void logMetric(const char* event, const Widget& widget) const;

    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<F2WidgetConfiguration> configuration_;
};
