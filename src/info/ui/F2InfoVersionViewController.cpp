/*
 * Builds the version screen in two stages: the constructor sets only the title, and viewDidLoad
 * creates the icon, the two labels and the web view. The page's load then reports back through
 * didFinishLoad, which settles the web view's background. The web view refers back to this object
 * as its delegate, so the destructor undoes that tie.
 */
#include "src/info/ui/F2InfoVersionViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WebView.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/info/ui/F2InfoTextResources.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2InfoVersionViewController> F2InfoVersionViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2InfoVersionViewController>(userContext);
}

F2InfoVersionViewController::F2InfoVersionViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {
    setTitle(KXCustomLocalizedStringWithTable(F2InfoTextResources::applicationName()));
}

F2InfoVersionViewController::~F2InfoVersionViewController() {
    // The accessor hands out shared ownership of the web view, so it can outlive this screen and
    // must not keep calling it. The pointer is still null if the view was never loaded.
    if (webView_) webView_->setDelegate({});
}

void F2InfoVersionViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    icon_ = ImageView::create(Image::named(std::string(kIcon) + ".png"));
    icon_->setFrame({20, 10, 50, 50});
    icon_->layer()->setCornerRadius(6);
    icon_->setClipsToBounds(true);
    view()->addSubview(icon_);

    nameLabel_ = Label::create(Rect{80, 18, 300, 18});
    nameLabel_->setBackgroundColor(UIColorF2Theme::F2black());
    nameLabel_->setTextColor(UIColorF2Theme::F2white());
    // The bold system font of the same size stands in when the theme font can't be had, so the
    // label's fixed frame suits both.
    nameLabel_->setFont(UIFontF2Theme::F2kestrolanUnicodeBBold(12).value_or(Font::boldSystemFont(12)));
    nameLabel_->setText(KXCustomLocalizedStringWithTable(F2InfoTextResources::applicationName() + " for iPhone"));
    view()->addSubview(nameLabel_);

    // The name label ends at y = 18 + 18 = 36, so this one starts one point below it, at 37.
    versionLabel_ = Label::create(Rect{80, 37, 300, 15});
    versionLabel_->setBackgroundColor(UIColorF2Theme::F2black());
    versionLabel_->setTextColor(UIColorF2Theme::F2gray3());
    versionLabel_->setFont(UIFontF2Theme::F2kestrolanUnicodeBBold(10).value_or(Font::boldSystemFont(10)));
    versionLabel_->setText(KXCustomLocalizedStringWithTable("version") + " " + F2Utils::appVersionFromBundle());
    view()->addSubview(versionLabel_);

    webView_ = WebView::create({0, 70, view()->bounds().width(), 270});
    // Clear and non-opaque until the page is in, so the screen behind shows through meanwhile;
    // didFinishLoad reverses both settings.
    webView_->setBackgroundColor(Color::clear());
    webView_->setOpaque(false);
    // Set before the load starts, so that the finish callback has a receiver. sharedAs needs the
    // screen to be owned by a shared_ptr already, which holds here but not in the constructor.
    webView_->setDelegate(sharedAs<F2InfoVersionViewController>());
    const auto page = F2InfoTextResources::utf8Resource(kResource, "html");
    // A page that is absent or not valid UTF-8 becomes an empty document. The bundle's directory
    // is the base URL, so relative references in the page resolve to bundled files.
    webView_->loadHTMLString(page.value_or(std::string()), platform::Url::fileUrl(platform::Bundle::main().path()));
    view()->addSubview(webView_);
}

void F2InfoVersionViewController::didFinishLoad(WebView& webView) {
    webView.setBackgroundColor(UIColorF2Theme::F2black());
    webView.setOpaque(true);
}
