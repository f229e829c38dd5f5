/*
 * Loads alert cells from their layouts and holds the behaviour their kinds share. loadCell
 * registers a maker for the layout's class name and loads the layout; then takeOutlets runs before
 * awakeFromNib, because waking uses the outlets. The cell is its header's delegate: a star is
 * passed on to the cell's own action delegate, while a share goes to the alert's wrapper.
 */
#include "src/alerts/ui/Cells/F2AlertCell.h"

#include <map>
#include <stdexcept>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/Views/F2AlertCellHeaderView.h"
#include "src/alerts/ui/Wrappers/F2AlertWrapper.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/shell/F2ViewController/F2ViewController.h"

using namespace platform::ui;

namespace {

std::map<std::string, std::shared_ptr<F2AlertCell> (*)()>& makers() {
    static std::map<std::string, std::shared_ptr<F2AlertCell> (*)()> shared;
    return shared;
}

}  // namespace

void F2AlertCell::registerLayoutClass(const char* name, std::shared_ptr<F2AlertCell> (*make)()) {
    // The first maker for a name stays, so loading further cells of a kind does not register it
    // again.
    if (makers().count(name)) return;
    makers()[name] = make;
    LayoutFile::registerViewClass(name, [make](const Rect& frame) {
        // The maker takes no frame, so the one from the layout is applied afterwards.
        auto cell = make();
        cell->setFrame(frame);
        return std::static_pointer_cast<View>(cell);
    });
}

std::shared_ptr<F2AlertCell> F2AlertCell::loadAny(const char* name) {
    auto layout = LayoutFile::load(name);
    auto cell = std::dynamic_pointer_cast<F2AlertCell>(layout.rootView());
    if (!cell) throw std::logic_error(std::string(name) + ": the layout's root is no alert cell");
    cell->takeOutlets(layout);
    cell->awakeFromNib();
    return cell;
}

std::shared_ptr<F2AlertCell> F2AlertCell::cellFromLayout() { return loadCell<F2AlertCell>("F2AlertCell"); }

F2AlertCell::F2AlertCell(TableViewCellStyle style, std::string reuseIdentifier) : F2TableViewCell(style, std::move(reuseIdentifier)) {}

F2AlertCell::~F2AlertCell() = default;

void F2AlertCell::takeOutlets(const LayoutFile& layout) {
    m_content = layout.outlet("content");
    // The member is weak and does not keep the view alive; the cell's view tree has to hold it.
    if (!content()) throw std::logic_error("alert cell layout without \"content\"");
}

void F2AlertCell::awakeFromNib() {
    setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_headerView = F2AlertCellHeaderView::headerView();
    // shared_from_this needs a cell already owned by a shared_ptr, so this cannot move into the
    // constructor.
    m_headerView->setDelegate(std::dynamic_pointer_cast<F2ACAlertActionDelegate>(shared_from_this()));
    auto headerFrame = m_headerView->frame();
    headerFrame.size.width = bounds().size.width;
    m_headerView->setFrame(headerFrame);
    addSubview(m_headerView);
    setBackgroundView(nullptr);
    contentView()->setBackgroundColor(F2ACUI::alertBackgroundColor());
    if (auto selected = selectedBackgroundView()) selected->setBackgroundColor(F2ACUI::alertBackgroundColor());
    // The header was added last and would lie on top, so the content is brought back above it.
    if (auto view = content()) bringSubviewToFront(view.get());
}

// Dimming and divider belong to the row's earlier use; left in place, they would show up on the
// next alert.
void F2AlertCell::prepareForReuse() {
    setInteracted(false);
    setDividerView(nullptr);
}

void F2AlertCell::configureWithAlert(const Alert*) {
    const auto& header = headerView();
    if (!header) return;
    // The error message borrows the time label, widened to the whole cell, which is why the
    // header's other views are hidden below.
    if (auto label = header->timeLabel()) {
        label->setText(F2ACUI::localized("There was a problem loading this alert"));
        F2Utils::setWidth(label.get(), bounds().size.width);
    }
    const std::vector<std::shared_ptr<View>> others{header->dateLabel(), header->typeLabel(), header->suggestedLabel(), header->shareButton(),
                                                    header->starButton()};
    for (const auto& view : others) {
        if (view) view->setHidden(true);
    }
    setUserInteractionEnabled(false);
    layoutSubviews();
}

Size F2AlertCell::sizeWithAlert(const Alert*) { return bounds().size; }

void F2AlertCell::setStarred(bool starred) {
    if (m_headerView) m_headerView->setStarred(starred);
}

void F2AlertCell::setInteracted(bool interacted) {
    const double alpha = interacted ? 0.6 : 1.0;
    // Either holder can be null before the cell is awake. Only labels directly inside them are
    // dimmed; buttons and nested labels keep their alpha.
    for (const auto& holder : {content(), std::static_pointer_cast<View>(m_headerView)}) {
        if (!holder) continue;
        for (const auto& view : holder->subviews()) {
            if (std::dynamic_pointer_cast<Label>(view)) view->setAlpha(alpha);
        }
    }
}

bool F2AlertCell::toggleStar(const std::shared_ptr<platform::Object>&) {
    const auto owner = actionDelegate();
    // The owner receives the cell in place of the original sender. Without an owner the answer is
    // false, so the alert reads as not starred.
    return owner ? owner->toggleStar(shared_from_this()) : false;
}

void F2AlertCell::share(const std::shared_ptr<platform::Object>& sender) {
    // If the enclosing screen is no F2ViewController, the wrapper gets a null screen and a null
    // user context; without a wrapper nothing is shared.
    auto screen = std::dynamic_pointer_cast<F2ViewController>(F2Utils::parentViewController(this));
    if (m_alert) m_alert->share(sender, screen, screen ? screen->userContext() : nullptr);
}

void F2AlertCell::touchesBegan(const TouchSet& touches, const Event* event) {
    if (!touches.empty() && m_headerView) {
        const auto hit = hitTest(touches.front()->locationIn(this), event);
        // A touch on the area behind the header's buttons stops here, so the base does not take it
        // as a touch on the row. The first touch alone decides.
        if (hit && hit == m_headerView->buttonBackgroundView()) return;
    }
    F2TableViewCell::touchesBegan(touches, event);
}

void F2AlertCell::setHighlighted(bool highlighted, bool animated) {
    F2TableViewCell::setHighlighted(highlighted, animated);
    setHighlightedColors(highlighted);
    if (m_headerView) m_headerView->setHighlightedColors(highlighted);
}

void F2AlertCell::placeDivider() {
    // For a cell whose frame runs from 100 to 160, the divider's top is at 159.
    if (auto divider = dividerView()) F2Utils::setTop(divider.get(), F2Utils::bottom(this) - 1);
}
