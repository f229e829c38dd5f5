/*
 * Shows one set of quote values in two forms, a full panel and a one-line condensed strip, and
 * animates between them. A model arrives through loadDataModel; updateContent turns its values
 * into reused value views, with a second set for the strip, and layoutContent measures and places
 * them. Content must come before layout, because layout reads the views and metrics_, not the
 * model. During a mode change animatingModeTransition_ makes requestContentUpdate and
 * requestLayout leave pending flags, which didAnimateChangeToCondensedMode works off at the end.
 */
#include "src/quote/ui/ViewControllers/F2QuoteLineViewController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/F2QuoteLineDataValue.h"
#include "src/quote/ui/Views/F2QuoteLineDataValueView.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AffineTransform;
using platform::ui::AutoresizingMask;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace {

platform::ui::Font quoteLineFont(double size) {
    return UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(platform::ui::Font::named("KestrolanPropUnicodeI", size));
}

void quoteLineSetOrigin(View& view, double x, double y) {
    Rect frame = view.frame();
    frame.origin = {x, y};
    view.setFrame(frame);
}

// Sizes the value view to its natural size with the transform at identity, then puts it back.
template <class Place>
void quoteLineWithIdentity(F2QuoteLineDataValueView& view, Place place) {
    // In condensed mode a value view carries the scale and shift set by moveView. A frame measured
    // or set under that transform would mix the two, so the placing runs at identity and the
    // transform goes back on afterwards.
    const AffineTransform transform = view.transform();
    view.setTransform(AffineTransform::identity());
    place();
    view.setTransform(transform);
}

// Rounded the same way as in topForCapLine, so the heights summed from this value agree with the
// offsets used to place the text.
double quoteLineCap(const platform::ui::Font& font) { return std::round(font.capHeight()); }

}  // namespace

F2QuoteLineViewController::F2QuoteLineViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

F2QuoteLineViewController::~F2QuoteLineViewController() = default;

// Relies on shared_from_this, so the controller must already be owned by a shared_ptr. It can't be
// called from the constructor, and loadView needs it.
std::shared_ptr<F2QuoteLineViewController> F2QuoteLineViewController::self() {
    return std::dynamic_pointer_cast<F2QuoteLineViewController>(shared_from_this());
}

// Gives the frame top that puts the top of the capitals at y. The baseline is taken to lie
// ceil(ascender) below the frame top, and the capitals rise by the rounded cap height from there.
// With ascender 11.4, cap height 8.6 and y = 10, the top is 10 - 12 + 9 = 7: the baseline falls at
// 19 and the capitals start at 10.
double F2QuoteLineViewController::topForCapLine(const F2QuoteLineDataValueView& view, double y) {
    return y - std::ceil(view.font().ascender()) + std::round(view.font().capHeight());
}

// Same reckoning for text standing on y: with ascender 11.4 and y = 10 the top is -2. A negative
// top is normal, since the space above the capitals may stick out of the band.
double F2QuoteLineViewController::topForBaseline(const F2QuoteLineDataValueView& view, double y) {
    return y - std::ceil(view.font().ascender());
}

// --- The view tree ------------------------------------------------------------------------------

