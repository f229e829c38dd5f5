#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Image;
class ImageView;
class PanGestureRecognizer;
}
class F2TableView;
class F2TableViewCellDelegate;
class F2TableViewCellSwipeButton;
class F2TableViewCellSwipeButtonCollectionView;

// The base of every row of an F2TableView: white Avenir title, amber italic detail, dark
// background views that follow the table's colours (flat in the plain look, position images in
// the grouped look), a hairline at the top of each plain cell, themed accessories, and swipe
// buttons revealed by sliding the cell sideways. The table's data-source proxy attaches it
// (`willAddToTableView`) before it is shown. Subclasses build their views in `setup` (call the
// base) and lay out after the base's `layoutSubviews`. Main thread only.
class F2TableViewCell : public platform::ui::TableViewCell,
                        public platform::ui::GestureRecognizerDelegate {
public:
    using Color = platform::ui::Color;
    using IndexPath = platform::ui::IndexPath;
    using SwipeButtons = std::vector<std::shared_ptr<F2TableViewCellSwipeButton>>;

    // Swipe states.
    static constexpr unsigned kSwipeClosed = 0;
    static constexpr unsigned kSwipeLeftButtons = 1;   // the cell moved right
    static constexpr unsigned kSwipeRightButtons = 2;  // the cell moved left
    static constexpr double kSwipeDeadZone = 25;
    static constexpr double kSwipeOpenThreshold = 40;
    static constexpr double kSwipeCloseRatio = 0.7;
    static constexpr double kSwipeAnimationDuration = 0.3;

    static std::shared_ptr<F2TableViewCell> create(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::Default,
                                                   std::string reuseIdentifier = {});
    // A new base cell of the default style without reuse identifier.
    static std::shared_ptr<F2TableViewCell> defaultCell();
    // A value-1 cell of class T with the title (and detail).
    template <class T = F2TableViewCell>
    static std::shared_ptr<T> cellWithTitle(const std::string& title, const std::optional<std::string>& detail = std::nullopt) {
        auto cell = make<T>(platform::ui::TableViewCellStyle::Value1, {});
        cell->applyTitle(title, detail);
        return cell;
    }

    F2TableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    ~F2TableViewCell() override;

    // Attachment by the table's data-source proxy.
    virtual void willAddToTableView(F2TableView& tableView, const IndexPath& indexPath, int sectionPosition);
    // Once per table: the plain or grouped setup.
    virtual void setup();
    virtual void setupPlain();
    virtual void setupGrouped();

    void setAccessoryType(platform::ui::TableViewCellAccessoryType type) override;
    platform::ui::TableViewCellAccessoryType accessoryType() const override { return f2AccessoryType_; }
    void setAccessoryImage(std::shared_ptr<platform::ui::Image> image, std::shared_ptr<platform::ui::Image> highlightedImage);
    std::shared_ptr<platform::ui::View> editingDeleteView() const;
    std::shared_ptr<platform::ui::View> reorderControlView() const;

    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    void unHighlightSubviews();
    void setEditing(bool editing, bool animated = false) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    void setFrame(const platform::ui::Rect& frame) override;

    // Paints the background view in the plain look (or before attachment); the grouped look
    // takes its colours from the table. Virtual, like the selected colour's setter, so that a
    // cell that paints its own background for a while can learn the colours the table gives it.
    virtual void setCellBackgroundColor(const std::optional<Color>& color);
    const std::optional<Color>& cellBackgroundColor() const { return cellBackgroundColor_; }
    virtual void setCellBackgroundColorSelected(const std::optional<Color>& color) { cellBackgroundColorSelected = color; }
    std::optional<Color> cellBackgroundColorSelected;
    std::optional<Color> cellEtchedColor;
    double accessoryViewRightInset = 0;
    bool ios6Layout = true;
    std::shared_ptr<platform::ui::Image> backgroundImage, backgroundImageSelected;

    void flashCell();

    std::shared_ptr<platform::ui::TableView> superTableView() const;
    std::shared_ptr<F2TableView> f2TableView() const { return f2TableView_.lock(); }
    const std::optional<IndexPath>& f2IndexPath() const { return f2IndexPath_; }
    int sectionPosition() const { return sectionPosition_; }
    virtual void setSectionPosition(int position) { sectionPosition_ = position; }
    int f2TableViewCellStyle() const { return static_cast<int>(style()); }
    // The views the themed look paints (colours, grouped images, inset frame). Creation makes
    // them the cell's background and selected background views; setting one only changes which
    // view is painted, not the cell's background view. A subclass that clears one keeps the
    // background view as it left it (the date-picker cell's stays white in every table).
    const std::shared_ptr<platform::ui::ImageView>& backgroundImageView() const { return backgroundImageView_; }
    void setBackgroundImageView(std::shared_ptr<platform::ui::ImageView> view) { backgroundImageView_ = std::move(view); }
    const std::shared_ptr<platform::ui::ImageView>& selectedBackgroundImageView() const { return selectedBackgroundImageView_; }
    void setSelectedBackgroundImageView(std::shared_ptr<platform::ui::ImageView> view) {
        selectedBackgroundImageView_ = std::move(view);
    }
    const std::shared_ptr<platform::ui::View>& etchedView() const { return etchedView_; }

    std::shared_ptr<F2TableViewCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2TableViewCellDelegate> delegate) { delegate_ = std::move(delegate); }

    // Swiping.
    const SwipeButtons& leftSwipeButtonItems() const { return leftSwipeButtons_; }
    void setLeftSwipeButtonItems(SwipeButtons buttons) { leftSwipeButtons_ = std::move(buttons); }
    const SwipeButtons& rightSwipeButtonItems() const { return rightSwipeButtons_; }
    void setRightSwipeButtonItems(SwipeButtons buttons) { rightSwipeButtons_ = std::move(buttons); }
    unsigned swipeState() const { return swipeState_; }
    double swipeTranslation() const { return swipeTranslation_; }
    void setSwipeTranslation(double x);
    void setSwipeState(unsigned state, bool animated, std::function<void()> completion = {});
    void clearSwipeState();
    unsigned stateFromTranslation(double x) const;
    void createSwipeButtonsViewForState(unsigned state);
    void layoutSwipeButtonsView();
    bool userIsSwiping() const { return userIsSwiping_; }
    void setUserIsSwiping(bool swiping);
    bool swipeAnimationActive() const { return swipeAnimationActive_; }
    bool isOpening() const { return isOpening_; }
    bool isOpen() const { return isOpen_; }
    const std::shared_ptr<F2TableViewCellSwipeButtonCollectionView>& swipeButtonsView() const { return swipeButtonsView_; }
    const std::shared_ptr<platform::ui::PanGestureRecognizer>& swipeGestureRecognizer() const { return swipeGestureRecognizer_; }
    void gestureRecognizerDidPan(platform::ui::PanGestureRecognizer& recognizer);

    bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;
    bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer& recognizer, platform::ui::GestureRecognizer& other) override;

    // Closes every open themed cell of the table; true when one was open.
    static bool closeSwipeActions(platform::ui::TableView& tableView);

