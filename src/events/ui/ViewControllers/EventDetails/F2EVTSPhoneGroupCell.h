#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

class F2SegmentedControl;
class F2StaticTableView;
class F2Table;

// The details' dial-in numbers: the call-in and the replay sets, one shown at a time behind a
// "Call-In" / "Replay" switch. It is 30 points taller than the set it shows. Main thread.
class F2EVTSPhoneGroupCell : public F2TableViewCell {
public:
    static constexpr double kSwitchHeight = 30;

    static std::shared_ptr<F2EVTSPhoneGroupCell> create(const std::string& reuseIdentifier = "F2EVTSPhoneGroupCell");
    using F2TableViewCell::F2TableViewCell;
    ~F2EVTSPhoneGroupCell() override;

    void setCallInPhones(std::shared_ptr<F2Table> table);
    void setReplayPhones(std::shared_ptr<F2Table> table);
    // Shows the set of the selected segment.
    void segControlDidChange();
    void selectReplaySection();
    double cellHeight() const;
    // Neither set has a section.
    bool isEmpty() const;

    const std::shared_ptr<F2SegmentedControl>& segmentedControl() const { return m_segmentedControl; }
    const std::shared_ptr<F2StaticTableView>& cellInPhoneTable() const { return cellInPhoneTable_; }
    const std::shared_ptr<F2StaticTableView>& replayPhoneTable() const { return replayPhoneTable_; }

    void layoutSubviews() override;

protected:
    void initialize() override;

private:
    std::shared_ptr<F2SegmentedControl> m_segmentedControl;
    std::shared_ptr<F2StaticTableView> cellInPhoneTable_, replayPhoneTable_;
};
