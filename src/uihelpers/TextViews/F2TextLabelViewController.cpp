/*
 * Holds a text and an image for a screen and builds their two views when the view loads. Values
 * set before that wait in the fields until viewDidLoad() reads them; later ones are stored and
 * also passed to the live views.
 */
#include "src/uihelpers/TextViews/F2TextLabelViewController.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;

F2TextLabelViewController::F2TextLabelViewController(std::string text, std::string title,
                                                     std::shared_ptr<platform::ui::Image> image,
                                                     const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_text(std::move(text)), m_image(std::move(image)) {
    setTitle(std::move(title));
}

void F2TextLabelViewController::setText(std::string text) {
    m_text = std::move(text);
    if (m_label) m_label->setText(m_text);
}

void F2TextLabelViewController::setImage(std::shared_ptr<platform::ui::Image> image) {
    m_image = std::move(image);
    if (m_imageView) m_imageView->setImage(m_image);
}

void F2TextLabelViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // Without a theme the background stays as the base class left it.
    if (auto theme = KXTheme::theme()) view()->setBackgroundColor(theme->generalBackgroundColor());
    const double width = view()->bounds().width();

    m_imageView = platform::ui::ImageView::create(m_image);
    m_imageView->setCenter({width / 2, kImageY});
    // Flexible margins on both sides keep the image centred when the width changes.
    m_imageView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin);
    view()->addSubview(m_imageView);

    // Made after the image view because its top comes from that frame: an image view 80 high
    // centred at 200 ends at 240, so the label spans 240 to 284.
    m_label = F2LabelAvenirBlack::create({0, m_imageView->frame().maxY(), width, kLabelHeight});
    m_label->setText(m_text);
    m_label->setTextAlignment(platform::ui::TextAlignment::Center);
    m_label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_label->setBackgroundColor(platform::ui::Color::clear());
    m_label->setTextColor(UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad());
    view()->addSubview(m_label);
}
