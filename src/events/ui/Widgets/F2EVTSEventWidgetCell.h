#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/events/ui/ViewControllers/EventList/F2EVTSEventCell.h"

// The events widget's event: the list cell's labels in one column of a 208-point row, the date
// "Today" or "MM/dd/yyyy" (always with the year) beside the confirmation and time, the subject
// and summary under them and the marks at the bottom. Main thread.
class F2EVTSEventWidgetCell : public F2EVTSEventCell {
public:
    static constexpr const char* kReuseIdentifier = "EventWidgetCell";

    static std::shared_ptr<F2EVTSEventWidgetCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    using F2EVTSEventCell::F2EVTSEventCell;

    void setDateLabelText(const std::optional<platform::Date>& date, bool honourTimeZone) override;
    void layoutSubviews() override;

protected:
    void initialize() override;
};
