/*
 * Builds a 160 by 32 point row of subviews once, then keeps it in step with one upload document. A
 * change notice from the document goes to a throttled task, the task calls updateViews, and that
 * refills name, size and progress and asks for a layout. The layout pass reads the document's
 * state and decides which subviews show and where they stand. Button taps are only passed on to
 * the weakly held delegate; nothing here retries or removes an upload.
 */
#include "src/mail/ui/reader/F2MessageUploadingAttachmentView.h"

#include "platform/dispatch/Queue.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/mail/reader/F2MessageAttachmentSizeFormatter.h"
#include "src/mail/ui/reader/F2MessageAttachmentViewLook.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/core/F2ThrottledTask/F2ThrottledTask.h"
#include "src/upload/F2FileUploadService.h"

using namespace platform::ui;

namespace {
constexpr double kWidth = 160;
constexpr double kHeight = 32;
constexpr double kButtonSide = 32;
constexpr double kStep = 40;  // a 32-point button or a 40-point label and the gap before the next
}  // namespace

std::shared_ptr<F2MessageUploadingAttachmentView> F2MessageUploadingAttachmentView::viewWithUploadingAttachment(
    std::shared_ptr<F2FileUploadDocument> attachment) {
    // setUp has to wait until a shared_ptr owns the view, because it calls shared_from_this, which
    // fails inside the constructor. The subviews exist only after setUp, and layoutSubviews relies
    // on them.
    auto made = std::make_shared<F2MessageUploadingAttachmentView>(std::move(attachment));
    made->setUp();
    return made;
}

F2MessageUploadingAttachmentView::F2MessageUploadingAttachmentView(std::shared_ptr<F2FileUploadDocument> attachment)
    : View(Rect{0, 0, kWidth, kHeight}), _attachment(std::move(attachment)) {}

F2MessageUploadingAttachmentView::~F2MessageUploadingAttachmentView() {
    // _observing, not the token, tells whether an observer was added: _observation starts at 0,
    // which need not mean "none".
    if (_observing && _attachment) _attachment->removePropertyObserver(_observation);
}

void F2MessageUploadingAttachmentView::setUp() {
    const auto background = UIColorF2Theme::F2tableViewCellBackgroundColor();
    const auto font = F2MessageAttachmentViewLook::font();
    _icon = F2MessageAttachmentViewLook::applyTo(*this);

    const double left = _icon->frame().maxX() + 5;
    // A starting width only; layoutSubviews later makes the name end where the size or status
    // label begins.
    _nameLabel = Label::create(Rect{left, 0, kWidth - left - 5, kHeight});
    _nameLabel->setFont(font);
    _nameLabel->setTextColor(UIColorF2Theme::F2gray2());
    _nameLabel->setBackgroundColor(background);
    _nameLabel->setLineBreakMode(LineBreakMode::TruncateMiddle);
    addSubview(_nameLabel);

    _sizeLabel = Label::create(Rect{0, 0, kStep, kHeight});
    _sizeLabel->setFont(font);
    _sizeLabel->setTextColor(UIColorF2Theme::F2gray2());
    _sizeLabel->setBackgroundColor(background);
    _sizeLabel->setTextAlignment(TextAlignment::Left);
    addSubview(_sizeLabel);

    _statusLabel = Label::create(Rect{0, 0, kStep, kHeight});
    _statusLabel->setFont(UIFontF2Theme::F2kestrolanUnicodeBBold(10).value_or(Font::boldSystemFont(10)));
    _statusLabel->setTextColor(Color::rgb(1, 0, 0));
    _statusLabel->setBackgroundColor(background);
    _statusLabel->setText("Failed");
    addSubview(_statusLabel);

    // The view owns its buttons and the buttons keep these actions, so a strong pointer captured
    // here would keep the view alive for good.
    std::weak_ptr<F2MessageUploadingAttachmentView> weak =
        std::static_pointer_cast<F2MessageUploadingAttachmentView>(shared_from_this());
    _retryButton = F2MessageAttachmentViewLook::button("msg_ic_attachment_retry_normal.png");
    _retryButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->didTapRetryMessageUploadingAttachmentView(*self);
    });
    addSubview(_retryButton);

    _removeButton = F2MessageAttachmentViewLook::button("msg_ic_attachment_remove_normal.png");
    _removeButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->didTapRemoveMessageUploadingAttachmentView(*self);
    });
    addSubview(_removeButton);

    _progressView = ProgressView::create(ProgressViewStyle::Bar);
    _progressView->setFrame({left, 24, kWidth - left - 5, 1});
    _progressView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin |
                                       AutoresizingMask::FlexibleBottomMargin);
    addSubview(_progressView);

    // The view owns the task as well, so the block holds the view weakly and does nothing once the
    // view is gone.
    _updateViewsTask = F2ThrottledTask::throttledTaskWithBlock(
        [weak] {
            if (auto self = weak.lock()) self->updateViews();
        },
        platform::dispatch::Queue::main(), kUpdateInterval);
    if (_attachment) {
        // The observer holds only the task: a notice from another thread never keeps the view
        // alive, so the view is always released on the main thread.
        std::weak_ptr<F2ThrottledTask> task = _updateViewsTask;
        // Which property changed does not matter: each notice asks for the same full refresh.
        _observation = _attachment->addPropertyObserver([task](F2FileUploadDocument::Property) {
            if (auto strong = task.lock()) strong->requestExecutionImmediately(false);
        });
        _observing = true;
    }
    // The first fill goes round the task and is not animated, so the texts are in place when the
    // factory returns the view.
    updateViewsAnimated(false);
}