protected:
    // For subclasses' `create`: makes the object and runs `initialize`.
    template <class T>
    static std::shared_ptr<T> make(platform::ui::TableViewCellStyle style, std::string reuseIdentifier) {
        auto cell = std::make_shared<T>(style, std::move(reuseIdentifier));
        static_cast<F2TableViewCell&>(*cell).initialize();
        return cell;
    }
    // The look and the swipe machinery; `make` runs it once after construction.
    virtual void initialize();

private:
    void applyTitle(const std::string& title, const std::optional<std::string>& detail);
    void groupedLayout(double margin);
    void plainLayout();
    bool tableIsStill() const;
    void handlePanningStart(platform::ui::PanGestureRecognizer& recognizer);
    void handlePanningChange(platform::ui::PanGestureRecognizer& recognizer);
    void handlePanningEnd(platform::ui::PanGestureRecognizer& recognizer);
    void handleOpeningSwipe(unsigned direction, bool animated, std::function<void()> completion);
    void handleClosingSwipe(bool animated, std::function<void()> completion);

    std::weak_ptr<F2TableViewCellDelegate> delegate_;
    std::shared_ptr<platform::ui::ImageView> backgroundImageView_;
    std::shared_ptr<platform::ui::ImageView> selectedBackgroundImageView_;
    std::shared_ptr<platform::ui::View> etchedView_;
    std::shared_ptr<platform::ui::ImageView> accessoryImageView_;
    std::optional<Color> cellBackgroundColor_;
    platform::ui::TableViewCellAccessoryType f2AccessoryType_ = platform::ui::TableViewCellAccessoryType::None;
    std::weak_ptr<F2TableView> f2TableView_;
    std::optional<IndexPath> f2IndexPath_;
    int sectionPosition_ = 0;

    SwipeButtons leftSwipeButtons_;
    SwipeButtons rightSwipeButtons_;
    unsigned swipeState_ = kSwipeClosed;
    double swipeTranslation_ = 0;
    std::shared_ptr<F2TableViewCellSwipeButtonCollectionView> swipeButtonsView_;
    std::shared_ptr<platform::ui::PanGestureRecognizer> swipeGestureRecognizer_;
    bool swipeAnimationActive_ = false;
    bool userIsSwiping_ = false;
    bool isOpening_ = false;
    bool isOpen_ = false;
    bool initialized_ = false;
};