void F2QuoteLineViewController::loadView() {
    auto root = View::create({0, 0, 320, 100});
    root->setBackgroundColor(platform::ui::Color::clear());
    setView(root);
    const Rect bounds = root->bounds();

    // Clips both forms. A mode change animates this view's height, so whatever lies below the
    // shrinking edge disappears without being moved.
    maskingView_ = View::create(bounds);
    maskingView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    maskingView_->setBackgroundColor(platform::ui::Color::clear());
    maskingView_->setClipsToBounds(true);
    root->addSubview(maskingView_);

    // Starts with no height; layoutCondensedView gives it one from the font's cap height and the
    // insets.
    condensedContentView_ = View::create({0, 0, bounds.size.width, 0});
    condensedContentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    condensedContentView_->setBackgroundColor(UIColorF2Theme::F2black());
    maskingView_->addSubview(condensedContentView_);

    // Added after the condensed strip and so lies above it. The strip shows once contentView_ is
    // hidden at the end of a condensing change.
    contentView_ = View::create(maskingView_->bounds());
    contentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    contentView_->setBackgroundColor(UIColorF2Theme::F2gray1());
    maskingView_->addSubview(contentView_);

    const auto container = [this](AutoresizingMask mask) {
        auto view = View::create();
        view->setAutoresizingMask(mask);
        view->setBackgroundColor(platform::ui::Color::clear());
        contentView_->addSubview(view);
        return view;
    };
    primarySecondaryContainerView_ = container(AutoresizingMask::None);
    primaryGroupContainerView_ = container(AutoresizingMask::None);
    // The dividers belong to the view tree being built, so a repeated load must not keep those of
    // an earlier tree.
    primaryGroupDividers_.clear();
    for (int i = 0; i < 2; ++i) {
        auto divider = View::create({0, 0, 1, primaryGroupContainerView_->bounds().size.height});
        divider->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                     AutoresizingMask::FlexibleHeight);
        divider->setBackgroundColor(UIColorF2Theme::F2gray6());
        primaryGroupContainerView_->addSubview(divider);
        primaryGroupDividers_.push_back(divider);
    }
    generalContainerView_ = container(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    ancillaryContainerView_ = container(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);

    // The controller holds the view, the view its recognizer and the recognizer this handler. A
    // strong pointer here would close that ring and keep the controller alive for good.
    std::weak_ptr<F2QuoteLineViewController> weakSelf = self();
    ancillaryContainerView_->addGestureRecognizer(
        platform::ui::TapGestureRecognizer::create([weakSelf](platform::ui::GestureRecognizer& recognizer) {
            if (auto strong = weakSelf.lock())
                strong->handleAncillaryViewTapped(recognizer.state() == platform::ui::GestureState::Ended);
        }));

    // A mode chosen before the view existed was only recorded, because updateCondensedModeAnimated
    // returns early without a view. Applied without animation it also completes at once, so no
    // transition is open when viewDidLoad asks for content.
    if (inCondensedMode_) updateCondensedModeAnimated(false);
}

void F2QuoteLineViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::ui::Color::clear());
    // A model handed over before the view existed is shown now, once the device form has built
    // its own views too.
    if (dataModel_) {
        requestContentUpdate();
        requestLayout();
    }
}

// Unlike requestLayout, this path does not wait for a running mode change. The value views that
// moveView transforms are therefore placed through quoteLineWithIdentity, which keeps their
// transforms.
void F2QuoteLineViewController::viewWillLayoutSubviews() {
    F2ViewController::viewWillLayoutSubviews();
    layoutContent();
}

// --- Hand-overs ---------------------------------------------------------------------------------

void F2QuoteLineViewController::loadDataModel(const std::shared_ptr<F2QuoteLineDataModel>& model) {
    dataModel_ = model;
    if (!isViewLoaded()) return;
    requestContentUpdate();
    requestLayout();
}

// Replacing or removing views while they travel to their condensed places would disturb the
// animation, so the request is reduced to a flag. Several requests during one change end in a
// single update with the latest model.
void F2QuoteLineViewController::requestContentUpdate() {
    if (animatingModeTransition_) {
        hasPendingUpdate_ = true;
        return;
    }
    updateContent();
}

void F2QuoteLineViewController::requestLayout() {
    if (animatingModeTransition_) {
        hasPendingLayout_ = true;
        return;
    }
    layoutContent();
}

// --- Value views --------------------------------------------------------------------------------

F2QuoteLineViewController::ValueView F2QuoteLineViewController::viewForValue(
    const std::shared_ptr<F2QuoteLineDataValue>& value, ValueView existing, const std::shared_ptr<View>& superview) {
    // A missing value takes its view off the screen and returns null. Callers assign the result
    // back to the field they passed in, which then tells the layout to leave no room for it.
    if (!value) {
        if (existing) existing->removeFromSuperview();
        return nullptr;
    }
    ValueView view = existing ? std::move(existing) : F2QuoteLineDataValueView::create();
    view->setValue(value);
    // Adding only when the superview differs keeps a reused view at its place in the drawing
    // order.
    if (view->superview() != superview) superview->addSubview(view);
    return view;
}

void F2QuoteLineViewController::updateViews(ValueViews& views, const std::vector<std::shared_ptr<F2QuoteLineDataValue>>& values,
                                            const std::shared_ptr<View>& superview, bool showName) {
    // Views are matched to values by position, so after an update a view may show a different
    // value than before. Surplus views go from the back and must leave the superview first, as
    // dropping the pointer alone would leave them visible.
    while (views.size() > values.size()) {
        views.back()->removeFromSuperview();
        views.pop_back();
    }
    while (views.size() < values.size()) {
        auto view = F2QuoteLineDataValueView::create();
        superview->addSubview(view);
        views.push_back(view);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        views[i]->setValue(values[i]);
        views[i]->setShowName(showName);
    }
}

