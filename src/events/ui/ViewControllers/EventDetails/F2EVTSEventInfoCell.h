#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

class F2LabelAvenirBlack;
class F2LabelKXUnicodeI;

// The details screen's information block: the company (second text) over the description (main
// text), then "Date", "Time" and "Location" captions with their values in a column. The time
// rows hide for an event without market time, the location rows when there is no location.
// F2EVTSEventInfoCellPhone and F2EVTSEventInfoCellPad differ only in their metrics. Main thread.
class F2EVTSEventInfoCell : public F2TableViewCell {
public:
    // The measures of one variant (see the two subclasses).
    struct Metrics {
        std::optional<platform::ui::Color> contentBackground;
        double mainFont, secondFont, labelFont, dateValueFont, locationValueFont;
        const char *dateText, *timeText, *locationText;
        double secondTop, secondToMain, mainToDate, dateToValues, dateToTime, toLocation, toLocationValue, bottomMargin;
    };

    using F2TableViewCell::F2TableViewCell;
    ~F2EVTSEventInfoCell() override;

    // "EEEE, MMMM d, yyyy" and "h:mm a", in the device's zone or in UTC.
    void setDate(platform::Date date, bool honourTimeZone);
    void setShowTime(bool show);
    double cellHeightForWidth(double width);

    const std::shared_ptr<F2LabelAvenirBlack>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<F2LabelAvenirBlack>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<F2LabelAvenirBlack>& locationLabel() const { return locationLabel_; }
    const std::shared_ptr<F2LabelKXUnicodeI>& dateValueLabel() const { return dateValueLabel_; }
    const std::shared_ptr<F2LabelKXUnicodeI>& timeValueLabel() const { return timeValueLabel_; }
    const std::shared_ptr<F2LabelKXUnicodeI>& locationValueLabel() const { return locationValueLabel_; }

    void layoutSubviews() override;

protected:
    virtual const Metrics& metrics() const = 0;
    void initialize() override;

private:
    platform::ui::View* anchor() const;

    std::shared_ptr<F2LabelAvenirBlack> dateLabel_, timeLabel_, locationLabel_;
    std::shared_ptr<F2LabelKXUnicodeI> dateValueLabel_, timeValueLabel_, locationValueLabel_;
};

class F2EVTSEventInfoCellPhone : public F2EVTSEventInfoCell {
public:
    static std::shared_ptr<F2EVTSEventInfoCellPhone> create(const std::string& reuseIdentifier = "F2EVTSEventInfoCellPhone");
    using F2EVTSEventInfoCell::F2EVTSEventInfoCell;

protected:
    const Metrics& metrics() const override;
};

class F2EVTSEventInfoCellPad : public F2EVTSEventInfoCell {
public:
    static std::shared_ptr<F2EVTSEventInfoCellPad> create(const std::string& reuseIdentifier = "F2EVTSEventInfoCellPad");
    using F2EVTSEventInfoCell::F2EVTSEventInfoCell;

protected:
    const Metrics& metrics() const override;
};
