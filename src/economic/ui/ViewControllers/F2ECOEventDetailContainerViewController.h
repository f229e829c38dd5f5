#pragma once

#include <memory>

#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/EventEditViewController.h"
#include "src/economic/ui/ViewControllers/F2VariableHeightViewController.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform {
class EventStore;
}
namespace platform::ui {
class BarButtonItem;
}
class F2ECOEventDetailContainerView;
class F2ECOEventDetailViewController;
class F2KVObserver;

// The one screen of a release: the detail panel, then (for a release with a ticker) its history
// chart and its latest headlines, stacked in a scroll view; with the calendar button, the release
// goes into the device calendar (the editor opens at once for a release at most a day old or in
// the future, after "This event has passed." otherwise). The pad and phone forms differ only in
// how the editor is shown.
class F2ECOEventDetailContainerViewController : public F2ViewController,
                                                public F2VariableHeightViewControllerDelegate,
                                                public platform::ui::EventEditViewDelegate,
                                                public platform::ui::AlertViewDelegate {
public:
    using Panel = std::shared_ptr<F2ViewController>;
    static constexpr const char* kCalendarImageName = "global_btn_calendar";
    static constexpr const char* kNoPermissionTitle = "Action Not Permitted";
    static constexpr const char* kNoPermissionMessage =
        "To add this event to your calendar please enable the option in Settings->Privacy->Calendars.";
    static constexpr const char* kPastTitle = "This event has passed.";
    static constexpr const char* kPastMessage = "Do you still want to add it to your calendar?";

    // The pad form on a pad, else the phone form.
    static std::shared_ptr<F2ECOEventDetailContainerViewController> ecoDetailViewController(
        std::shared_ptr<F2ECOEventDetailViewController> detail, Panel news, Panel quote, const std::shared_ptr<F2UserContext>& userContext,
        bool showCalendarInBar);

    using F2ViewController::F2ViewController;
    ~F2ECOEventDetailContainerViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }

    std::shared_ptr<F2ECOEventDetailContainerView> containerView() const;
    void addSectionViewController(const std::shared_ptr<platform::ui::ViewController>& section);

    const std::shared_ptr<F2ECOEventDetailViewController>& ecoDetailViewController() const { return ecoDetailViewController_; }
    const Panel& newsViewController() const { return newsViewController_; }
    const Panel& quoteViewController() const { return quoteViewController_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& calendarItem() const { return calendarItem_; }
    const std::shared_ptr<platform::EventStore>& eventStore() const { return eventStore_; }

    // F2VariableHeightViewControllerDelegate.
    void variableHeightViewControllerDidChangeHeight(F2VariableHeightViewController& controller, float height) override;

    // The calendar flow.
    void addToCalendarTapped();
    void presentNoPermissionsAlert();
    void presentEventInPastAlert();
    void presentEventEditViewControllerWithEventStore(const std::shared_ptr<platform::EventStore>& store);
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    // The pad and phone forms' presentation of the editor.
    virtual void presentCalendarViewController(const std::shared_ptr<platform::ui::EventEditViewController>& editor,
                                               const std::shared_ptr<platform::ui::BarButtonItem>& button) {
        (void)editor;
        (void)button;
    }
    void eventEditViewControllerDidCompleteWithAction(platform::ui::EventEditViewController& controller,
                                                      platform::ui::EventEditViewAction action) override {
        (void)controller;
        (void)action;
    }
    // Sent by the pad sheet's "Done" before the sheet closes.
    virtual void viewControllerWasDismissed() {}

protected:
    void setUp(std::shared_ptr<F2ECOEventDetailViewController> detail, Panel news, Panel quote, bool showCalendarInBar);

private:
    void eventDetailViewModelChanged();
    void addPanel(const Panel& panel, std::shared_ptr<platform::ui::View> F2ECOEventDetailContainerView::*slot);

    std::shared_ptr<F2ECOEventDetailViewController> ecoDetailViewController_;
    Panel newsViewController_;
    Panel quoteViewController_;
    std::shared_ptr<platform::ui::BarButtonItem> calendarItem_;
    std::shared_ptr<platform::EventStore> eventStore_;
    std::unique_ptr<F2KVObserver> viewModelObserver_;
};
