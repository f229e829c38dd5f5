/*
 * Shows one bit: its story in a web view and, in a second area, its exhibit picture or a table of
 * links. Setting a data model clears the view, observes the bit and fills each area when its data
 * arrives or is already there. A layout pass then places the areas using the static size
 * functions, which also let owners work out a size without having a view. In widget mode the
 * finished page load feeds back into the layout, through the measured height or the bottom fade.
 * Instances must come from the factory, since the constructor builds no subviews.
 */
#include "src/industryresearch/ui/Legacy/QJBitView.h"

#include <algorithm>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/Legacy/QJBit.h"
#include "src/industryresearch/ui/F2QJMarkupBitDataSource.h"
#include "src/industryresearch/ui/Legacy/QJBitViewDelegate.h"
#include "src/news/news/NewsArticleRequest.h"
#include "src/news/news/NewsImageRequest.h"
#include "src/news/ui/story/Legacy/F2NewsArticleView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

namespace ui = platform::ui;

namespace {

ui::Color bitBackground() {
    const auto theme = KXTheme::theme();
    return theme ? theme->generalBackgroundColor() : ui::Color::black();
}

// An image ID of 0 means the bit has no exhibit; a null bit has neither exhibit nor links.
bool hasExhibit(const std::shared_ptr<QJBit>& bit) { return bit && bit->imageID() != 0; }
bool hasLinks(const std::shared_ptr<QJBit>& bit) { return bit && !bit->links().empty(); }

}  // namespace

// The wiring needs an existing shared pointer, because the view hands itself out as web view and
// table delegate; that is why it happens here and not in the constructor. Subviews are created
// without useful frames, and layoutSubviews gives them their places.
std::shared_ptr<QJBitView> QJBitView::initWithFrame(const ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext) {
    auto view = std::make_shared<QJBitView>(frame);
    view->m_userContext = userContext;
    view->setBackgroundColor(bitBackground());
    view->m_textAndMetaDataView = ui::View::create();
    view->m_imageAndTitleView = ui::View::create();
    for (const auto& area : {view->m_textAndMetaDataView, view->m_imageAndTitleView}) {
        area->setBackgroundColor(bitBackground());
        area->setOpaque(true);
        view->addSubview(area);
    }
    view->m_newsArticleView = F2NewsArticleView::create(ui::Rect{}, userContext);
    view->m_newsArticleView->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(view));
    view->m_newsArticleView->setShowMainContentOnly(true);
    view->m_newsArticleView->setBackgroundColor(bitBackground());
    view->m_textAndMetaDataView->addSubview(view->m_newsArticleView);
    view->m_storyGradients = ui::View::create();
    // This view lies over the story, so it must let touches through or the story below could not
    // be scrolled. setIsWidget reverses that for widget mode.
    view->m_storyGradients->setUserInteractionEnabled(false);
    view->m_textAndMetaDataView->addSubview(view->m_storyGradients);
    view->m_bottomGradient = ui::GradientLayer::create();
    const auto fade = UIColorF2Theme::F2gray1();
    // Both stops use the same colour and differ only in alpha, so the story fades from fully
    // visible to fully covered.
    view->m_bottomGradient->setColors({fade.withAlpha(0), fade.withAlpha(1)});
    view->m_storyGradients->layer()->addSublayer(view->m_bottomGradient);

    view->m_image = ui::ImageView::create();
    view->m_image->setBackgroundColor(bitBackground());
    // The view owns the image view, which owns the recognizer and its closure. A strong capture
    // here would close that ring and the view would never be freed.
    std::weak_ptr<QJBitView> weak = view;
    auto tap = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        auto self = weak.lock();
        auto delegate = self ? self->m_delegate.lock() : nullptr;
        if (delegate) delegate->bitViewImageTapped(*self);
    });
    tap->setCancelsTouchesInView(false);
    view->m_image->addGestureRecognizer(tap);
    view->m_markupDataSource = F2QJMarkupBitDataSource::initWithLinks({}, userContext);
    view->m_markupView = F2TableView::create();
    view->m_markupView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(view->m_markupDataSource));
    view->m_markupView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(view));
    view->m_markupView->cellBackgroundColor = bitBackground();
    view->m_markupView->cellEtchedColor = bitBackground();
    view->m_markupView->setBackgroundColor(bitBackground());
    view->m_markupView->setHidden(true);
    view->m_spinner = ui::ActivityIndicatorView::create();
    view->m_spinner->setFrame(ui::Rect{0, 0, 20, 20});
    view->m_spinner->startAnimating();
    view->m_imageMesageLabel = ui::Label::create();
    view->m_imageMesageLabel->setHidden(true);
    view->m_imageMesageLabel->setTextColor(UIColorKestrolan::kxLightGrayColor());
    view->m_imageMesageLabel->setTextAlignment(ui::TextAlignment::Center);
    view->m_imageMesageLabel->setFont(errorFont());
    view->m_imageMesageLabel->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    view->m_imageMesageLabel->setBackgroundColor(bitBackground());
    // Later subviews lie on top, so the spinner and the label appear over the picture and the
    // table.
    for (const auto& part : std::vector<std::shared_ptr<ui::View>>{view->m_image, view->m_markupView, view->m_spinner, view->m_imageMesageLabel})
        view->m_imageAndTitleView->addSubview(part);
    return view;
}

