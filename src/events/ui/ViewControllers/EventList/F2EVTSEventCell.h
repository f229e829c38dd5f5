#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/Color.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Label;
}
namespace platform::text {
class DateFormatter;
}
class F2LabelAvenirHeavy;
class F2StyledLabel;
class F2EVTSEventResourcesView;
struct F2EVTSEventEarningsRelease;

// One event of an event list: in a dark date column the date ("Today" for today's), the time
// ("hh:mm" with "a" or "p") and a confirmation mark; to the right the company name, the subject,
// a one-line earnings summary and the resource marks. An event with market time is shown in the
// device's zone, one without is a calendar date read in UTC and shows no time. Today's and coming
// events stand out from past ones. Main thread.
class F2EVTSEventCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "EventCell";
    static constexpr double kMinimumHeight = 55;

    static std::shared_ptr<F2EVTSEventCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    using F2TableViewCell::F2TableViewCell;
    ~F2EVTSEventCell() override;

    void setDate(const std::optional<platform::Date>& date, bool displayTime, bool showYear);
    virtual void setDateLabelText(const std::optional<platform::Date>& date, bool honourTimeZone);
    void setTimeLabelText(const std::optional<platform::Date>& date, bool displayTime);
    void setBackgroundColoursAccordingToDate(const std::optional<platform::Date>& date);
    // "C" confirmed, "E" estimated, "" otherwise.
    void setConfirmationStatus(int status);
    // The summary coloured by the figures, or "" in gray 2.
    void setEarningsRelease(const std::optional<F2EVTSEventEarningsRelease>& figures);
    void setTranscriptStatus(int status);
    void setPressReleaseIsAvailable(bool available);
    // The row height this configuration needs (at least 55).
    double desiredHeight();

    const std::shared_ptr<F2LabelAvenirHeavy>& companyNameLabel() const { return companyNameLabel_; }
    const std::shared_ptr<F2StyledLabel>& subjectLabel() const { return subjectLabel_; }
    const std::shared_ptr<F2LabelAvenirHeavy>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<F2LabelAvenirHeavy>& confirmationLabel() const { return confirmationLabel_; }
    const std::shared_ptr<F2LabelAvenirHeavy>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ui::View>& dateBackgroundView() const { return dateBackgroundView_; }
    const std::shared_ptr<F2EVTSEventResourcesView>& resourcesView() const { return resourcesView_; }
    platform::ui::Color detailLabelColour() const { return detailLabelColour_; }
    platform::ui::Color cellColour() const { return cellColour_; }
    bool showYear() const { return showYear_; }

    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    void initialize() override;
    std::shared_ptr<platform::text::DateFormatter> dateFormatter_;
    std::shared_ptr<F2LabelAvenirHeavy> companyNameLabel_;
    std::shared_ptr<F2StyledLabel> subjectLabel_;
    std::shared_ptr<platform::ui::View> dateBackgroundView_;
    std::shared_ptr<F2LabelAvenirHeavy> dateLabel_, confirmationLabel_, timeLabel_;
    std::shared_ptr<F2EVTSEventResourcesView> resourcesView_;
    platform::ui::Color detailLabelColour_;
    platform::ui::Color cellColour_;
    bool showYear_ = false;
};

// The quote screen's compact event cell: a wider date column with the confirmation beside the
// date, and the year only for dates of another year.
class F2EVTSEventCellModuleStyle : public F2EVTSEventCell {
public:
    static constexpr const char* kReuseIdentifier = "F2EVTSEventCellModuleStyle";

    static std::shared_ptr<F2EVTSEventCellModuleStyle> create(const std::string& reuseIdentifier = kReuseIdentifier);
    using F2EVTSEventCell::F2EVTSEventCell;

    void setDateLabelText(const std::optional<platform::Date>& date, bool honourTimeZone) override;
    void layoutSubviews() override;

protected:
    void initialize() override;
};
