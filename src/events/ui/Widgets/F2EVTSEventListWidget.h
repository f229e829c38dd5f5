/*
 * Ties a table widget controller to an events provider. Static helpers translate between generic
 * widget data and typed event list parameters, the refresh override takes the request to load, and
 * the result handlers take a list, a success or a platform error. The table callbacks are answered
 * by the same object, so the provider, the parameters, the running task and the flat model all
 * live side by side in one instance.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/home/ui/Widgets/F2TableWidgetController.h"

namespace platform {
// A declaration is enough here because the error is only passed by reference; code that reads its
// fields has to include the real header.
struct Error;
}
// These types appear below only behind shared pointers or references, so including this header
// does not pull in theirs.
class F2AsyncTask;
class F2EVTSEventList;
class F2EVTSEventListFlatModel;
class F2EVTSEventListParameters;
class F2EVTSProvider;
class F2EVTSWidgetView;

// "EVENTS" as a widget (the pad quote's events panel): one security's events a year back and a
// year ahead, one per 208-point column, a message over an empty or failed list (events already
// shown stay when a later fetch fails), a tapped event's details in a sheet and "see more" into
// the events app. One fetch at a time; a list younger than the provider's stale time is shown
// without asking. Main thread.
class F2EVTSEventListWidget : public F2TableWidgetController {
public:
    static constexpr const char* kWidgetKey = "Event List Widget";
    static constexpr std::int32_t kWidgetVersion = 1;
    static constexpr const char* kTickerProperty = "Events for Ticker";
    static constexpr const char* kTitle = "EVENTS";
    static constexpr const char* kReuseIdentifier = "F2EVTSEventListWidget";
    static constexpr double kPreferredHeight = 196;
    // The table is turned a quarter, so a row's height is what the user sees as a column's width:
    // three events take 3 x 208 = 624 points along the strip.
    static constexpr double kRowHeight = 208;
    static constexpr const char* kNoEventsText = "No events found";
    static constexpr const char* kFailedText = "The requested events could not be downloaded";

    static std::shared_ptr<F2WidgetData> widgetDataWithEventListParameters(const F2EVTSEventListParameters& parameters);
    static F2EVTSEventListParameters eventListParametersFromWidgetData(const std::shared_ptr<F2WidgetData>& data);
    // The result can be empty, so a caller has to test it before using the ticker.
    static std::optional<std::string> singleSecurityTickerFromWidgetData(const std::shared_ptr<F2WidgetData>& data);
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);

    static std::shared_ptr<F2EVTSEventListWidget> initWithData(const std::shared_ptr<F2WidgetData>& data,
                                                               const std::shared_ptr<F2UserContext>& userContext,
                                                               std::shared_ptr<F2EVTSProvider> provider);
    F2EVTSEventListWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                          std::shared_ptr<F2EVTSProvider> provider);
    ~F2EVTSEventListWidget() override;

    // Dereferences without a check, so parameters_ has to be set before this is called, and the
    // reference is good only while the widget keeps that same object.
    const F2EVTSEventListParameters& parameters() const { return *parameters_; }
    // Hands out a reference to the member itself: copy the pointer to hold on to one model,
    // because a later assignment to the member shows through the reference.
    const std::shared_ptr<F2EVTSEventListFlatModel>& eventListModel() const { return eventListModel_; }
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return refreshTask_; }
    std::shared_ptr<F2EVTSWidgetView> eventsWidgetView() const;

    std::shared_ptr<F2WidgetView> createWidgetView() override;
    void widgetDidAppear() override;
    void transportRunningStateDidStart() override;
    void widgetViewWillRemove() override;
    void refreshWidget(bool force) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;

    void updateEventList(const std::shared_ptr<F2EVTSEventList>& list);
    void displayError(const std::string& text);
    void clearError();
    void didSucceedRefreshingList();
    void didFailRefreshingListWithError(const platform::Error& error);

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    void logMetric(const char* name) const;

    std::shared_ptr<F2AsyncTask> refreshTask_;
    std::shared_ptr<F2EVTSEventListParameters> parameters_;
    std::shared_ptr<F2EVTSEventListFlatModel> eventListModel_;
    std::shared_ptr<F2EVTSProvider> provider_;
};