QJBitView::QJBitView(const ui::Rect& frame) : ui::View(frame) {}

// The null checks cover a view that was constructed directly, without the factory.
QJBitView::~QJBitView() {
    if (m_newsArticleView) m_newsArticleView->setDelegate({});
    if (m_markupView) m_markupView->setDelegate({});
}

void QJBitView::setFontSizeFactor(float factor) {
    m_fontSizeFactor = factor;
    m_newsArticleView->setFontSizeFactor(factor);
}

// The new arrangement shows at the next layout pass. didFinishLoad measures the story only if the
// flag is already set when the page finishes loading, so set it before the bit.
void QJBitView::setIsWidget(bool widget) {
    m_isWidget = widget;
    m_storyGradients->setUserInteractionEnabled(widget);
}

void QJBitView::resetFields() {
    const bool links = hasLinks(m_dataModel);
    m_image->setHidden(links);
    m_image->setImage(nullptr);
    m_markupView->setHidden(!links);
    m_imageAndTitleView->setHidden(false);
    m_newsArticleView->reset();
    if (!m_image->isHidden()) m_spinner->startAnimating();
    m_imageMesageLabel->setText("");
    m_imageMesageLabel->setHidden(true);
}

// Setting the same bit again does nothing, so a story already on display is not loaded twice.
void QJBitView::setDataModel(const std::shared_ptr<QJBit>& bit) {
    if (bit == m_dataModel) return;
    resetFields();
    // The old bit is no longer observed before the new one is stored, so a late reply for the old
    // bit cannot trigger a fill from the new one.
    m_storyObservation.reset();
    m_imageObservation.reset();
    m_dataModel = bit;
    // Zero stands for "not measured yet"; in widget mode didFinishLoad replaces it for a bit
    // without exhibit.
    m_optimumHeight = 0;
    if (m_dataModel) {
        // shared_from_this requires that a shared pointer already owns the view. The observers
        // keep only a weak one, so a pending reply does not keep the view alive.
        std::weak_ptr<QJBitView> weak = std::static_pointer_cast<QJBitView>(shared_from_this());
        m_storyObservation = m_dataModel->keyValueObservable().observe(QJBit::kStoryFlagKey, [weak](const platform::KeyValueChange& change) {
            if (auto self = weak.lock(); self && change.newValue.boolValue()) self->populateTextData();
        });
        // Every storing of an exhibit reply, a null one included, settles the exhibit area.
        m_imageObservation = m_dataModel->keyValueObservable().observe(QJBit::kImageSetKey, [weak](const platform::KeyValueChange&) {
            if (auto self = weak.lock()) self->populateImageData();
        });
        m_markupDataSource->setLinks(m_dataModel->links());
        // Observers report later changes, so data the bit already holds has to be filled in here.
        if (m_dataModel->newsArticleResponseAvailable()) populateTextData();
        if (m_dataModel->newsImageResponseAvailable()) populateImageData();
    }
    setNeedsLayout();
}

void QJBitView::populateTextData() {
    if (m_dataModel && m_dataModel->newsArticleResponseAvailable())
        m_newsArticleView->displayNewsArticle(m_dataModel->newsArticleResponse(), m_dataModel->storyID());
    // setDataModel has already given the links to the data source, so a reload is enough to show
    // them, and the spinner has nothing left to wait for.
    if (hasLinks(m_dataModel)) {
        m_markupView->reloadData();
        m_spinner->stopAnimating();
    }
}

void QJBitView::populateImageData() {
    std::shared_ptr<ui::Image> picture;
    if (m_dataModel && m_dataModel->newsImageResponse()) {
        const auto& reply = *m_dataModel->newsImageResponse();
        picture = ui::Image::fromData(reply.getBytes(), reply.getLength());
        if (picture) {
            m_image->setImage(picture);
        } else {
            KXLOG_WARN(KXConsoleCategory::QJ, "QjBitView::populateImageData WARN could not initialize the image %d", m_dataModel->imageID());
            m_imageMesageLabel->setText("Cannot display image");
        }
    } else {
        m_imageMesageLabel->setText("Failed to download image");
    }
    // With no reply, or with bytes that do not decode, the image view is hidden. The layout pass
    // requested next reads that flag and shows the markup table in its place.
    if (!picture) m_image->setHidden(true);
    setNeedsLayout();
    m_spinner->stopAnimating();
}

