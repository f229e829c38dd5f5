#pragma once

#include <memory>

#include "platform/ui/View.h"

class F2EVTSEventTypeButton;
class F2LabelAvenirHeavy;
class F2TableView;

// The event list's root view: the type and date-range labels over the table, and the text shown
// over the table when a reply has no events.
class F2EVTSEventListView : public platform::ui::View {
public:
    static constexpr const char* kNoEventsText =
        "No events found for selected configuration. Modify filter settings to view more.";

    F2EVTSEventListView();
    ~F2EVTSEventListView() override;
    virtual void init();

    void layoutSubviews() override;
    void showNoEventsInformation();
    void hideNoEventsInformation();

    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<F2LabelAvenirHeavy>& eventTypeLabel() const { return eventTypeLabel_; }
    const std::shared_ptr<F2LabelAvenirHeavy>& eventDateRangeLabel() const { return eventDateRangeLabel_; }
    const std::shared_ptr<F2LabelAvenirHeavy>& noEventsLabel() const { return noEventsLabel_; }

protected:
    // The phone puts the date range on the type label's line, the pad under it.
    virtual bool stacksLabels() const { return false; }

private:
    std::shared_ptr<F2TableView> tableView_;
    std::shared_ptr<F2LabelAvenirHeavy> eventTypeLabel_;
    std::shared_ptr<F2LabelAvenirHeavy> eventDateRangeLabel_;
    std::shared_ptr<F2LabelAvenirHeavy> noEventsLabel_;
};

class F2EVTSEventListViewPhone : public F2EVTSEventListView {};

// The pad's form: the labels stacked, and the "Filter" button at the top right.
class F2EVTSEventListViewPad : public F2EVTSEventListView {
public:
    void init() override;
    void layoutSubviews() override;
    const std::shared_ptr<F2EVTSEventTypeButton>& eventFilterButton() const { return eventFilterButton_; }

protected:
    bool stacksLabels() const override { return true; }

private:
    std::shared_ptr<F2EVTSEventTypeButton> eventFilterButton_;
};