void F2QuoteLineViewController::updateContent() {
    if (!isViewLoaded()) return;
    // Stands in for each value list when there is no model, so that case runs through the same
    // code and clears the old views.
    static const F2QuoteLineDataModel::Values kNone;
    const auto& model = dataModel_;
    const auto& metas = model ? model->primaryMetaValues() : kNone;
    // An index past the end gives null, which makes viewForValue empty that slot. With two meta
    // values, slots 0 and 1 are filled and slot 2 is cleared; a fourth value would not be shown.
    const auto meta = [&metas](std::size_t i) { return i < metas.size() ? metas[i] : nullptr; };

    primaryValueView_ = viewForValue(model ? model->primaryValue() : nullptr, primaryValueView_, contentView_);
    if (primaryValueView_) primaryValueView_->setShowName(false);
    for (std::size_t i = 0; i < 3; ++i)
        primaryMetaValueViews_[i] = viewForValue(meta(i), primaryMetaValueViews_[i], contentView_);
    updateViews(secondaryValueViews_, model ? model->secondaryValues() : kNone, contentView_, false);

    // Primary groups: one list of views per group, the surplus groups' views removed.
    const std::vector<F2QuoteLineDataModel::Values> noGroups;
    const auto& groups = model ? model->primaryGroups() : noGroups;
    while (primaryGroupViews_.size() > groups.size()) {
        for (auto& view : primaryGroupViews_.back()) view->removeFromSuperview();
        primaryGroupViews_.pop_back();
    }
    // Grows the list with empty groups, which updateViews then fills. Shrinking has already
    // happened above, where the views could still be taken off the screen.
    primaryGroupViews_.resize(groups.size());
    // Both counts are rebuilt on each update: groups of 3 and 2 values give 5 views and a largest
    // group of 3.
    numberOfPrimaryGroupViews_ = 0;
    maximumPrimaryGroupCount_ = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        updateViews(primaryGroupViews_[g], groups[g], primaryGroupContainerView_, true);
        numberOfPrimaryGroupViews_ += groups[g].size();
        maximumPrimaryGroupCount_ = std::max(maximumPrimaryGroupCount_, groups[g].size());
    }
    numberOfPrimaryGroups_ = groups.size();
    // updateViews attaches only the views it creates. A reused one that has been put under another
    // superview is brought back here, because the column layout works in this container's
    // coordinates.
    for (auto& group : primaryGroupViews_)
        for (auto& view : group)
            if (view->superview() != primaryGroupContainerView_) primaryGroupContainerView_->addSubview(view);

    const auto& rows = model ? model->generalValues() : noGroups;
    while (generalViews_.size() > rows.size()) {
        for (auto& view : generalViews_.back()) view->removeFromSuperview();
        generalViews_.pop_back();
    }
    generalViews_.resize(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) updateViews(generalViews_[r], rows[r], contentView_, false);

    ancillaryPrimaryValueView_ =
        viewForValue(model ? model->ancillarySectionPrimaryValue() : nullptr, ancillaryPrimaryValueView_, contentView_);
    updateViews(ancillarySecondaryValueViews_, model ? model->ancillarySectionSecondaryValues() : kNone, contentView_, false);

    // The strip has its own views for the same values, not the full panel's. Both must exist at
    // once, since moveView reads the strip's font and position to know where the full view has to
    // travel.
    condensedPrimaryValueView_ =
        viewForValue(model ? model->primaryValue() : nullptr, condensedPrimaryValueView_, condensedContentView_);
    for (std::size_t i = 0; i < 3; ++i) {
        condensedMetaValueViews_[i] = viewForValue(meta(i), condensedMetaValueViews_[i], condensedContentView_);
        // The second and third meta values are placed from the right edge, and the flexible left
        // margin keeps them there when the strip's width changes.
        if (i > 0 && condensedMetaValueViews_[i])
            condensedMetaValueViews_[i]->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
    }
    updateViews(condensedSecondaryValueViews_, model ? model->secondaryValues() : kNone, condensedContentView_, false);
}

// --- Layout ---------------------------------------------------------------------------------------

void F2QuoteLineViewController::layoutContent() {
    if (!isViewLoaded()) return;
    layoutPrimarySecondaryViews();
    layoutPrimaryGroupViews();
    layoutGeneralViews();
    layoutAncillaryViews();
    layoutCondensedView();
}

