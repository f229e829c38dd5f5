#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Label;
}

// An executive's row: photo on the left, name over the title (the phone's 60-point row).
class F2MGMTTableViewCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2MGMTTableViewCell> create(const std::string& reuseIdentifier);
    using F2TableViewCell::F2TableViewCell;
    void layoutSubviews() override;
};

// The pad's row (80 points): the start date under the title.
class F2MGMTTableViewCellPad : public F2TableViewCell {
public:
    static constexpr double kPreferredCellHeight = 80;
    static std::shared_ptr<F2MGMTTableViewCellPad> create(const std::string& reuseIdentifier);
    using F2TableViewCell::F2TableViewCell;
    virtual double preferredCellHeight() const { return kPreferredCellHeight; }
    const std::shared_ptr<platform::ui::Label>& dateLabel() const { return dateLabel_; }
    void layoutSubviews() override;

protected:
    void initialize() override;
    std::shared_ptr<platform::ui::Label> dateLabel_;
};

// The pad widget's row (103 points).
class F2MGMTTableViewCellWidget : public F2MGMTTableViewCellPad {
public:
    static constexpr double kPreferredCellHeight = 103;
    static constexpr double kTextWidth = 119;
    static std::shared_ptr<F2MGMTTableViewCellWidget> create(const std::string& reuseIdentifier);
    using F2MGMTTableViewCellPad::F2MGMTTableViewCellPad;
    double preferredCellHeight() const override { return kPreferredCellHeight; }
    void layoutSubviews() override;

protected:
    void initialize() override;
};
