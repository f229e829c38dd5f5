/*
 * Shows a colour gradient through a sublayer that covers the whole view. The factory builds the
 * layer and attaches it, and each layout pass fits it to the view again.
 */
#include "src/theme/Components/F2ShadowView.h"

#include "platform/ui/GradientLayer.h"
#include "platform/ui/Layer.h"

std::shared_ptr<F2ShadowView> F2ShadowView::create(const platform::ui::Rect& frame, std::vector<platform::ui::Color> colors,
                                                   std::vector<double> locations) {
    auto view = std::make_shared<F2ShadowView>(frame);
    view->m_gradientLayer = platform::ui::GradientLayer::create();
    view->m_gradientLayer->setColors(std::move(colors));
    view->m_gradientLayer->setLocations(std::move(locations));
    // Bounds rather than frame, because a sublayer is placed in the view's own coordinates.
    view->m_gradientLayer->setFrame(view->bounds());
    view->layer()->addSublayer(view->m_gradientLayer);
    return view;
}

std::shared_ptr<F2ShadowView> F2ShadowView::darkShadow() {
    return create({0, 0, 320, 6}, {platform::ui::Color::black().withAlpha(0.7), platform::ui::Color::black().withAlpha(0)}, {0, 1});
}

std::shared_ptr<F2ShadowView> F2ShadowView::lightShadow() {
    return create({0, 0, 320, 6}, {platform::ui::Color::black().withAlpha(0.3), platform::ui::Color::black().withAlpha(0)}, {0, 1});
}

void F2ShadowView::layoutSubviews() {
    View::layoutSubviews();
    // The sublayer does not follow the view's size by itself. It is null in a view made through
    // the inherited constructors instead of create.
    if (m_gradientLayer) m_gradientLayer->setFrame(bounds());
}