void F2QuoteLineViewController::layoutPrimarySecondaryViews() {
    const auto& m = metrics_;
    // The container's width is an input and must be set before this runs; only its height is
    // worked out here.
    const double containerWidth = primarySecondaryContainerView_->bounds().size.width;
    double p = m.primaryValueFontSize;
    double s = m.secondaryValueFontSize;
    double primaryCap = 0;
    if (primaryValueView_) {
        Size fitted;
        // Shrinks the primary font a point at a time until the text fits or the minimum is
        // reached; at the minimum it stays, even if still too wide. The secondary size falls in
        // step to keep the proportion: 40 and 20 become 38 and 18 after two steps.
        while (true) {
            primaryValueView_->setFont(quoteLineFont(p));
            fitted = primaryValueView_->sizeThatFits({m.primaryValueWidth, 0});
            if (fitted.width <= m.primaryValueWidth || p <= m.minimumPrimaryValueFontSize) break;
            p -= 1;
            s -= 1;
        }
        auto& view = *primaryValueView_;
        quoteLineWithIdentity(view, [&] { view.setFrame({0, topForCapLine(view, 0), fitted.width, fitted.height}); });
        primaryCap = quoteLineCap(view.font());
    }

    // The steps above may have taken the secondary size below its own minimum, so it is raised
    // again before measuring.
    s = std::max(s, m.minimumSecondaryValueFontSize);
    const double a = containerWidth - m.secondaryValuesWidth;
    double secondaryCap = 0;
    if (!secondaryValueViews_.empty()) {
        // The secondary block is flush with the container's right edge and split into equal
        // shares. With a container of 300, a block of 120 and two values, the block starts at 180
        // and each share is 60. One font size serves them all, so the widest value decides it.
        const double share = m.secondaryValuesWidth / static_cast<double>(secondaryValueViews_.size());
        while (true) {
            bool tooLarge = false;
            for (auto& view : secondaryValueViews_) {
                view->setFont(quoteLineFont(s));
                if (view->sizeThatFits({0, 0}).width > share - m.secondaryValueGutter) tooLarge = true;
            }
            if (!tooLarge || s <= m.minimumSecondaryValueFontSize) break;
            s -= 1;
        }
        secondaryCap = quoteLineCap(quoteLineFont(s));
        for (std::size_t i = 0; i < secondaryValueViews_.size(); ++i) {
            auto& view = *secondaryValueViews_[i];
            quoteLineWithIdentity(view, [&] {
                view.sizeToFitContent();
                double x = a + static_cast<double>(i) * share;
                // The last value is set against the block's right edge instead of the start of its
                // share, so it ends in line with the container.
                if (i + 1 == secondaryValueViews_.size()) x = a + m.secondaryValuesWidth - view.frame().size.width;
                quoteLineSetOrigin(view, std::round(x), topForCapLine(view, 0));
            });
        }
    }

    double metaCap = 0;
    for (const auto& view : primaryMetaValueViews_)
        if (view) metaCap = std::max(metaCap, view->font().capHeight());
    // Tests whether the meta and secondary lines fit beside the primary capitals with the smallest
    // gap. With capitals of 8 and 14 and a gap of 4 the stack is 26, so a primary cap height of 30
    // sets the height. If the stack is taller, the regular gap is used and the block grows. The
    // gap is dropped when neither line has any height.
    const double stack = std::round(metaCap) + secondaryCap +
                         (std::round(metaCap) + secondaryCap != 0 ? m.minimumVerticalGutterBetweenSecondaryAndPrimaryMetaValues : 0);
    const double height =
        stack <= primaryCap ? primaryCap
                            : m.verticalGutterBetweenSecondaryAndPrimaryMetaValues + std::round(metaCap) + secondaryCap;
    F2Utils::setHeight(&*primarySecondaryContainerView_, height);

    double x = a;
    for (const auto& meta : primaryMetaValueViews_) {
        if (!meta) continue;
        auto& view = *meta;
        quoteLineWithIdentity(view, [&] {
            view.sizeToFitContent();
            // The meta values stand on the bottom edge of the block while the secondary values
            // hang from its top.
            quoteLineSetOrigin(view, x, topForBaseline(view, height));
        });
        x += view.frame().size.width + m.primaryMetaValueGutter;
    }
}

