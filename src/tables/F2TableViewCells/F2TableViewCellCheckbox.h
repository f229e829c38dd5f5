#pragma once

#include "src/tables/F2TableView/F2TableViewCell.h"

// A row with a checkbox image; the owner sets `on` (a tap changes nothing by itself). With
// `disableAccessoryWhenOff` (the default) the accessory control is enabled only while checked.
class F2TableViewCellCheckbox : public F2TableViewCell {
public:
    static std::shared_ptr<F2TableViewCellCheckbox> create(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default);
    // A reusable row.
    static std::shared_ptr<F2TableViewCellCheckbox> create(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    bool on() const { return on_; }
    void setOn(bool on);
    bool disabled() const { return disabled_; }
    void setDisabled(bool disabled);
    bool disableAccessoryWhenOff() const { return disableAccessoryWhenOff_; }
    void setDisableAccessoryWhenOff(bool disable);
    // The base behaviour, then the new accessory takes the checkbox's state at once, through a
    // plain cell as well.
    void setAccessoryView(std::shared_ptr<platform::ui::View> view) override;
    void layoutSubviews() override;
    void updateAcessoryView();
    void updateAccessoryViewState();

protected:
    void initialize() override;

private:
    bool on_ = false;
    bool disabled_ = false;
    bool disableAccessoryWhenOff_ = true;
};
