/*
 * Shows version information in one of two modes that share a web view for the release notes.
 * viewDidLoad builds the controls and starts the load, viewWillAppear does the first layout, and
 * viewDidLayoutSubviews repeats it when the size has changed. Links in the notes come back through
 * shouldStartLoad, which hands them to the application, runs them as commands or lets the web view
 * load them. Whether the page may dismiss itself is decided once, in viewDidLoad, and steers the
 * bar button and the ways of closing.
 */
#include "src/settings/screens/Version/F2NewVersionViewController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/app/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Url.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "src/foundation/URLHandling/F2URLConstants.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/settings/Version/KXAVersionManager.h"
#include "src/settings/ui/Authentication/UI/F2LoginControls.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// The search resumes after the inserted text, so a replacement that itself contains the searched
// text is not replaced again and the loop ends. The searched text must not be empty.
void replaceInNotes(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

// The script library of the framework bundle, when it ships one.
std::optional<std::string> frameworkScriptLibrary() {
    // Either a missing bundle or a missing script file ends in no value, and preparedHtml then
    // just removes the placeholder.
    const auto framework = platform::Bundle::main().bundleNamed("R2Ezo.bundle");
    const auto path = framework ? framework->pathForResource("jquery", "js") : std::nullopt;
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::shared_ptr<F2NewVersionViewController> F2NewVersionViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                            const platform::Value& info) {
    return std::make_shared<F2NewVersionViewController>(userContext, UpdateMode, info);
}

std::shared_ptr<F2NewVersionViewController> F2NewVersionViewController::initWithWhatsNewInfo(const std::shared_ptr<F2UserContext>& userContext,
                                                                                             const platform::Value& info) {
    return std::make_shared<F2NewVersionViewController>(userContext, WhatsNewMode, info);
}

F2NewVersionViewController::F2NewVersionViewController(const std::shared_ptr<F2UserContext>& userContext, unsigned mode, platform::Value info)
    : F2ViewController(userContext), mMode(mode), mInfo(std::move(info)) {
    setTitle(mode == UpdateMode ? "Update Available" : "What's New");
}

F2NewVersionViewController::~F2NewVersionViewController() {
    // The web view may be held by others for longer than this page, so it is detached here. It is
    // null when the view was never loaded.
    if (mWhatsNew) mWhatsNew->setDelegate({});
}

std::string F2NewVersionViewController::preparedHtml(const std::string& html, const std::optional<std::string>& script) {
    std::string prepared = html;
    std::string block;
    if (script) block = "<script>\n" + *script + "\n</script>\n";
    replaceInNotes(prepared, "<clientscript/>", block);
    // The two font names differ in case and the match is exact, so each needs its own replacement.
    // The new paths are relative and resolve against the base URL given to the web view in
    // viewDidLoad.
    replaceInNotes(prepared, "url(kestrolan-propu_i.ttf)", "url('font/kestrolan-propu_i.ttf')");
    replaceInNotes(prepared, "url(Kestrolan-PropU_B-Bold.ttf)", "url('font/Kestrolan-PropU_B-Bold.ttf')");
    return prepared;
}

void F2NewVersionViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController());
    // True only when this page is the first one of its navigation controller. A page pushed on top
    // of others gets no Done or Cancel button, and dismiss() does nothing for it.
    mCanDismiss = navigation && !navigation->viewControllers().empty() && navigation->viewControllers().front().get() == this;
    // The page owns the controls and they own their callbacks, so a strong capture would form a
    // cycle and the page would never be freed.
    std::weak_ptr<F2NewVersionViewController> weak = sharedAs<F2NewVersionViewController>();

    mIntroduction = Label::create();
    mIntroduction->setBackgroundColor(Color::clear());
    mIntroduction->setTextAlignment(TextAlignment::Left);
    mIntroduction->setTextColor(UIColorF2Theme::F2white());
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) mIntroduction->setFont(*font);
    mIntroduction->setNumberOfLines(0);
    if (mMode == UpdateMode) mIntroduction->setText(mInfo["Message"].stringValue());
    else mIntroduction->setHidden(true);
    view()->addSubview(mIntroduction);

    // In "What's New" mode mUpgrade stays null, so code that uses the button has to check the mode
    // first, as layOutPage does by returning early.
    if (mMode == UpdateMode) {
        mUpgrade = F2LoginControls::createOKButtonWithTarget([weak] {
            if (auto self = weak.lock()) self->onUpgrade();
        });
        mUpgrade->setTitle("Update");
        view()->addSubview(mUpgrade);
    }

    mWhatsNew = WebView::create();
    // Set before the HTML is loaded, so that the delegate is in place when the load starts.
    mWhatsNew->setDelegate(weak);

    if (mCanDismiss) {
        auto cancel = [weak](BarButtonItem&) {
            if (auto self = weak.lock()) self->onCancel();
        };
        if (mMode == WhatsNewMode) navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Done", cancel));
        else navigationItem()->setRightBarButtonItem(BarButtonItem::createWithSystemItem(BarButtonSystemItem::Cancel, cancel));
    }

    // The page keeps its margins when the view is sized after it appeared (a pad's form sheet).
    mWhatsNew->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    mWhatsNew->setHidden(false);
    mWhatsNew->setOpaque(false);
    mWhatsNew->setBackgroundColor(Color::clear());
    view()->addSubview(mWhatsNew);
    mWhatsNew->loadHTMLString(preparedHtml(mInfo["MessageHtml"].stringValue(), frameworkScriptLibrary()),
                              platform::Url::fileUrl(platform::Bundle::main().path()));
    // No scroll shadows.
    if (!mWhatsNew->subviews().empty()) {
        // Only direct image children of the web view's first subview are hidden; images inside the
        // notes are page content and not affected.
        for (const auto& child : mWhatsNew->subviews().front()->subviews())
            if (std::dynamic_pointer_cast<ImageView>(child)) child->setHidden(true);
    }
    view()->setBackgroundColor(UIColorF2Theme::F2gray1());
}