// Spreads the groups, in order, over at most three columns and returns how many rows each column
// takes. A group stays whole where it can. Sizes 5 and 2 give a target of 3 rows: the 5 exceeds it
// and is split into 3 and 2, the next group does not fit in the one row left, and the plan is 3,
// 2, 2.
F2QuoteLineViewController::ColumnPlan F2QuoteLineViewController::planColumns(const std::vector<std::size_t>& groupSizes) {
    std::vector<std::size_t> groups;
    std::size_t total = 0;
    std::size_t largest = 0;
    for (const std::size_t n : groupSizes) {
        // Empty groups take no row, and left in they could only disturb the filling. The placing
        // loop later skips them of its own accord, so the plan still matches the views.
        if (n == 0) continue;
        groups.push_back(n);
        total += n;
        largest = std::max(largest, n);
    }
    ColumnPlan result;
    if (total == 0) return result;
    // The most rows a column may have: 1 for up to 3 values, 3 for up to 9, and otherwise a third
    // of the total rounded up, so 10 and 12 values both give 4. Three columns of this height hold
    // every value.
    const std::size_t target = total <= 3 ? 1 : total <= 9 ? 3 : (total + 2) / 3;
    // Starting no higher than the largest group keeps the columns as short as possible. A group
    // within the target is therefore never larger than rows, and fits into an empty column.
    std::size_t rows = std::min(target, largest);
    bool splitting = false;
    // R grows to T, then splitting at T fits everything (3·T ≥ N): at most T + 1 passes.
    for (std::size_t pass = 0; pass <= target + 1; ++pass) {
        std::size_t fill = 0;
        std::size_t closed = 0;
        std::vector<std::size_t> plan;
        bool placedAll = true;
        for (const std::size_t n : groups) {
            // Three columns are already closed and another group is waiting, so this row count
            // fails.
            if (closed > 2) {
                placedAll = false;
                break;
            }
            if (!splitting && n <= target) {
                // The whole group does not fit below the ones already there, so the column is
                // closed short and the group starts the next one.
                if (n > rows - fill) {
                    plan.push_back(fill);
                    ++closed;
                    fill = 0;
                }
                fill += n;
            } else {
                std::size_t left = n;
                while (left > 0) {
                    // The take is 0 when the column was filled exactly by whole groups. The check
                    // below then closes that column and the loop goes on in a fresh one, so it
                    // can't stall.
                    const std::size_t take = std::min(left, rows - fill);
                    fill += take;
                    left -= take;
                    if (fill == rows) {
                        plan.push_back(rows);
                        ++closed;
                        fill = 0;
                    }
                }
            }
        }
        if (placedAll && fill > 0) plan.push_back(fill);
        // Two closed columns plus an open one still fit; three closed ones fit only with nothing
        // left over. Sizes 2, 2, 2, 1 start at 2 rows, close three columns and leave 1 over. The
        // next pass, with 3 rows, puts the last two groups together and gives 2, 2, 3.
        const bool success = placedAll && (closed < 3 || (closed == 3 && fill == 0));
        if (success || pass == target + 1) {
            result.rows = rows;
            result.plan = std::move(plan);
            result.columns = std::min<std::size_t>(closed + 1, 3);
            return result;
        }
        // Taller columns are tried first, and groups within the target are broken up only once the
        // target height has failed too.
        if (rows < target) ++rows;
        else splitting = true;
    }
    return result;
}

