#include "src/markets/ui/MonSv/F2WCDSViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Transition.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kMoversOption = "movers_mode";

// The flip's delegate: holds the screen weakly, so the layer's copy of the animation keeps
// nothing alive.
class MoversFlipDelegate : public ui::AnimationDelegate {
public:
    explicit MoversFlipDelegate(std::weak_ptr<F2WCDSViewController> screen) : screen_(std::move(screen)) {}
    void animationDidStop(ui::Animation&, bool) override {
        if (auto screen = screen_.lock()) screen->animationDidStop();
    }

private:
    std::weak_ptr<F2WCDSViewController> screen_;
};

}  // namespace

std::shared_ptr<F2WCDSViewController> F2WCDSViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                               const std::string& title,
                                                                               const std::string& componentID,
                                                                               std::optional<std::string> layoutID,
                                                                               std::optional<std::string> gridID) {
    Init init;
    init.title = title;
    init.componentID = componentID;
    init.layoutID = std::move(layoutID);
    init.gridID = std::move(gridID);
    return create<F2WCDSViewController>(userContext, std::move(init));
}

void F2WCDSViewController::setupControls() {
    std::weak_ptr<F2WCDSViewController> weak = sharedAs<F2WCDSViewController>();
    m_moversButton = F2ActionItemF2Toolbar::moversItemTarget(weak, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->toggleMovers();
    });
    m_moversButton->setAccessibilityIdentifier("WCDSMovers");
    // On the pad with the list pinned beside the grid, the toolbar under the list is the composite
    // one: without this the item would be nowhere on screen.
    m_moversButton->setItemAppearsInCompositeToolbar(true);
    stackItem()->setToolbarItems(F2AppStackItem::BarItems{ui::BarButtonItem::createWithCustomView(m_moversButton)});
    m_viewsMovers.clear();
    addToggleGrid();
    addViewsDialog();
}

bool F2WCDSViewController::moversOn() const { return m_moversButton && m_moversButton->isSelected(); }

void F2WCDSViewController::setMovers(bool on) {
    if (m_moversButton) m_moversButton->setSelected(on);
}

std::vector<F2MonSvOption> F2WCDSViewController::gridOptions() const {
    auto defs = m_core->optionDefs();
    if (!defs) return {};
    return defs->optionWithOptionID(kMoversOption, moversOn() ? "1" : "0");
}

void F2WCDSViewController::toggleMovers() {
    if (!m_refreshGridID) return;
    const bool wasOn = moversOn();
    setMovers(!wasOn);
    if (const auto& view = selectedView()) m_viewsMovers[view->viewId] = !wasOn;
    m_moversButton->setEnabled(false);
    ui::Transaction::flush();
    auto flip = ui::Transition::create("flip", wasOn ? ui::Transition::kFromLeft : ui::Transition::kFromRight);
    flip->setDuration(0.5);
    flip->setTimingFunction(ui::TimingFunction::easeInEaseOut());
    flip->setDelegate(std::make_shared<MoversFlipDelegate>(sharedAs<F2WCDSViewController>()));
    const std::string grid = *m_refreshGridID;
    m_dataGrid->loadData(nullptr, false);
    if (m_gridContainer) m_gridContainer->layer()->addAnimation(flip, "transition");
    showGrid(grid, true);
}

void F2WCDSViewController::animationDidStop() {
    if (m_moversButton) m_moversButton->setEnabled(true);
}

bool F2WCDSViewController::shouldLoadReceivedLayoutDetails(const std::shared_ptr<F2MarketViewData>&,
                                                           const std::optional<std::string>& gridID,
                                                           const std::optional<std::string>&,
                                                           const std::vector<F2MonSvOption>& options, platform::Date) {
    bool replyOn = false;
    for (const F2MonSvOption& option : options) {
        if (option.optionID == kMoversOption && !option.values.empty()) {
            replyOn = option.values.front().boolValue();
            break;
        }
    }
    if (const auto& view = selectedView()) {
        auto stored = m_viewsMovers.find(view->viewId);
        if (stored != m_viewsMovers.end() && stored->second != replyOn) {
            setMovers(stored->second);
            const std::string preferred = preferredGridID(gridID.value_or(""));
            if (!preferred.empty()) showGrid(preferred, true);
            return false;
        }
    }
    setMovers(replyOn);
    return true;
}

void F2WCDSViewController::viewDidAppear(bool animated) {
    F2MonSvGridViewController::viewDidAppear(animated);
    const auto context = userContext();
    if (context && context->educationPopoverManager()) {
        context->educationPopoverManager()->pushContext(F2EducationPopoverContext::create(kHintContext, shared_from_this()));
    }
}

void F2WCDSViewController::viewDidDisappear(bool animated) {
    const auto context = userContext();
    if (context && context->educationPopoverManager()) context->educationPopoverManager()->popContext(kHintContext);
    F2MonSvGridViewController::viewDidDisappear(animated);
}
