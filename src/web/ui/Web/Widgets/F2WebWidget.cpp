/*
 * Shows one page of a web package as a home-screen widget and turns that page's identity into
 * stored widget data and back. widgetDataFromPackage() writes the properties, and the constructor
 * and isEqualToWidgetData() read them under the same names, so a renamed property must change in
 * all three. createWidgetView() builds the page's screen from the fields the constructor filled
 * and makes the widget its delegate, which is how title changes come back as the subtitle. The
 * migration parser enters the same path with data built from an old command.
 */
#include "src/web/ui/Web/Widgets/F2WebWidget.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/web/ui/TarvoWeb/TarvoWebView.h"
#include "src/web/ui/Web/F2WebApp.h"
#include "src/web/ui/Web/F2WebSegue.h"

namespace ui = platform::ui;

namespace {

// A value that is not a string reads as absent, as do missing properties. An empty string is still
// a value, so "" and nullopt stay distinct for the callers that test for presence.
std::optional<std::string> widgetText(const std::optional<platform::Value>& properties, const char* key) {
    if (!properties || !properties->isDictionary()) return std::nullopt;
    const platform::Value& value = (*properties)[key];
    if (!value.isString()) return std::nullopt;
    return value.stringValue();
}

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char above 127 can be.
std::string widgetUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

std::shared_ptr<F2WidgetData> F2WebWidget::widgetDataFromPackage(const std::string& package, const std::optional<std::string>& fileName,
                                                                  const std::optional<std::string>& data,
                                                                  const std::optional<std::string>& linkedFrom) {
    // Absent arguments are left out rather than stored as empty text, so the constructor reads
    // them back as nullopt.
    auto properties = platform::Value::dictionary({{"package", package}});
    if (fileName) properties["fileName"] = platform::Value(*fileName);
    if (data) properties["data"] = platform::Value(*data);
    if (linkedFrom) properties["linkedFrom"] = platform::Value(*linkedFrom);
    return F2WidgetData::dataWithApp(package, std::string(kWidgetKey), kVersion, std::move(properties));
}

bool F2WebWidget::isWebWidgetData(const std::shared_ptr<F2WidgetData>& data, const F2WebApp& webApp) {
    return data && data->app() == webApp.name() && data->key() == std::string(kWidgetKey) && data->version() == kVersion;
}

std::shared_ptr<F2WebWidget> F2WebWidget::webWidgetWithData(const std::shared_ptr<F2WidgetData>& data,
                                                            const std::shared_ptr<F2UserContext>& userContext,
                                                            const std::shared_ptr<F2WebApp>& webApp) {
    return std::make_shared<F2WebWidget>(data, userContext, webApp);
}

F2WebWidget::F2WebWidget(const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext,
                         std::shared_ptr<F2WebApp> webApp)
    : F2WidgetController(data, userContext), webApp_(std::move(webApp)) {
    // Null data gives an empty package and no page file, data or linked-from text. Key and version
    // are not checked here; isWebWidgetData() does that.
    const auto& properties = data ? data->properties() : std::nullopt;
    package_ = widgetText(properties, "package").value_or("");
    fileName_ = widgetText(properties, "fileName");
    data_ = widgetText(properties, "data");
    linkedFrom_ = widgetText(properties, "linkedFrom");
    setTitle(widgetUpper(package_));
    setPreferredHeight(kPreferredHeight);
}

// Null when the widget's view is not an F2WebWidgetView or holds no screen, so callers must test
// the result.
std::shared_ptr<F2WebRootViewController> F2WebWidget::webRootViewController() const {
    const auto view = std::dynamic_pointer_cast<F2WebWidgetView>(widgetView());
    return view ? view->webViewController() : nullptr;
}

std::shared_ptr<F2WidgetView> F2WebWidget::createWidgetView() {
    auto view = std::make_shared<F2WebWidgetView>(reuseIdentifier());
    auto screen = F2WebRootViewController::create(userContext(), package_, fileName_, data_, F2WebLayoutWidget);
    view->setWebViewController(screen);
    screen->setDelegate(std::static_pointer_cast<F2WebRootViewControllerDelegate>(sharedAs<F2WebWidget>()));
    screen->setLinkedFrom(linkedFrom_);
    if (const auto colour = view->backgroundColor()) screen->setBackgroundColor(*colour);
    // The frame fits the view as it is now; the flexible mask lets the page follow later size
    // changes.
    screen->view()->setFrame(view->bounds());
    screen->view()->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    // The scroll settings apply only if the screen already has its web view at this point.
    if (const auto& web = screen->tarvoWebView(); web && web->webView()) {
        const auto scroll = web->webView()->scrollView();
        scroll->setShowsHorizontalScrollIndicator(false);
        scroll->setShowsVerticalScrollIndicator(false);
        scroll->setBounces(true);
        scroll->setBouncesZoom(false);
        scroll->setAlwaysBounceHorizontal(true);
        scroll->setAlwaysBounceVertical(false);
    }
    // Containment order matters: the child controller is added first, then its view, and only then
    // is the child told that the move is complete.
    addChildViewController(screen);
    view->addSubview(screen->view());
    screen->didMoveToParentViewController(sharedAs<ui::ViewController>());
    view->setClipsToBounds(true);
    return view;
}

// The linked-from text, app and version are not compared, so data differing only in "linkedFrom"
// still counts as equal. Testing fileName_ and data_ for presence keeps two absent values from
// matching.
bool F2WebWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    if (!data || data->key() != std::string(kWidgetKey)) return false;
    const auto& properties = data->properties();
    const auto package = widgetText(properties, "package");
    const auto file = widgetText(properties, "fileName");
    const auto text = widgetText(properties, "data");
    return package && *package == package_ && fileName_ && file == fileName_ && data_ && text == data_;
}

void F2WebWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    if (!webApp_) return;
    F2ViewControllerSegue::performSegue(sharedAs<ui::ViewController>(), F2WebSegue::segueWithWebApp(webApp_, fileName_, data_, linkedFrom_), true);
}

// Does nothing while there is no screen to refresh.
void F2WebWidget::refreshWidget(bool force) {
    if (const auto screen = webRootViewController()) screen->refresh(force);
}

void F2WebWidget::webRootViewControllerDidChangeTitle(F2WebRootViewController&, const std::string& title) { setSubtitle(title); }

std::shared_ptr<F2WidgetData> F2WebWidgetMigrationCommandParser::widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                                                      const std::shared_ptr<F2WidgetMigrationContext>& context) {
    // The mnemonic is compared without case, so "eco" and "ECO" both match. The resulting widget
    // has no page file or data, and isEqualToWidgetData() therefore returns false for it. Other
    // commands, and a null one, go to the base parser.
    if (command && widgetUpper(command->mnemonic()) == "ECO")
        return F2WebWidget::widgetDataFromPackage("eco", std::nullopt, std::nullopt, command->originalText());
    return F2WidgetMigrationCommandParser::widgetDataForCommand(command, context);
}