void F2QuoteLineViewController::layoutPrimaryGroupViews() {
    const auto& m = metrics_;
    std::vector<std::size_t> sizes;
    for (const auto& group : primaryGroupViews_) sizes.push_back(group.size());
    columnPlan_ = planColumns(sizes);
    const double width = primaryGroupContainerView_->bounds().size.width;
    // With no values there is no font to measure and no row to count, so the section collapses
    // here, before the arithmetic below that needs at least one row.
    if (columnPlan_.plan.empty()) {
        for (auto& divider : primaryGroupDividers_) divider->setHidden(true);
        F2Utils::setHeight(&*primaryGroupContainerView_, 0);
        return;
    }
    double widest = 0;
    for (auto& group : primaryGroupViews_)
        for (auto& view : group) {
            view->sizeToFitContent();
            widest = std::max(widest, view->frame().size.width);
        }
    // Shares the spare width among four gutters, one on each side of two dividers 1 point wide,
    // within the two limits. At width 320 with a widest view of 90, (320 - 270 - 2) / 4 gives 12.
    // The spacing is then 25, the column width 90, the columns start at 0, 115 and 230, and the
    // dividers stand at 102 and 217.
    const double gutter = std::min(m.primaryGroupColumnGutter,
                                   std::max(m.minimumPrimaryGroupColumnGutter, std::floor((width - 3 * widest - 2) / 4)));
    const double spacing = 2 * gutter + 1;
    const double columnWidth = (width - 2 * spacing) / 3;
    // One font measures all rows, that of the last view in the last group that has any. The row
    // pitch and the baselines assume the other views share it.
    const double cap = [&] {
        for (auto g = primaryGroupViews_.rbegin(); g != primaryGroupViews_.rend(); ++g)
            if (!g->empty()) return g->back()->font();
        return quoteLineFont(12);
    }().capHeight();
    const double roundedCap = std::round(cap);
    double ascender = 0;
    for (auto g = primaryGroupViews_.rbegin(); g != primaryGroupViews_.rend(); ++g)
        if (!g->empty()) {
            ascender = std::ceil(g->back()->font().ascender());
            break;
        }

    for (std::size_t k = 0; k < primaryGroupDividers_.size(); ++k) {
        auto& divider = *primaryGroupDividers_[k];
        Rect frame = divider.frame();
        frame.origin.x = std::round(gutter + columnWidth + static_cast<double>(k) * (columnWidth + spacing));
        frame.origin.y = 0;
        divider.setFrame(frame);
        divider.setHidden(k + 1 >= columnPlan_.columns);
    }

    std::size_t column = 0;
    std::size_t row = 0;
    for (auto& group : primaryGroupViews_) {
        for (auto& view : group) {
            // Moves on once the planned rows of a column are used up. The views run on through the
            // groups without regard to their borders, because the plan has already decided where
            // columns break.
            while (column < columnPlan_.plan.size() && row >= columnPlan_.plan[column]) {
                ++column;
                row = 0;
            }
            // Both edges are rounded and the width taken from their difference, so rounding errors
            // do not add up from column to column.
            const double x = std::round(static_cast<double>(column) * (columnWidth + spacing));
            const double right = std::round(static_cast<double>(column) * (columnWidth + spacing) + columnWidth);
            const double y = roundedCap + static_cast<double>(row) * (m.primaryGroupRowGutter + roundedCap) - ascender;
            view->setFrame({x, y, right - x, view->frame().size.height});
            ++row;
        }
    }
    // The container ends on the last baseline, not at the bottom of the last frame. With a cap
    // height of 8, a row gutter of 6 and 3 rows this is 8 + 2 * 14 = 36; descenders hang below it.
    const double height =
        roundedCap + static_cast<double>(columnPlan_.rows - 1) * (m.primaryGroupRowGutter + roundedCap);
    F2Utils::setHeight(&*primaryGroupContainerView_, height);
    for (auto& divider : primaryGroupDividers_) F2Utils::setHeight(&*divider, height);
}

void F2QuoteLineViewController::layoutGeneralViews() {
    double top = 0;
    double baseline = 0;
    for (auto& row : generalViews_) {
        double rowHeight = 0;
        const F2QuoteLineDataValueView* tallest = nullptr;
        for (auto& view : row) {
            view->sizeToFitContent();
            // The tallest view sets the row's height, and its font the common baseline, so values
            // in different sizes stand on one line. On a tie the first one counts.
            if (!tallest || view->frame().size.height > rowHeight) {
                rowHeight = view->frame().size.height;
                tallest = view.get();
            }
        }
        baseline = top + (tallest ? std::round(tallest->font().capHeight()) : 0);
        double x = 0;
        for (auto& view : row) {
            quoteLineSetOrigin(*view, x, topForBaseline(*view, baseline));
            x += view->frame().size.width + metrics_.generalValueGutter;
        }
        top += rowHeight;
    }
    // Ends at the last row's baseline, so the full height of that row is not included.
    F2Utils::setHeight(&*generalContainerView_, generalViews_.empty() ? 0 : baseline);
}

void F2QuoteLineViewController::layoutAncillaryViews() {
    const auto& m = metrics_;
    // A hidden section skips the placing, but its height is still set below.
    if (!ancillaryContainerView_->isHidden()) {
        double right = 0;
        if (ancillaryPrimaryValueView_) {
            auto& view = *ancillaryPrimaryValueView_;
            view.sizeToFitContent();
            quoteLineSetOrigin(view, 0, topForCapLine(view, m.ancillaryVerticalMargin));
            right = view.frame().maxX() + m.ancillaryPrimaryGutter;
        }
        for (auto& view : ancillarySecondaryValueViews_) {
            view->sizeToFitContent();
            quoteLineSetOrigin(*view, right, topForCapLine(*view, m.ancillaryVerticalMargin));
            right = view->frame().maxX() + m.ancillarySecondaryGutter;
        }
    }
    // The primary value alone decides the height: margins of 10 and a cap height of 9 give 29.
    // Without it only the two margins remain.
    const double cap = ancillaryPrimaryValueView_ ? std::round(ancillaryPrimaryValueView_->font().capHeight()) : 0;
    F2Utils::setHeight(&*ancillaryContainerView_, 2 * m.ancillaryVerticalMargin + cap);
}

