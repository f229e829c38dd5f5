#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {

class Button;
class ImageView;
class Label;
class TableView;

// The platform's cell styles, accessory types, selection styles and editing styles (their
// numbers are the platform's).
enum class TableViewCellStyle { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class TableViewCellAccessoryType { None = 0, DisclosureIndicator = 1, DetailDisclosureButton = 2, Checkmark = 3, DetailButton = 4 };
enum class TableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2, Default = 3 };
enum class TableViewCellEditingStyle { None = 0, Delete = 1, Insert = 2 };

// One row of a table view. Content goes into `contentView` (the built-in labels and image view
// of the style are made there on first use: `textLabel`, `detailTextLabel` (none for the default
// style), `imageView`). Around it the cell lays out its background views, the accessory at the
// right (a custom view, or the built-in view of the accessory type), and while editing the
// editing control at the left (`editingControl`, a button that deletes or inserts), the reorder
// control at the right and, once asked, the delete confirmation button; a hairline separator
// lies at the bottom unless the table has none.
//
// Highlight and selection show the selected background view (unless the selection style is
// None) and highlight the content view's subviews that have a highlighted look. Subclasses
// override `layoutSubviews` (call the base first), `setSelected`, `setHighlighted`,
// `setEditing` and `prepareForReuse` (call the base).
class TableViewCell : public View {
public:
    static std::shared_ptr<TableViewCell> create(TableViewCellStyle style = TableViewCellStyle::Default,
                                                 std::string reuseIdentifier = {});
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});
    ~TableViewCell() override;

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    // The content view and the style's views, made (and added) on first use.
    std::shared_ptr<View> contentView();
    std::shared_ptr<Label> textLabel();
    // Null for the default style.
    std::shared_ptr<Label> detailTextLabel();
    std::shared_ptr<ImageView> imageView();
    // Without making them.
    bool hasTextLabel() const { return textLabel_ != nullptr; }
    bool hasDetailTextLabel() const { return detailTextLabel_ != nullptr; }
    bool hasImageView() const { return imageView_ != nullptr; }

    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    // Made on first use (a grey view) unless set; shown while selected or highlighted.
    std::shared_ptr<View> selectedBackgroundView();
    void setSelectedBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& multipleSelectionBackgroundView() const { return multipleSelectionBackgroundView_; }
    void setMultipleSelectionBackgroundView(std::shared_ptr<View> view);

    virtual TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    virtual void setAccessoryType(TableViewCellAccessoryType type);
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    // A custom accessory; it takes the place of the accessory type's view.
    virtual void setAccessoryView(std::shared_ptr<View> view);
    TableViewCellAccessoryType editingAccessoryType() const { return editingAccessoryType_; }
    void setEditingAccessoryType(TableViewCellAccessoryType type);
    const std::shared_ptr<View>& editingAccessoryView() const { return editingAccessoryView_; }
    void setEditingAccessoryView(std::shared_ptr<View> view);
    // The accessory shown now (custom or built-in; the editing one while editing), or null.
    std::shared_ptr<View> currentAccessoryView() const;

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated = false);
    // The editing style the table gave this row (None outside editing).
    TableViewCellEditingStyle editingStyle() const { return editingStyle_; }
    bool showsReorderControl() const { return showsReorderControl_; }
    void setShowsReorderControl(bool shows);
    bool shouldIndentWhileEditing() const { return shouldIndentWhileEditing_; }
    void setShouldIndentWhileEditing(bool indent);
    bool showingDeleteConfirmation() const { return showingDeleteConfirmation_; }
    // The controls shown while editing (null when not shown).
    const std::shared_ptr<Button>& editingControl() const { return editingControl_; }
    const std::shared_ptr<View>& reorderControl() const { return reorderControl_; }
    const std::shared_ptr<Button>& deleteConfirmationButton() const { return deleteConfirmationButton_; }

    int indentationLevel() const { return indentationLevel_; }
    void setIndentationLevel(int level);
    double indentationWidth() const { return indentationWidth_; }
    void setIndentationWidth(double width);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets insets);

    // The table showing this cell now (null when none).
    std::shared_ptr<TableView> tableView() const { return tableView_.lock(); }

    // Resets highlight, selection and the delete confirmation.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    void describeProperties(std::vector<std::string>& items) const override;

    static constexpr double kEditingControlWidth = 38;
    static constexpr double kMargin = 15;

private:
    friend class TableView;

    void ensureContentView();
    std::weak_ptr<TableViewCell> weakCell();
    void updateHighlightedSubviews();
    void updateBuiltInAccessory();
    void updateEditingControls();
    void showDeleteConfirmation(const std::string& title);
    void hideDeleteConfirmation();
    void setEditingStyle(TableViewCellEditingStyle style);
    void setReorderControlAllowed(bool allowed);
    void setSeparator(bool shown, Color color);
    void layoutStyleViews(const Rect& content);
    void accessoryTapped();
    void editingControlTapped();
    void deleteConfirmed();

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    std::shared_ptr<View> multipleSelectionBackgroundView_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_;
    TableViewCellAccessoryType editingAccessoryType_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> editingAccessoryView_;
    std::shared_ptr<View> builtInAccessory_;
    TableViewCellAccessoryType builtInAccessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    TableViewCellEditingStyle editingStyle_ = TableViewCellEditingStyle::None;
    bool showsReorderControl_ = false;
    bool reorderAllowed_ = false;
    bool shouldIndentWhileEditing_ = true;
    bool showingDeleteConfirmation_ = false;
    std::shared_ptr<Button> editingControl_;
    std::shared_ptr<View> reorderControl_;
    std::shared_ptr<Button> deleteConfirmationButton_;
    std::shared_ptr<View> separatorView_;
    int indentationLevel_ = 0;
    double indentationWidth_ = 10;
    EdgeInsets separatorInset_{0, kMargin, 0, 0};
    std::weak_ptr<TableView> tableView_;
};

}  // namespace platform::ui
