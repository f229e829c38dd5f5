/*
 * Builds a title out of three labels and places them side by side as one block. The factory
 * creates the view and attaches the labels; the constructor only makes them. Each layout pass
 * measures the labels afresh, so a changed text is picked up the next time layout runs.
 */
#include "src/portfolios/ui/Views/F2PRTTitleView.h"

#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

namespace {

std::shared_ptr<ui::Label> prtTitleLabel(const std::string& text, const ui::Color& colour) {
    auto label = ui::Label::create(ui::Rect{});
    label->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin |
                               ui::AutoresizingMask::FlexibleTopMargin | ui::AutoresizingMask::FlexibleBottomMargin);
    // Without a font from the theme the label keeps its default one.
    if (auto font = UIFontF2Theme::F2avenirHeavyStd(21)) label->setFont(*font);
    label->setShadowColor(ui::Color::black().withAlpha(0.4));
    label->setShadowOffset({0, 1});
    label->setTextColor(colour);
    label->setBackgroundColor(ui::Color::clear());
    label->setText(text);
    return label;
}

// Rounds to whole device pixels rather than whole points, which keeps text edges sharp: at scale
// 2, 10.3 becomes 10.5.
double prtPixelRound(double value) {
    const double scale = ui::Screen::main().scale();
    return std::round(value * scale) / scale;
}

}  // namespace

std::shared_ptr<F2PRTTitleView> F2PRTTitleView::titleViewWithTitle(const std::string& title, const std::optional<std::string>& benchmark,
                                                                   const std::optional<std::string>& exceptions) {
    auto view = std::make_shared<F2PRTTitleView>(title, benchmark, exceptions);
    // Subviews are added once the view is shared.
    view->addSubview(view->m_title);
    view->addSubview(view->m_benchmark);
    view->addSubview(view->m_exceptions);
    return view;
}

F2PRTTitleView::F2PRTTitleView(const std::string& title, const std::optional<std::string>& benchmark,
                               const std::optional<std::string>& exceptions)
    : ui::View(ui::Rect{0, 0, 1024, 35}) {
    m_title = prtTitleLabel(title, ui::Color::whiteColor());
    // A missing benchmark or exceptions text becomes an empty string, which layout treats as a
    // part not shown.
    m_benchmark = prtTitleLabel(benchmark.value_or(""), ui::Color::whiteColor());
    m_exceptions = prtTitleLabel(exceptions.value_or(""), ui::Color::rgb(1, 0, 0));
}

void F2PRTTitleView::layoutSubviews() {
    ui::View::layoutSubviews();
    for (const auto& label : {m_title, m_benchmark, m_exceptions}) label->sizeToFit();
    const auto size = bounds().size;
    const double titleWidth = m_title->frame().size.width;
    // An empty label counts as zero whatever sizeToFit gave it, so it adds no gap to the block
    // either.
    const double benchmarkWidth = m_benchmark->text().empty() ? 0 : m_benchmark->frame().size.width;
    const double exceptionsWidth = m_exceptions->text().empty() ? 0 : m_exceptions->frame().size.width;
    double block = titleWidth;
    if (benchmarkWidth > 0) block += kGap + benchmarkWidth;
    if (exceptionsWidth > 0) block += kGap + exceptionsWidth;
    // At scale 2, a width of 1024 with a 200 point title, a 100 point benchmark and no exceptions
    // gives a block of 307, so left is 358.5 - 50 = 308.5 and the benchmark starts at 515.5.
    const double left = prtPixelRound((size.width - block) / 2) - 50;
    const double top = prtPixelRound((size.height - m_title->frame().size.height) / 2) - 2;
    m_title->setFrame({left, top, titleWidth, m_title->frame().size.height});
    // Same font in all three, so equal tops put them on one baseline.
    double next = left + titleWidth;
    if (benchmarkWidth > 0) {
        m_benchmark->setFrame({next + kGap, top, benchmarkWidth, m_benchmark->frame().size.height});
        // Moves on only when the benchmark is shown; otherwise the exceptions follow the title
        // after a single gap.
        next += kGap + benchmarkWidth;
    } else {
        m_benchmark->setFrame({next, top, 0, 0});
    }
    if (exceptionsWidth > 0) m_exceptions->setFrame({next + kGap, top, exceptionsWidth, m_exceptions->frame().size.height});
    else m_exceptions->setFrame({next, top, 0, 0});
}
