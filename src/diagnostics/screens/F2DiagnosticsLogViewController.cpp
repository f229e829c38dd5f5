#include "src/diagnostics/screens/F2DiagnosticsLogViewController.h"

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/logs/FileLoggerFormatter.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"

using namespace platform::ui;

std::shared_ptr<F2DiagnosticsLogViewController> F2DiagnosticsLogViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string& logFilename, int category) {
    return std::make_shared<F2DiagnosticsLogViewController>(userContext, logFilename, category);
}

F2DiagnosticsLogViewController::F2DiagnosticsLogViewController(const std::shared_ptr<F2UserContext>& userContext, std::string logFilename,
                                                               int category)
    : F2ViewController(userContext),
      diagnosticsProvider_(userContext ? userContext->diagnosticsProvider() : nullptr),
      category_(category),
      filename_(std::move(logFilename)) {}

F2DiagnosticsLogViewController::~F2DiagnosticsLogViewController() { stopObserving(); }

void F2DiagnosticsLogViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        std::weak_ptr<F2DiagnosticsLogViewController> weak = sharedAs<F2DiagnosticsLogViewController>();
        auto done = BarButtonItem::create("Done", BarButtonItemStyle::Done, [weak](BarButtonItem&) {
            if (auto self = weak.lock()) self->onDone();
        });
        navigationItem()->setRightBarButtonItem(done);
    }
    textView_ = F2ThemeTextView::create(view()->bounds());
    textView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    textView_->setBackgroundColor(Color::black());
    textView_->setTextColor(Color::whiteColor());
    textView_->setEditable(false);
    textView_->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    view()->addSubview(textView_);
    setTitle(filename_);
    loadData();
}

void F2DiagnosticsLogViewController::viewDidUnload() {
    textView_.reset();
    F2ViewController::viewDidUnload();
}

void F2DiagnosticsLogViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (diagnosticsProvider_ && !observing_) {
        diagnosticsProvider_->addObserverForCategory(sharedAs<F2DiagnosticsLogViewController>(), category_);
        observing_ = true;
    }
    loadData();
}

void F2DiagnosticsLogViewController::viewWillDisappear(bool animated) {
    stopObserving();
    F2ViewController::viewWillDisappear(animated);
}

void F2DiagnosticsLogViewController::stopObserving() {
    if (diagnosticsProvider_ && observing_) diagnosticsProvider_->removeObserverForCategory(this, category_);
    observing_ = false;
}

void F2DiagnosticsLogViewController::categoryContentDidChange(const std::string& fileName) {
    if (fileName != filename_) return;
    std::weak_ptr<F2DiagnosticsLogViewController> weak = sharedAs<F2DiagnosticsLogViewController>();
    platform::dispatch::Queue::main()->async([weak] {
        if (auto self = weak.lock()) self->loadData();
    });
}

void F2DiagnosticsLogViewController::loadData() {
    if (!textView_) return;
    std::string content = diagnosticsProvider_ ? diagnosticsProvider_->logFileContent(category_, filename_) : std::string();
    if (content.empty()) {
        textView_->setText(kEmptyText);
    } else if (diagnosticsProvider_->isEncoded(category_)) {
        textView_->setText(FileLoggerFormatter::makeReadable(content));
    } else {
        textView_->setText(content);
    }
}

void F2DiagnosticsLogViewController::onDone() { dismissViewController(true); }
