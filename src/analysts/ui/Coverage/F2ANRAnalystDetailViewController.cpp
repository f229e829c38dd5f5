/*
 * Composes the head of an analyst's coverage screen from two child screens, a bio card and a
 * summary grid, and on the phone adds a titled row with a period button between them.
 * initWithAnalystId makes both children, viewDidLoad places their views and builds the row, and
 * setupUILayout repositions them on each layout pass. The button's tap goes out through
 * selectPeriod to a weakly held delegate, and its title comes in through setPeriodButtonTitle. The
 * row's views stay null on the pad, so code that touches them sits behind an idiom or null check.
 */
#include "src/analysts/ui/Coverage/F2ANRAnalystDetailViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/analysts/ui/Coverage/F2ANRAnalystBioViewController.h"
#include "src/analysts/ui/Coverage/F2ANRAnalystBioViewPeriodButtonDelegate.h"
#include "src/analysts/ui/F2AnalystCoverageSummaryViewController.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;
using ui::Rect;

namespace {

bool onPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// Changes a local copy of the frame, so nothing moves until setFrame writes it back; the other
// frame values are kept. setLeft and setHeight work the same way.
void setTop(const std::shared_ptr<ui::View>& view, double top) {
    Rect f = view->frame();
    f.origin.y = top;
    view->setFrame(f);
}

void setLeft(const std::shared_ptr<ui::View>& view, double left) {
    Rect f = view->frame();
    f.origin.x = left;
    view->setFrame(f);
}

void setHeight(const std::shared_ptr<ui::View>& view, double height) {
    Rect f = view->frame();
    f.size.height = height;
    view->setFrame(f);
}

}  // namespace

// Has the same bar-separated form that F2AnrCoverageViewController::analystIdFromGridId reads:
// 1234 gives "COVERAGE_SUMMARY|1234", and that parser would return 1234 for it.
std::string F2ANRAnalystDetailViewController::summaryGridId(std::int32_t analystId) {
    return "COVERAGE_SUMMARY|" + std::to_string(analystId);
}

std::shared_ptr<F2ANRAnalystDetailViewController> F2ANRAnalystDetailViewController::initWithAnalystId(
    std::int32_t analystId, const std::string& name, const std::string& company, const std::shared_ptr<F2UserContext>& userContext,
    const std::string& security) {
    auto screen = std::make_shared<F2ANRAnalystDetailViewController>(userContext);
    screen->m_security = security;
    // Both children have to exist before the view loads, because viewDidLoad uses them without a
    // null check.
    screen->m_analystCoverageSummary = F2AnalystCoverageSummaryViewController::initWithUserContext(
        userContext, "", "ANR", "ANALYST_COVERAGE", summaryGridId(analystId), security);
    screen->m_analystCard = F2ANRAnalystBioViewController::initWithUserContext(userContext, name, company, analystId);
    return screen;
}

F2ANRAnalystDetailViewController::~F2ANRAnalystDetailViewController() = default;

void F2ANRAnalystDetailViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    addChildViewController(m_analystCoverageSummary);
    view()->addSubview(m_analystCoverageSummary->view());
    addChildViewController(m_analystCard);
    view()->addSubview(m_analystCard->view());
    const double W = view()->bounds().width(), H = view()->bounds().height();
    if (onPad()) {
        // The summary starts on the right half at full height; setupUILayout, called at the end,
        // then shifts it 5 points left. The card's fixed 280 width is set here and not touched
        // again by the layout pass.
        Rect summary = view()->frame();
        summary.origin.x = W * 0.5;
        summary.size.width = W * 0.5;
        m_analystCoverageSummary->view()->setFrame(summary);
        m_analystCard->view()->setFrame(Rect{0, 0, 280, H});
    } else {
        // The heights 60 and 80 matter more than the tops: setupUILayout only moves these two
        // views vertically on the phone and stacks the row from the card's height.
        m_analystCoverageSummary->view()->setFrame(Rect{0, 0, W, 60});
        m_analystCard->view()->setFrame(Rect{0, 0, W, 80});
        m_analystCard->view()->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleBottomMargin);

        m_coverageLabel = ui::Label::create();
        m_coverageLabel->setText(kCoverageText);
        m_coverageLabel->setBackgroundColor(ui::Color::clear());
        m_coverageLabel->setTextColor(ui::Color::whiteColor());
        m_coverageLabel->setFont(UIFontF2Theme::F2avenirHeavy(13).value_or(ui::Font::boldSystemFont(13)));
        // Gives the label its width; setupUILayout later sets only its height, top and left.
        m_coverageLabel->sizeToFit();
        view()->addSubview(m_coverageLabel);

        m_coverageButton = ui::Button::create(ui::ButtonType::Custom);
        m_coverageButton->setAccessibilityIdentifier("ANRPeriodButton");
        // The button belongs to this screen and keeps the action, so a strong capture would form a
        // cycle and neither would be freed.
        std::weak_ptr<F2ANRAnalystDetailViewController> weak = sharedAs<F2ANRAnalystDetailViewController>();
        m_coverageButton->addAction(ui::ControlEvents::TouchUpInside, [weak](ui::Control& sender, const ui::Event*) {
            if (auto self = weak.lock()) self->selectPeriod(sender.shared_from_this());
        });
        if (auto label = m_coverageButton->titleLabel())
            label->setFont(UIFontF2Theme::F2avenirHeavy(12).value_or(ui::Font::boldSystemFont(12)));
        m_coverageButton->setTitleColor(ui::Color::rgb(220 / 255.0, 220 / 255.0, 220 / 255.0, 1), ui::ControlState::Normal);
        m_coverageButton->setImage(ui::Image::named("ic_dropdown.png"), ui::ControlState::Normal);
        view()->addSubview(m_coverageButton);

        // Looping over the members' addresses lets one body create both separators in place.
        for (auto* line : {&m_upSeparator, &m_downSeparator}) {
            *line = ui::View::create(Rect{0, 0, W, 1});
            (*line)->setBackgroundColor(ui::Color::black());
            (*line)->setOpaque(true);
            view()->addSubview(*line);
        }
    }
    // Has to come last, since on the phone the layout dereferences the label, button and
    // separators made above.
    setupUILayout();
}

