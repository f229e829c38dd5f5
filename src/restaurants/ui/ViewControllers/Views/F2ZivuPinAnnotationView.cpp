/*
 * Supplies map pins for restaurants and picks each pin's image from the restaurant's go factor.
 * pinForAnnotation() is the entry for map delegates: it reuses a view or creates one, and both
 * ways lead through setAnnotation(), which chooses the image.
 */
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuPinAnnotationView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/ui/F2ZivuUI.h"

using namespace platform::ui;

std::shared_ptr<F2ZivuPinAnnotationView> F2ZivuPinAnnotationView::create(
    std::shared_ptr<platform::location::MapAnnotation> annotation, std::string reuseIdentifier) {
    // The annotation is first passed as null and then set, because the constructor chooses no
    // image; the override of setAnnotation() does, and it needs m_imageView to exist.
    auto view = std::make_shared<F2ZivuPinAnnotationView>(nullptr, std::move(reuseIdentifier));
    view->addSubview(view->m_imageView);
    view->setAnnotation(std::move(annotation));
    return view;
}

F2ZivuPinAnnotationView::F2ZivuPinAnnotationView(std::shared_ptr<platform::location::MapAnnotation> annotation,
                                                 std::string reuseIdentifier)
    : AnnotationView(std::move(annotation), std::move(reuseIdentifier)) {
    setFrame({0, 0, 32, 39});
    // The view's centre sits 8 right of and 16 above the coordinate, so in the 32 x 39 image the
    // coordinate falls at x = 16 - 8 = 8 and y = 19.5 + 16 = 35.5.
    setCenterOffset({8, -16});
    setCalloutOffset({-8, 0});
    m_imageView = ImageView::create(Rect{0, 0, 32, 39});
    m_imageView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleBottomMargin);
}

void F2ZivuPinAnnotationView::setAnnotation(std::shared_ptr<platform::location::MapAnnotation> annotation) {
    AnnotationView::setAnnotation(annotation);
    if (const auto* restaurant = dynamic_cast<const F2ZivuRestaurant*>(annotation.get())) {
        m_imageView->setImage(F2ZivuReviewGoFactorPinImage(restaurant->goFactor()));
    }
}

void F2ZivuPinAnnotationView::prepareForReuse() {
    AnnotationView::prepareForReuse();
    m_imageView->setImage(nullptr);
}

std::shared_ptr<AnnotationView> F2ZivuPinAnnotationView::pinForAnnotation(
    MapView& map, const std::shared_ptr<platform::location::MapAnnotation>& annotation, bool callout) {
    // Other annotations, such as the user's position, get no view from here.
    if (!std::dynamic_pointer_cast<F2ZivuRestaurant>(annotation)) return nullptr;
    auto view = map.dequeueReusableAnnotationViewWithIdentifier(kReuseIdentifier);
    if (view) {
        view->setAnnotation(annotation);
    } else {
        view = create(annotation, kReuseIdentifier);
    }
    // Set on reused views too, since such a view may have been configured with the other callout
    // choice.
    view->setCanShowCallout(callout);
    view->setRightCalloutAccessoryView(callout ? Button::create(ButtonType::DetailDisclosure, {0, 0, 22, 22}) : nullptr);
    return view;
}