void F2NewVersionViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    layOutPage();
}

void F2NewVersionViewController::viewDidLayoutSubviews() {
    F2ViewController::viewDidLayoutSubviews();
    // A pad's form sheet is given its size after the page appeared: the message and the button are
    // laid out again for it.
    if (mLaidOutSize && view()->bounds().size != *mLaidOutSize) layOutPage();
}

void F2NewVersionViewController::layOutPage() {
    const Rect bounds = view()->bounds();
    // Remembered for viewDidLayoutSubviews, which lays out again only if the size differs. Until
    // the first viewWillAppear there is no value, so earlier layout passes are ignored.
    mLaidOutSize = bounds.size;
    const double width = bounds.size.width;
    const double height = bounds.size.height;
    if (mMode == WhatsNewMode) {
        mWhatsNew->setFrame(bounds);
        return;
    }
    // The height of 200 is provisional: sizeToFit fits the label to its text. It may also narrow
    // the label, so the full width is put back before the button is measured from it.
    mIntroduction->setFrame(Rect{{20, 20}, {width - 40, 200}});
    mIntroduction->sizeToFit();
    Rect label = mIntroduction->frame();
    label.size.width = width - 40;
    mIntroduction->setFrame(label);
    // With a width of 320 the label is 280 wide, half of the remaining 260 is 130, and the cap
    // gives 128, so the button starts at x 96. With a width of 300 the result is 120, starting at
    // x 90.
    const double buttonWidth = std::min(128.0, std::floor((label.size.width - 20) / 2));
    const Rect button{{width / 2 - buttonWidth / 2, label.origin.y + label.size.height + 20}, {buttonWidth, 40}};
    mUpgrade->setFrame(button);
    const double buttonBottom = button.origin.y + button.size.height;
    // Leaves 20 points above and below the notes. For a label 60 high the button spans 100 to 140;
    // in a view 480 high the notes start at 160, are 300 high and end at 460.
    mWhatsNew->setFrame(Rect{{20, buttonBottom + 20}, {width - 40, height - (buttonBottom + 40)}});
}

void F2NewVersionViewController::onUpgrade() {
    dismiss();
    KXAVersionManager::instance()->launchUpdate();
}

void F2NewVersionViewController::onCancel() { dismiss(); }

void F2NewVersionViewController::dismiss() {
    if (mCanDismiss) dismissViewController(true);
}

// Unlike dismiss(), this also works for a pushed page: it then dismisses the whole navigation
// controller, so the pages below go with it.
void F2NewVersionViewController::close() {
    if (mCanDismiss) {
        dismiss();
    } else if (auto navigation = navigationController()) {
        navigation->dismissViewController(true);
    }
}

void F2NewVersionViewController::holdHintsWithoutDismissAll() {
    auto context = userContext();
    if (context && context->hooks().holdHintsWithoutDismissAll) context->hooks().holdHintsWithoutDismissAll(*context);
}

// Returning true lets the web view load the address; false leaves the notes on screen, with the
// link either dealt with here or ignored.
bool F2NewVersionViewController::shouldStartLoad(WebView&, const platform::Url& url, WebViewNavigationType) {
    if (url.scheme() == F2URLConstants::urlScheme()) {
        // The application takes its own links; the page then stays as it is.
        if (!platform::Application::shared().handleOpenUrl(url)) return true;
        holdHintsWithoutDismissAll();
        return false;
    }
    if (url.scheme() != "kestrolan") return true;
    const std::string path = url.path();
    if (path.size() <= 1) return false;
    // The leading slash is dropped, so the path "/HELP" gives the command line "HELP". An empty
    // path or a lone "/" was ignored above.
    const std::string line = path.substr(1);
    auto context = userContext();
    auto commands = context ? context->commandSystem() : nullptr;
    auto command = commands ? commands->commandWithString(line) : nullptr;
    // Also covers a missing user context or command system, since either leaves the command null.
    // Below this line both are known to exist.
    if (!command) return false;
    auto segue = commands->segueForCommand(command);
    if (!segue) {
        F2AlertView::showTitle("Could not run the function", command->text(), "OK", {});
        return false;
    }
    segue->setRequiresDefaultApp(true);
    // The page is told to close and the hints are held before the segue runs, because the hold
    // concerns what the segue opens. A command without a segue has already returned, leaving the
    // page open behind the alert.
    close();
    holdHintsWithoutDismissAll();
    context->performSegue(segue, true);
    return false;
}
