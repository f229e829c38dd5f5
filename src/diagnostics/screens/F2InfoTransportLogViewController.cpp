/*
 * Shows the transport's in-memory log as read-only text and rebuilds it whenever the log reports
 * new events. The factory registers the screen as an observer, so notices can come in before a
 * view exists. Each notice hops to the main queue, makes sure the view is loaded and calls reload,
 * which copies the events and writes them newest first. A missing transport or log simply gives an
 * empty text.
 */
#include "src/diagnostics/screens/F2InfoTransportLogViewController.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportLog.h"

using namespace platform::ui;

std::shared_ptr<F2InfoTransportLogViewController> F2InfoTransportLogViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2InfoTransportLogViewController>(userContext);
    // Registration waits until make_shared has returned, because no shared pointer to the screen
    // exists while its constructor runs. A screen built directly through the constructor is not
    // registered here.
    if (screen->transport_) {
        if (auto log = screen->transport_->log()) log->addObserver(screen);
    }
    return screen;
}

F2InfoTransportLogViewController::F2InfoTransportLogViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), transport_(userContext ? userContext->transport() : nullptr) {
    setTitle(kTitle);
}

F2InfoTransportLogViewController::~F2InfoTransportLogViewController() {
    // The log holds observers weakly; removing this one only tidies its list.
    if (transport_) {
        if (auto log = transport_->log()) log->removeObserver(nullptr);
    }
}

void F2InfoTransportLogViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        // The button's handler holds the screen weakly, since the screen's navigation item owns
        // the button and a strong capture would form a cycle.
        std::weak_ptr<F2InfoTransportLogViewController> weak = sharedAs<F2InfoTransportLogViewController>();
        navigationItem()->setRightBarButtonItem(BarButtonItem::create("Done", BarButtonItemStyle::Done, [weak](BarButtonItem&) {
            if (auto self = weak.lock()) self->onDone();
        }));
    }
    textView_ = F2ThemeTextView::create(view()->bounds());
    textView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    textView_->setBackgroundColor(Color::black());
    textView_->setTextColor(Color::whiteColor());
    textView_->setEditable(false);
    textView_->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    view()->addSubview(textView_);
    // Comes last because reload fills textView_. Events logged before the view loaded appear here.
    reload();
}

void F2InfoTransportLogViewController::viewDidUnload() {
    // From here until the view loads again, reload refreshes events_ but has no text to write.
    textView_.reset();
    F2ViewController::viewDidUnload();
}

void F2InfoTransportLogViewController::reload() {
    const auto log = transport_ ? transport_->log() : nullptr;
    events_ = log ? log->events() : std::vector<std::string>{};
    // Counts every call, including those that return just below for want of a text view.
    ++reloads_;
    if (!textView_) return;
    std::string text;
    // Events are stored oldest first, so walking backwards puts the newest on top: "a", "b"
    // becomes "b", a blank line, then "a".
    for (auto line = events_.rbegin(); line != events_.rend(); ++line) {
        if (!text.empty()) text += "\n\n";
        text += *line;
    }
    textView_->setText(text);
}

void F2InfoTransportLogViewController::transportLogDidReceiveEvents(TarvoTransportLog&, const std::string&, const std::string&) {
    std::weak_ptr<F2InfoTransportLogViewController> weak = sharedAs<F2InfoTransportLogViewController>();
    // The queued block keeps only a weak reference, so a screen released before the block runs is
    // skipped.
    platform::dispatch::Queue::main()->async([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->view();  // loads the view when it has none yet
        self->reload();
    });
}

void F2InfoTransportLogViewController::onDone() { dismissViewController(true); }
