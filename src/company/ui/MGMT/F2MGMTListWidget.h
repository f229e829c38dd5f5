/*
 * Declares the widget that ties a company's management controller to a table in the widget
 * framework. It is both the table's source of rows and the controller's delegate, and it keeps one
 * controller for its whole life, so another company needs another widget. The owner creates it
 * from widget data and may then set the back segue, which is read only when "see more" is
 * performed.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "src/company/Management/F2MGMTController.h"
#include "src/home/ui/Widgets/F2TableWidgetController.h"

// Forward declarations are enough, as this header only passes and holds shared pointers to these
// types.
class F2MGMTTableViewControllerWidget;
class F2ModalTextTableWidgetView;
class F2Segue;

// "Management" as a widget (the pad quote's panel): one company's executives, the header's
// progress indicator while loading, the error over an empty table, "see more" into the full
// screen and a tapped executive's card shown modally. Loads once per controller unless forced.
class F2MGMTListWidget : public F2TableWidgetController, public F2MGMTControllerDelegate {
public:
    // Key and version, together with the app name, are what isMyWidgetData compares.
    static constexpr const char* kWidgetKey = "MGMT List Widget";
    static constexpr std::int32_t kWidgetVersion = 1;
    // The constructor reads the company back under these two names, so data made with other
    // strings would not yield it.
    static constexpr const char* kKxidProperty = "MGMT for KXID";
    static constexpr const char* kParseKeyProperty = "MGMT for parsekey";
    static constexpr const char* kTitle = "Management";

    static std::shared_ptr<F2WidgetData> widgetDataWithCompany(const std::string& kxid, const std::string& parseKey);
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);

    // A controller given here is used as it is; with null one is built from the data's properties.
    static std::shared_ptr<F2MGMTListWidget> create(const std::shared_ptr<F2WidgetData>& data,
                                                    const std::shared_ptr<F2UserContext>& userContext,
                                                    std::shared_ptr<F2MGMTController> controller = nullptr);
    // Public because make_shared needs it. Called directly it leaves the table controller null and
    // the observers unset.
    F2MGMTListWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                     std::shared_ptr<F2MGMTController> controller);
    ~F2MGMTListWidget() override;

    const std::shared_ptr<F2MGMTController>& controller() const { return controller_; }
    // The back button of the management screen "see more" opens: the segue it performs. The
    // title is kept for the owner; the screen's button shows the parse key.
    const std::string& backButtonTitle() const { return backButtonTitle_; }
    void setBackButtonTitle(std::string title) { backButtonTitle_ = std::move(title); }
    const std::shared_ptr<F2Segue>& backButtonSegue() const { return backButtonSegue_; }
    // May stay null; seeMore hands on whatever is stored at the time of the tap.
    void setBackButtonSegue(std::shared_ptr<F2Segue> segue) { backButtonSegue_ = std::move(segue); }
    std::shared_ptr<F2ModalTextTableWidgetView> modalTextView() const;
    const std::shared_ptr<F2MGMTTableViewControllerWidget>& tableViewController() const { return tableViewController_; }

    std::shared_ptr<F2WidgetView> createWidgetView() override;
    void widgetViewWasAdded() override;
    void viewWillAppear(bool animated) override;
    void widgetDidAppear() override;
    void transportRunningStateDidStart() override;
    void refreshWidget(bool force) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;
    void onExecutiveSelected(const std::shared_ptr<F2MGMTExecutiveWithPhoto>& executive) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    void observeViewModel();
    void updateErrorPanel();
    // Runs when the view is added and again at each appearance, so it has to stay repeatable.
    void takeTableAndDelegate();

    // Set once in the constructor; the table controller and the observations are bound to this
    // instance, so replacing it would mean renewing them too.
    std::shared_ptr<F2MGMTController> controller_;
    std::shared_ptr<F2MGMTTableViewControllerWidget> tableViewController_;
    std::string backButtonTitle_;
    std::shared_ptr<F2Segue> backButtonSegue_;
    platform::KeyValueObservation listObservation_, errorObservation_, loadingObservation_;
};
