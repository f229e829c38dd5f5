#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

// One resource row of the phone's details: its name with the resource's icon at the right;
// a disabled row is grey without icon. 44 points. Main thread.
class F2EVTSResourceCell : public F2TableViewCell {
public:
    enum : int { kPressRelease = 0, kTranscript = 1 };

    static std::shared_ptr<F2EVTSResourceCell> create(const std::string& reuseIdentifier = "F2EVTSResourceCell");
    using F2TableViewCell::F2TableViewCell;

    static double cellHeight() { return 44; }
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // 0 press release, 1 transcript; any other value is only kept.
    void setType(int type);
    int type() const { return type_; }

    void layoutSubviews() override;

protected:
    void initialize() override;

private:
    bool enabled_ = true;
    int type_ = -1;
};
