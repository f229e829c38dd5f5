/*
 * Shows the state of a paged list in one row, driven by an integer mode. The setters only store
 * the mode or error text and ask for layout; layoutSubviews then turns the stored state into
 * spinner activity, title text and frames. Text put straight into the title is therefore
 * overwritten at the next layout.
 */
#include "src/tables/F2TableViewCells/F2LoadingCell.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<F2LoadingCell> F2LoadingCell::loadingCell() {
    return make<F2LoadingCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifierForClass());
}

std::shared_ptr<F2LoadingCell> F2LoadingCell::loadingCellWithTableView(platform::ui::TableView& tableView) {
    // The cast also covers an empty queue or a cell of another class, and both lead to a new cell.
    // A kept cell is returned without setting its mode here, so the caller should set it.
    if (auto kept = std::dynamic_pointer_cast<F2LoadingCell>(tableView.dequeueReusableCell(reuseIdentifierForClass()))) return kept;
    return loadingCell();
}

void F2LoadingCell::initialize() {
    F2TableViewCell::initialize();
    spinner_ = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
    spinner_->setHidesWhenStopped(true);
    spinner_->stopAnimating();
    contentView()->addSubview(spinner_);
    auto title = textLabel();
    title->setText("Loading...");
    title->setTextColor(UIColorF2Theme::colorWithHex(0xCCCCCC));
    title->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    // No line limit, so a long error text can wrap.
    title->setNumberOfLines(0);
    setMode(kModeLoadMore);
}

void F2LoadingCell::setMode(int mode) {
    mode_ = mode;
    // Clearing bit 2 leaves 0 for modes 0 and 2 and 1 for mode 1, so only load more among the
    // named modes gets the blue selection.
    setSelectionStyle((mode & ~2) != 0 ? platform::ui::TableViewCellSelectionStyle::Blue : platform::ui::TableViewCellSelectionStyle::None);
    setNeedsLayout();
}

void F2LoadingCell::setErrorText(std::string text) {
    errorText_ = std::move(text);
    setNeedsLayout();
}

platform::ui::ActivityIndicatorViewStyle F2LoadingCell::spinnerStyle() const { return spinner_->style(); }

void F2LoadingCell::setSpinnerStyle(platform::ui::ActivityIndicatorViewStyle style) { spinner_->setStyle(style); }

void F2LoadingCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    auto title = textLabel();
    double width = bounds().width();
    platform::ui::Rect tf = title->frame();
    if (mode_ == kModeLoading) {
        spinner_->startAnimating();
        platform::ui::Rect sf = spinner_->frame();
        // Centring on the title supplies the vertical position; the next frame keeps that y and
        // moves the spinner to x 10. A spinner 20 wide then puts the title at 40.
        spinner_->setCenter(title->center());
        sf = spinner_->frame();
        spinner_->setFrame({10, sf.y(), sf.width(), sf.height()});
        double left = spinner_->frame().maxX() + 10;
        title->setFrame({left, tf.y(), width - sf.width() - 20, tf.height()});
        title->setText("Loading...");
    } else {
        spinner_->stopAnimating();
        title->setFrame({10, tf.y(), width - 20, tf.height()});
        title->setText(mode_ == kModeError ? errorText_ : std::string("Load more..."));
    }
}