void F2ANRAnalystDetailViewController::viewWillLayoutSubviews() {
    F2ViewController::viewWillLayoutSubviews();
    setupUILayout();
    // Runs after setupUILayout so that the summary recalculates with its new frame already in
    // place.
    m_analystCoverageSummary->recalculateWidthAndPosition();
}

// Can be run repeatedly, as it works from current frames, but on the phone only after viewDidLoad
// has built the row.
void F2ANRAnalystDetailViewController::setupUILayout() {
    const double W = view()->bounds().width();
    const auto summary = m_analystCoverageSummary->view();
    const auto card = m_analystCard->view();
    if (onPad()) {
        Rect f = summary->frame();
        f.origin.y = card->frame().minY();
        f.size.width = W * 0.5;
        // Uses the width set just before, so that line must stay first. With W = 1000 the width is
        // 500 and x is 1000 - 5 - 500 = 495, leaving a 5 point right margin.
        f.origin.x = W - 5 - f.width();
        summary->setFrame(f);
        return;
    }
    // Each top is derived from the view above it, so the order counts. With a card 80 high, the
    // upper separator is at 85, the label and button at 86, the lower separator at 128 and the
    // summary at 134.
    setTop(card, 0);
    setTop(m_upSeparator, card->frame().maxY() + 5);
    setHeight(m_coverageLabel, kRowHeight);
    setTop(m_coverageLabel, m_upSeparator->frame().maxY());
    setLeft(m_coverageLabel, 10);
    setHeight(m_coverageButton, kRowHeight);
    setTop(m_coverageButton, m_coverageLabel->frame().minY());
    setLeft(m_coverageButton, W - m_coverageButton->frame().width() - 10);
    setTop(m_downSeparator, m_coverageLabel->frame().maxY());
    setTop(summary, m_downSeparator->frame().maxY() + 5);
}

// Returns early on the pad, and on the phone before viewDidLoad, when there is no button; a title
// passed then is not kept.
void F2ANRAnalystDetailViewController::setPeriodButtonTitle(const std::string& title) {
    if (!m_coverageButton) return;
    m_coverageButton->setTitle(title, ui::ControlState::Normal);
    m_coverageButton->sizeToFit();
    // sizeToFit also changes the height, so the row height has to be put back.
    setHeight(m_coverageButton, kRowHeight);
    // Lays the button out now, so the image and title widths read below belong to the new title.
    m_coverageButton->layoutIfNeeded();
    // The title first, the drop-down mark to its right.
    const double iw = m_coverageButton->imageView() ? m_coverageButton->imageView()->frame().width() : 0;
    // The opposite left and right insets shift the title without squeezing it. With an image 10
    // wide and a title 60 wide, the title moves 15 left and the image 65 right, which swaps their
    // usual order.
    m_coverageButton->setTitleEdgeInsets(ui::EdgeInsets{0, -(iw + 5), 0, iw + 5});
    const double tw = m_coverageButton->titleLabel() ? m_coverageButton->titleLabel()->frame().width() : 0;
    m_coverageButton->setImageEdgeInsets(ui::EdgeInsets{0, tw + 5, 0, -(tw + 5)});
    // The new title changed the width, so the left edge is worked out again to keep the right
    // margin at 10: a 100 wide button in a 320 wide view starts at 210.
    setLeft(m_coverageButton, view()->bounds().width() - m_coverageButton->frame().width() - 10);
}

// The sender is passed on unchanged because the delegate anchors its popover to it. If the
// delegate is gone, the tap is dropped.
void F2ANRAnalystDetailViewController::selectPeriod(const std::shared_ptr<platform::Object>& sender) {
    if (auto delegate = m_delegate.lock()) delegate->selectPeriod(sender);
}