void F2MessageUploadingAttachmentView::updateViewsAnimated(bool animated) {
    if (!_attachment) return;
    _nameLabel->setText(SafeDisplayText::sanitize(_attachment->displayableName()));
    const std::int64_t total = _attachment->totalSize();
    // A total of zero or less leaves the size text and the bar as they were and avoids a division
    // by zero. With 300 of 1200 bytes uploaded the bar stands at 0.25.
    if (total > 0) {
        _sizeLabel->setText(F2MessageAttachmentSizeFormatter::stringByFormattingSize(total));
        const float uploaded = static_cast<float>(_attachment->uploadedSize());
        _progressView->setProgress(uploaded / static_cast<float>(total), animated);
    }
    // A change of state shows only through layout, which picks the visible controls; without this
    // request a failed upload could keep its progress bar.
    setNeedsLayout();
}

void F2MessageUploadingAttachmentView::layoutSubviews() {
    View::layoutSubviews();
    // Controls are placed from the right edge inwards, each by the left edge of the one before. At
    // a width of 160 the remove button starts at 128; a failed upload then puts retry at 88 and
    // "Failed" at 48, while any other state puts the size at 88.
    const double w = bounds().size.width;
    const auto moveTo = [](View& view, double x) {
        auto f = view.frame();
        f.origin.x = x;
        view.setFrame(f);
    };
    _removeButton->setHidden(_hideRemoveButton);
    moveTo(*_removeButton, w - kButtonSide);
    // A hidden remove button still gets its place, so the other controls do not shift when it is
    // hidden.
    const double removeLeft = _removeButton->frame().origin.x;
    const int state = _attachment ? _attachment->state() : F2FileUploadDocument::NotStarted;
    double nameRight = 0;
    if (F2FileUploadDocument::isFailedState(state)) {
        _sizeLabel->setHidden(true);
        _progressView->setHidden(true);
        _retryButton->setHidden(false);
        moveTo(*_retryButton, removeLeft - kStep);
        _statusLabel->setHidden(false);
        moveTo(*_statusLabel, _retryButton->frame().origin.x - kStep);
        nameRight = _statusLabel->frame().origin.x;
    } else {
        _statusLabel->setHidden(true);
        _retryButton->setHidden(true);
        // Of the states that are not failures, only Succeeded hides the bar.
        _progressView->setHidden(state == F2FileUploadDocument::Succeeded);
        _sizeLabel->setHidden(false);
        moveTo(*_sizeLabel, removeLeft - kStep);
        nameRight = _sizeLabel->frame().origin.x;
    }
    // The name keeps the left edge given in setUp and takes the room up to the nearest control, so
    // it is narrower when the upload has failed.
    auto name = _nameLabel->frame();
    name.size.width = nameRight - name.origin.x;
    _nameLabel->setFrame(name);
}

std::string F2MessageUploadingAttachmentView::description() const {
    return View::description() + "[attachment:" + (_attachment ? _attachment->description() : std::string("(null)")) + "]";
}