// The limit itself still counts as narrow: a width of 780 gives layout 1, 781 gives layout 2.
int QJBitView::bitLayoutForFrame(const ui::Rect& frame) { return frame.width() > kWideLayoutWidth ? 2 : 1; }

ui::Size QJBitView::imageSizeForWidth(double width) { return ui::Size{width, width / kImageAspect}; }

ui::Size QJBitView::imageSizeForHeight(double height) { return ui::Size{height * kImageAspect, height}; }

// Layout 1 fills the width less 22 points: a margin of 7 and an inset of 4 on each side. Layout 2
// has a fixed picture width of 750, which makes it about 464 high.
ui::Size QJBitView::imageSizeForFrame(const ui::Rect& frame, int layout) {
    return layout == 1 ? imageSizeForWidth(frame.width() - 22) : imageSizeForWidth(750);
}

// Adds the 4 point inset around the picture. A widget starts from the height instead: 300 points
// give a picture 275 high and about 444.5 wide, so an area of about 452.5 by 283.
ui::Size QJBitView::imageAndTitleViewSize(const ui::Rect& frame, int layout, bool widget) {
    const auto image = widget ? imageSizeForHeight(frame.height() - 25) : imageSizeForFrame(frame, layout);
    return ui::Size{image.width + 8, image.height + 8};
}

// Beside the exhibit, the text gets what is left after two margins of 7 and a gap of 5: a frame
// 1024 wide leaves 1024 - 5 - 758 - 14 = 247. Above it, the text takes the remaining height up to
// 250 points.
ui::Size QJBitView::textAndMetaDataViewSizeForFrame(const ui::Rect& frame, int layout, bool widget) {
    const auto exhibit = imageAndTitleViewSize(frame, layout, widget);
    if (layout == 2) return ui::Size{frame.width() - 5 - exhibit.width - 14, exhibit.height};
    return ui::Size{frame.width() - 14, std::min(frame.height() - exhibit.height - 19, 250.0)};
}

ui::Font QJBitView::errorFont() { return ui::Font::systemFont(17); }

// Adds margins and gap back to both areas. In layout 2 the width comes out as the frame's own,
// while the height follows the picture: 472 + 14 = 486. In layout 1 the height can be less than
// the frame's because of the 250 point cap on the text.
ui::Size QJBitView::sizeForFrame(const ui::Rect& frame) {
    const int layout = bitLayoutForFrame(frame);
    const auto exhibit = imageAndTitleViewSize(frame, layout, false);
    const auto text = textAndMetaDataViewSizeForFrame(frame, layout, false);
    if (layout == 1) return ui::Size{exhibit.width + 14, exhibit.height + text.height + 19};
    return ui::Size{exhibit.width + text.width + 19, exhibit.height + 14};
}

// The width equals the frame's, but the height comes out 3 points less: 300 gives 283 + 14 = 297.
// Feeding the result back in would therefore shrink it again.
ui::Size QJBitView::sizeForWidgetWithFrame(const ui::Rect& frame) {
    const auto exhibit = imageAndTitleViewSize(frame, 2, true);
    const auto text = textAndMetaDataViewSizeForFrame(frame, 2, true);
    return ui::Size{exhibit.width + text.width + 19, exhibit.height + 14};
}

void QJBitView::layoutSubviews() {
    ui::View::layoutSubviews();
    const auto frame = this->frame();
    const int layout = m_isWidget ? 2 : bitLayoutForFrame(frame);
    // The exhibit area goes first, because in widget mode the text layout reads the frame set here
    // to find its own left edge.
    if (hasExhibit(m_dataModel) || hasLinks(m_dataModel)) layoutImageAndTitleSubviewsForFrame(frame, layout);
    else m_imageAndTitleView->setHidden(true);
    layoutTextAndMetaDataSubviewsForFrame(frame, layout);
    m_newsArticleView->setScrollEnabled(!m_isWidget);
}