void F2QuoteLineViewController::layoutCondensedView() {
    const auto& m = metrics_;
    const auto& insets = m.condensedContentInsets;
    double cap = 0;
    if (condensedPrimaryValueView_) cap = std::round(condensedPrimaryValueView_->font().capHeight());
    // Without a primary value the secondaries' cap sizes the strip: a zero cap would put their
    // baseline on the top inset and their text above the band.
    else if (!condensedSecondaryValueViews_.empty()) cap = std::round(condensedSecondaryValueViews_.front()->font().capHeight());
    F2Utils::setHeight(&*condensedContentView_, insets.top + cap + insets.bottom);
    const double baseline = insets.top + cap;

    // The primary value, the secondary values and the first meta value follow one another from the
    // left inset on a shared baseline. An absent or empty primary value adds no gap, so the next
    // value starts right at the inset.
    double x = insets.left;
    double gap = 0;
    if (condensedPrimaryValueView_) {
        auto& view = *condensedPrimaryValueView_;
        view.sizeToFitContent();
        quoteLineSetOrigin(view, x, topForBaseline(view, baseline));
        x += view.frame().size.width;
        gap = view.frame().size.width > 0 ? m.condensedPrimaryGutter : 0;
    }
    for (auto& view : condensedSecondaryValueViews_) {
        view->sizeToFitContent();
        quoteLineSetOrigin(*view, x + gap, topForBaseline(*view, baseline));
        x = view->frame().maxX();
        gap = m.condensedSecondaryGutter;
    }
    if (const auto& meta1 = condensedMetaValueViews_[0]) {
        if (x > insets.left) x += m.condensedMetaGutter;
        meta1->sizeToFitContent();
        quoteLineSetOrigin(*meta1, x, topForBaseline(*meta1, baseline));
    }
    // Placed from the right: the third meta value first, then the second to its left. If the third
    // is missing, the second takes the edge itself.
    double edge = condensedContentView_->bounds().size.width - insets.right;
    if (const auto& meta3 = condensedMetaValueViews_[2]) {
        meta3->sizeToFitContent();
        quoteLineSetOrigin(*meta3, edge - meta3->frame().size.width, topForBaseline(*meta3, baseline));
        edge -= meta3->frame().size.width + m.condensedMetaGutter;
    }
    if (const auto& meta2 = condensedMetaValueViews_[1]) {
        meta2->sizeToFitContent();
        quoteLineSetOrigin(*meta2, edge - meta2->frame().size.width, topForBaseline(*meta2, baseline));
    }
}

double F2QuoteLineViewController::condensedHeight() const {
    return condensedContentView_ ? condensedContentView_->frame().size.height : 0;
}

// The layout methods above do not touch this height; it starts with the root's 100 points in
// loadView. Before the view is loaded both heights are 0.
double F2QuoteLineViewController::fullHeight() const { return contentView_ ? contentView_->frame().size.height : 0; }

// --- The mode change ------------------------------------------------------------------------------

void F2QuoteLineViewController::setInCondensedMode(bool condensed) {
    if (condensed == inCondensedMode_) return;
    // Stored before the change starts, because the end of an earlier change compares against it to
    // learn whether its own mode is still wanted.
    inCondensedMode_ = condensed;
    updateCondensedModeAnimated(true);
}

void F2QuoteLineViewController::updateCondensedModeAnimated(bool animated) {
    if (!isViewLoaded()) return;
    const bool condensed = inCondensedMode_;
    // Taken from the current frames, so the form being shown must have been laid out before the
    // mode changes.
    const double target = condensed ? condensedHeight() : fullHeight();
    // The root takes its final height at once, outside the animation block, while maskingView_
    // reaches it inside the block.
    F2Utils::setHeight(&*view(), target);
    const double duration = animated ? kModeChangeDuration : 0;
    willAnimateChangeToCondensedMode(condensed, duration);
    // Counts the changes whose end is still to come. A reversal halfway makes this 2; the
    // interrupted first change brings it to 1 and leaves the cleaning up to the second.
    ++runningModeChanges_;
    const auto changes = [this, condensed, target, duration] {
        F2Utils::setHeight(&*maskingView_, target);
        animateChangeToCondensedMode(condensed, duration);
    };
    std::weak_ptr<F2QuoteLineViewController> weakSelf = self();
    // The controller may be gone by the time an animation ends, so the completion holds it weakly
    // and then does nothing.
    const auto completion = [weakSelf, condensed, duration](bool finished) {
        if (auto strong = weakSelf.lock()) strong->didAnimateChangeToCondensedMode(condensed, duration, finished);
    };
    if (!animated) {
        View::performWithoutAnimation(changes);
        completion(true);
        return;
    }
    View::animate(duration, 0,
                  platform::ui::ViewAnimationOptions::BeginFromCurrentState |
                      platform::ui::ViewAnimationOptions::AllowUserInteraction,
                  changes, completion);
}

