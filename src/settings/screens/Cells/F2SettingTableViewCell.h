#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/Control.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

// A settings row: the section and row dictionaries it shows, a value control (a switch in switch
// rows) whose value changes are passed to a target, and a display block run before the cell is
// shown (by default: white title, amber detail). Main thread only.
class F2SettingTableViewCell : public F2TableViewCell {
public:
    using Action = std::function<void(F2SettingTableViewCell& cell)>;
    using DisplayBlock = std::function<void(F2SettingTableViewCell& cell)>;

    static std::shared_ptr<F2SettingTableViewCell> create(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    F2SettingTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    ~F2SettingTableViewCell() override;

    // The same control again changes nothing; otherwise the old control is no longer listened to.
    void setControl(std::shared_ptr<platform::ui::Control> control);
    const std::shared_ptr<platform::ui::Control>& control() const { return control_; }
    // The action runs with this cell when the control's value changes; bind it weakly to its target.
    void setTarget(Action action) { action_ = std::move(action); }
    void valueChanged();

    // Runs the display block, installing the default one first when none was set.
    void willDisplay();
    const DisplayBlock& willDisplayBlock() const { return willDisplayBlock_; }
    void setWillDisplayBlock(DisplayBlock block) { willDisplayBlock_ = std::move(block); }

    const platform::Value& section() const { return section_; }
    void setSection(platform::Value section) { section_ = std::move(section); }
    const platform::Value& row() const { return row_; }
    void setRow(platform::Value row) { row_ = std::move(row); }

    void setup() override;

private:
    void stopListening();

    platform::Value section_;
    platform::Value row_;
    std::shared_ptr<platform::ui::Control> control_;
    platform::ui::Control::ActionId controlAction_ = 0;
    Action action_;
    DisplayBlock willDisplayBlock_;
};