void QJBitView::layoutImageAndTitleSubviewsForFrame(const ui::Rect& frame, int layout) {
    const auto image = m_isWidget ? imageSizeForHeight(frame.height() - 25) : imageSizeForFrame(frame, layout);
    const auto text = textAndMetaDataViewSizeForFrame(frame, layout, m_isWidget);
    ui::Point origin{7, 7};
    // A widget has the exhibit on the left; otherwise it comes after the text, to the right or
    // below. The 12 is the leading margin of 7 plus the gap of 5: with text 247 wide it starts at
    // 259 and ends at 1017, 7 short of 1024.
    if (!m_isWidget) origin = layout == 2 ? ui::Point{text.width + 12, 7} : ui::Point{7, text.height + 12};
    m_imageAndTitleView->setFrame(ui::Rect{origin.x, origin.y, image.width + 8, image.height + 8});
    const ui::Rect inside{4, 4, image.width, image.height};
    m_image->setFrame(inside);
    m_markupView->setFrame(inside);
    if (hasLinks(m_dataModel) && !m_isWidget) m_image->setHidden(true);
    // Picture and table share one rectangle, so exactly one of them is visible after this line.
    m_markupView->setHidden(!m_image->isHidden());
    m_markupView->setScrollEnabled(m_markupView->contentSize().height >= inside.height());
    // Half the spinner's 20 points is taken off the centre: in a 750 by 464 picture area it lands
    // at 369, 226.
    m_spinner->setFrame(ui::Rect{inside.x() + inside.width() / 2 - 10, inside.y() + inside.height() / 2 - 10, 20, 20});
    m_imageMesageLabel->setFrame(ui::Rect{inside.x(), m_spinner->frame().y(), inside.width(), 20});
    m_image->setUserInteractionEnabled(!m_isWidget);
}

void QJBitView::layoutTextAndMetaDataSubviewsForFrame(const ui::Rect& frame, int layout) {
    ui::Rect area;
    if (hasExhibit(m_dataModel)) {
        const auto size = textAndMetaDataViewSizeForFrame(frame, layout, m_isWidget);
        const ui::Point origin = m_isWidget ? ui::Point{m_imageAndTitleView->frame().width() + 12, 7} : ui::Point{7, 7};
        area = ui::Rect{origin.x, origin.y, size.width, size.height};
    } else {
        const auto own = bounds();
        area = ui::Rect{7, 7, own.width() - 14, own.height() - 14};
    }
    m_textAndMetaDataView->setFrame(area);
    double height = area.height() - 8;
    // Until didFinishLoad has measured the page, the story of a widget without exhibit is only 1
    // point high.
    if (m_isWidget && !hasExhibit(m_dataModel)) height = m_optimumHeight > 0 ? m_optimumHeight : 1;
    m_newsArticleView->setFrame(ui::Rect{4, 4, area.width() - 8, height});
    // Both views have the same parent, so copying the frame lays the overlay exactly over the
    // story; the fade takes its lowest 20 points.
    m_storyGradients->setFrame(m_newsArticleView->frame());
    const auto fadeArea = m_storyGradients->bounds();
    m_bottomGradient->setFrame(ui::Rect{0, fadeArea.height() - 20, fadeArea.width(), 20});
}

// Being in the layer tree is the only record of the fade. The factory adds it, so this is true
// until a page load in widget mode takes it out.
bool QJBitView::showsBottomFade() const { return m_bottomGradient->superlayer() != nullptr; }

void QJBitView::didFinishLoad(ui::WebView& webView) {
    if (m_isWidget) {
        // The page's height as laid out by the web view stand-in, never by running script.
        auto& page = webView.pageLayout();
        page.layOutAll();
        const double pageHeight = page.height();
        // Taken out first, so a fade left from a longer story does not stay over one that fits.
        m_bottomGradient->removeFromSuperlayer();
        if (!hasExhibit(m_dataModel)) {
            auto frame = webView.frame();
            frame.size.height = pageHeight + 8;
            webView.setFrame(frame);
            // The web view gets 8 points more than the page, and the outer margins add 14: a page
            // of 400 gives a frame of 408 and a wanted height of 422.
            m_optimumHeight = webView.frame().height() + 14;
        } else if (pageHeight > webView.frame().height()) {
            // More story than shows: fade it out at the bottom.
            m_storyGradients->layer()->addSublayer(m_bottomGradient);
        }
    }
    // The delegate is told last, so it can already read the new optimumHeight.
    if (auto delegate = m_delegate.lock()) delegate->viewDidFinishLoading(*this);
}

void QJBitView::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (&tableView == m_markupView.get()) {
        if (auto segue = m_markupDataSource->segueForRowAtIndexPath(indexPath)) {
            if (auto stack = F2ViewControllerAppStack::appStackOfView(sharedAs<ui::View>())) stack->performSegue(segue, true);
        }
    }
    // Runs even when the row leads nowhere, so no row stays highlighted.
    tableView.deselectRow(indexPath, true);
}