void F2QuoteLineViewController::willAnimateChangeToCondensedMode(bool condensed, double) {
    animatingModeTransition_ = true;
    // The full panel must be visible before it can animate back; when condensing it is hidden only
    // at the end.
    if (!condensed) contentView_->setHidden(false);
}

void F2QuoteLineViewController::animateChangeToCondensedMode(bool condensed, double) {
    primaryGroupContainerView_->setAlpha(condensed ? 0 : 1);
    if (condensed) moveLayoutToCondensed();
    else cleanupLayoutFromCondensed();
}

void F2QuoteLineViewController::didAnimateChangeToCondensedMode(bool condensed, double, bool finished) {
    if (runningModeChanges_ > 0) --runningModeChanges_;
    // An unfinished end while a newer change runs: that change's end closes the transition. With no
    // change following, this end must close it, or every later hand-over would stay pending.
    if (!finished && runningModeChanges_ > 0) return;
    // A condensing change may end after the mode has been switched back. Hiding the panel then
    // would blank the full form, so the current mode is checked as well.
    if (condensed && inCondensedMode_) contentView_->setHidden(true);
    animatingModeTransition_ = false;
    // The flag is cleared before the work is done, and the work is called directly because the
    // transition is over. Content goes first, so that the layout measures the new values.
    if (hasPendingUpdate_) {
        hasPendingUpdate_ = false;
        updateContent();
    }
    if (hasPendingLayout_) {
        hasPendingLayout_ = false;
        layoutContent();
    }
}

// Only values with a counterpart in the strip travel. Secondary values are paired by position and
// any without a partner stay put; the primary groups fade out instead.
void F2QuoteLineViewController::moveLayoutToCondensed() {
    moveView(primaryValueView_, condensedPrimaryValueView_);
    for (std::size_t i = 0; i < secondaryValueViews_.size() && i < condensedSecondaryValueViews_.size(); ++i)
        moveView(secondaryValueViews_[i], condensedSecondaryValueViews_[i]);
    for (std::size_t i = 0; i < 3; ++i) moveView(primaryMetaValueViews_[i], condensedMetaValueViews_[i]);
}

// Identity brings each view back to the frame the last layout gave it, so no separate record of
// the old positions is needed.
void F2QuoteLineViewController::cleanupLayoutFromCondensed() {
    const auto reset = [](const ValueView& view) {
        if (view) view->setTransform(AffineTransform::identity());
    };
    reset(primaryValueView_);
    for (auto& view : secondaryValueViews_) reset(view);
    for (auto& view : primaryMetaValueViews_) reset(view);
}

void F2QuoteLineViewController::moveView(const ValueView& view, const ValueView& condensedView) {
    if (!view || !condensedView || !view->superview()) return;
    const double size = view->font().size;
    // The font sizes give the scale: 40 points in the panel and 20 in the strip make 0.5. A size
    // of 0 would divide by zero and keeps the scale at 1.
    const double scale = size > 0 ? condensedView->font().size / size : 1;
    // The two views live in different containers, so the strip's centre is first converted to the
    // coordinates of the full view's superview. With that centre at (60, 22) and the view's own at
    // (100, 40), the shift is (-40, -18).
    const auto twinCentre = condensedView->superview()
                                ? condensedView->superview()->convertPoint(condensedView->center(), view->superview().get())
                                : condensedView->center();
    const auto centre = view->center();
    view->setTransform({scale, 0, 0, scale, twinCentre.x - centre.x, twinCentre.y - centre.y});
}

// --- The ancillary tap ----------------------------------------------------------------------------

void F2QuoteLineViewController::handleAncillaryViewTapped(bool ended) {
    // The recognizer reports other states too, and acting on the end alone runs the link once per
    // tap. A model without a link command makes the tap do nothing.
    if (!ended || !dataModel_) return;
    const auto command = dataModel_->ancillarySectionLinkCommand();
    if (command) performCommand(*command);
}

bool F2QuoteLineViewController::canParseCommand(const std::string& command) {
    return F2ViewControllerSegue::canParseCommand(self(), command);
}

bool F2QuoteLineViewController::performCommand(const std::string& command) {
    return F2ViewControllerSegue::performCommand(self(), command, true);
}
