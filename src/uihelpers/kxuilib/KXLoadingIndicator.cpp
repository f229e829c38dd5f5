#include "src/uihelpers/kxuilib/KXLoadingIndicator.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"

using namespace platform::ui;

std::shared_ptr<KXLoadingIndicator> KXLoadingIndicator::create(Size referenceSize) {
    auto indicator = std::make_shared<KXLoadingIndicator>(referenceSize);
    indicator->addSubview(indicator->m_activityView);
    indicator->addSubview(indicator->m_textLabel);
    indicator->setText(KXCustomLocalizedStringWithTable("Loading..."));
    indicator->setHidden(true);
    return indicator;
}

KXLoadingIndicator::KXLoadingIndicator(Size referenceSize) : View(Rect{}), m_referenceSize(referenceSize) {
    m_activityView = ActivityIndicatorView::create(ActivityIndicatorViewStyle::WhiteLarge);
    m_textLabel = Label::create();
    m_textLabel->setTextColor(Color::whiteColor());
    m_textLabel->setFont(Font::boldSystemFont(20));
    m_textLabel->setBackgroundColor(Color::clear());
}

KXLoadingIndicator::~KXLoadingIndicator() { platform::RunLoop::main().cancelPerforms(this); }

std::string KXLoadingIndicator::text() const { return m_textLabel->text(); }

void KXLoadingIndicator::setText(const std::string& text) {
    m_textLabel->setText(text);
    adjustPosition();
}

void KXLoadingIndicator::newReferenceSize(Size size) {
    if (size == m_referenceSize) return;
    m_referenceSize = size;
    adjustPosition();
}

void KXLoadingIndicator::adjustPosition() {
    const Size spinner = m_activityView->frame().size;
    const Size label = measureText(m_textLabel->text(), m_textLabel->font());
    const double w = spinner.width, h = spinner.height, tw = label.width, th = label.height;
    Rect spinnerFrame = m_activityView->frame();
    double width;
    if (tw > w) {
        spinnerFrame.origin.x = std::round((tw - w) / 2);
        m_textLabel->setFrame(Rect(0, h, tw, th));
        width = tw;
    } else {
        spinnerFrame.origin.x = 0;
        m_textLabel->setFrame(Rect(std::round((w - tw) / 2), h, tw, th));
        width = w;
    }
    m_activityView->setFrame(spinnerFrame);
    const double height = h + th;
    if (m_referenceSize.width != 0 && m_referenceSize.height != 0) {
        setFrame(Rect(std::round((m_referenceSize.width - width) / 2), std::round((m_referenceSize.height - height) / 2), width, height));
    } else {
        kxConsole_process_cpp(__FILE__, __LINE__, __func__, KXConsoleCategory::FRAMEWORK, LogLevelType::DEBUG, 1,
                              "KXLoadingIndicator::adjustPosition Reference size is set to [0, 0]");
        setFrame(Rect(0, 0, width, height));
    }
}

void KXLoadingIndicator::startAnimating() {
    setHidden(false);
    m_activityView->startAnimating();
}

void KXLoadingIndicator::setAnimating(bool animating) {
    if (animating) {
        if (startDelay_ <= 0) {
            startAnimating();
            return;
        }
        std::weak_ptr<KXLoadingIndicator> weakSelf = sharedAs<KXLoadingIndicator>();
        platform::RunLoop::main().performAfter(startDelay_, [weakSelf] {
            if (auto self = weakSelf.lock()) self->startAnimating();
        }, this);
        return;
    }
    platform::RunLoop::main().cancelPerforms(this);
    m_activityView->stopAnimating();
    if (m_activityView->hidesWhenStopped()) setHidden(true);
}

bool KXLoadingIndicator::animating() const { return m_activityView->isAnimating(); }
bool KXLoadingIndicator::hidesWhenStopped() const { return m_activityView->hidesWhenStopped(); }
void KXLoadingIndicator::setHidesWhenStopped(bool hides) { m_activityView->setHidesWhenStopped(hides); }
