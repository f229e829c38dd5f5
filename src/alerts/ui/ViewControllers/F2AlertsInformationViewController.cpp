/*
 * Shows a help page from the app bundle as a modal screen with a Done button. The static entry
 * point builds the screen and presents it on the presenter's app stack; the constructor has by
 * then read the page into m_content, and viewDidLoad hands that text to a web view. The text is
 * loaded once, so setContent has an effect on the page only before the view loads.
 */
#include "src/alerts/ui/ViewControllers/F2AlertsInformationViewController.h"

#include <fstream>
#include <sstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Url.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/bars/F2BarButtonItem.h"

using namespace platform::ui;

void F2AlertsInformationViewController::presentAlertsInformationFromViewController(const std::shared_ptr<F2ViewController>& presenter) {
    if (!presenter) return;
    auto screen = initWithUserContext(presenter->userContext());
    // The button's block holds the presenter weakly, so an open page does not keep it alive. If
    // the presenter or its stack is gone, a tap on Done does nothing.
    std::weak_ptr<F2ViewController> weak = presenter;
    auto done = F2BarButtonItem::blueButtonWithTitleBlock("Done", [weak](BarButtonItem&) {
        auto presenting = weak.lock();
        if (auto stack = presenting ? F2ViewControllerAppStack::appStack(presenting) : nullptr) stack->dismissModalViewController();
    });
    F2NavigationItemAdditions::f2AddLeftBarButtonItem(*screen->navigationItem(), done);
    if (auto item = screen->stackItem()) item->setHidesMasterViewWhenNotRoot(false);
    const auto stack = F2ViewControllerAppStack::appStack(presenter);
    if (!stack) return;
    if (F2ACUI::isPad()) {
        stack->presentModalViewController(screen, 3);
    } else {
        stack->presentModalViewController(screen, 1, true, 1);
    }
}

std::shared_ptr<F2AlertsInformationViewController> F2AlertsInformationViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2AlertsInformationViewController>(userContext);
}

F2AlertsInformationViewController::F2AlertsInformationViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {
    setTitle(F2ACUI::localized(kTitleKey));
    // A missing page leaves the content empty and the page blank.
    if (const auto path = platform::Bundle::main().pathForResource("AlertsInformation", "html")) {
        // Binary mode keeps the bytes as they are, with no line-end translation.
        std::ifstream file(*path, std::ios::binary);
        if (file) {
            std::ostringstream text;
            text << file.rdbuf();
            m_content = text.str();
        }
    }
}

void F2AlertsInformationViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto bounds = view()->bounds();
    // Leaves a margin of 6 on each side, hence 12 off each dimension: a view 320 wide gets a web
    // view 308 wide. The flexible mask below keeps the margin when the view is resized.
    m_webView = WebView::create({6, 6, bounds.size.width - 12, bounds.size.height - 12});
    m_webView->setBackgroundColor(F2ACUI::alertBackgroundColor());
    m_webView->setOpaque(false);
    m_webView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    if (auto scroll = m_webView->scrollView()) {
        scroll->setBackgroundColor(F2ACUI::alertBackgroundColor());
        scroll->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    }
    const auto base = platform::Bundle::main().path();
    // The bundle folder serves as base address, so relative references in the page, such as images
    // or styles, resolve to bundled files.
    m_webView->loadHTMLString(m_content.value_or(""), platform::Url::fileUrl(base));
    view()->addSubview(m_webView);
}
