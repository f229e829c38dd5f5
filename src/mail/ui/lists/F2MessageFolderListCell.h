#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewCellDelegate.h"

namespace platform::ui {
class Button;
class Image;
class ImageView;
}  // namespace platform::ui
class F2MessageFolderListCell;

class F2MessageFolderListCellDelegate : public F2TableViewCellDelegate {
public:
    virtual void messageFolderListCellDidPressAlertButton(F2MessageFolderListCell& cell, bool enabled) {
        (void)cell;
        (void)enabled;
    }
};

// One row of an account's folder list: the folder's name (with its count) in the cell's text, a
// bell that switches the folder's alerts, and in editing mode a check box for folders that may be
// deleted. One row can be the "Search Messages" entry instead. Main thread.
class F2MessageFolderListCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2MessageFolderListCell> create(const std::string& reuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    void prepareAsSearchCell();
    bool isSearchCell() const { return m_searchCell; }
    const std::shared_ptr<platform::ui::Button>& alertButton();
    bool alertHidden() const;
    void setAlertHidden(bool hidden);
    bool alertEnabled() const { return alertEnabled_; }
    void setAlertEnabled(bool enabled);
    bool deleteEnabled() const { return deleteEnabled_; }
    void setDeleteEnabled(bool enabled);
    bool internalChangingColour() const { return internalChangingColour_; }
    const std::shared_ptr<platform::ui::ImageView>& editCheckedImageView() const { return m_editCheckedImageView; }
    void alertButtonPressed();

    // The table's colours (given at attachment) are what the cell returns to after its own
    // highlight and flash.
    void setCellBackgroundColor(const std::optional<Color>& color) override;
    void setCellBackgroundColorSelected(const std::optional<Color>& color) override;
    void flashCell();
    void prepareForReuse() override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    void setSelected(bool selected, bool animated = false) override;
    void setEditing(bool editing, bool animated = false) override;
    void layoutSubviews() override;

protected:
    void initialize() override;

private:
    std::shared_ptr<platform::ui::Button> alertButton_;
    std::shared_ptr<platform::ui::Image> m_alertImage, m_alertHollowImage;
    std::shared_ptr<platform::ui::ImageView> m_editCheckedImageView;
    std::optional<Color> m_originalCellColour, m_selectedCellColour;
    bool alertEnabled_ = false;
    bool deleteEnabled_ = false;
    bool m_searchCell = false;
    bool internalChangingColour_ = false;
};
