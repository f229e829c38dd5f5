/*
 * Shows a bundled HTML page in a web view that becomes the screen's whole view. The constructor
 * reads the text once and keeps it, so loading the view again reuses the stored copy without
 * reading the resource again. viewDidLoad then styles the web view, hands it the text and installs
 * it last.
 */
#include "src/info/ui/F2InfoLegalViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Url.h"
#include "platform/ui/WebView.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/info/ui/F2InfoTextResources.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2InfoLegalViewController> F2InfoLegalViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2InfoLegalViewController>(userContext);
}

F2InfoLegalViewController::F2InfoLegalViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), legalText_(F2InfoTextResources::utf8Resource(kResource, "html")) {
    setTitle(KXCustomLocalizedStringWithTable("Legal"));
}

F2InfoLegalViewController::~F2InfoLegalViewController() = default;

void F2InfoLegalViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const Rect bounds = view()->bounds();
    // Insets of 12 points at each side and 6 at top and bottom: a 320 by 460 view gives a frame of
    // 296 by 448.
    webView_ = WebView::create({12, 6, bounds.width() - 24, bounds.height() - 12});
    webView_->setBackgroundColor(UIColorF2Theme::F2gray1());
    // Not opaque, so that the gray set behind the page can show through.
    webView_->setOpaque(false);
    webView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    auto scroll = webView_->scrollView();
    scroll->setBackgroundColor(UIColorF2Theme::F2gray1());
    scroll->setDecelerationRate(ScrollView::kDecelerationRateNormal);
    scroll->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    webView_->loadHTMLString(legalText_.value_or(std::string()), platform::Url::fileUrl(platform::Bundle::main().path()));
    // The page is the whole screen: the container sizes the web view as the screen's view.
    setView(webView_);
}
