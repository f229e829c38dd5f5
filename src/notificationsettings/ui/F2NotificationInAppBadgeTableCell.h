/*
 * Declares a table row cell that keeps an image view and a label, reached from outside through
 * read-only accessors.
 */
#pragma once

#include <memory>
#include <string>

#include "src/settings/screens/Cells/F2SettingTableViewCell.h"

// The settings row that leads to the in-app badge table: the badge picture and what it means.
class F2NotificationInAppBadgeTableCell : public F2SettingTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "inAppBadgeCell";
    // Takes a row height that the public constructor has no parameter for, so code that calls the
    // constructor directly passes no height on.
    static std::shared_ptr<F2NotificationInAppBadgeTableCell> initWithStyle(platform::ui::TableViewCellStyle style, std::string reuseIdentifier,
                                                                            double rowHeight);
    F2NotificationInAppBadgeTableCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    // Returns a reference to the cell's own pointer; copy it to keep the view beyond the cell's
    // life.
    const std::shared_ptr<platform::ui::ImageView>& badgeImage() const { return badgeImage_; }
    const std::shared_ptr<platform::ui::Label>& noteLabel() const { return noteLabel_; }

private:
    void build(double rowHeight);

    std::shared_ptr<platform::ui::ImageView> badgeImage_;
    std::shared_ptr<platform::ui::Label> noteLabel_;
};
