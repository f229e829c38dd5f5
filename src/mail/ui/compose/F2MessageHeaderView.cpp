/*
 * Lays out the top of the compose screen: recipient fields, subject and attach button on a rounded
 * panel, with attachment views stacked beneath it. The compose settings read in setUp decide
 * whether there are two recipient fields or a single one that stands for Bcc, and the token
 * getters and setRecipients follow that choice. Fields report focus and height changes back to
 * this view; a height change asks for layout, and layoutSubviews restacks everything and tells the
 * delegate when the total height differs. Edits to recipients and subject and removed attachments
 * are gathered by isDirty until clearDirtyStatus resets them.
 */
#include "src/mail/ui/compose/F2MessageHeaderView.h"

#include <algorithm>

#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/ui/compose/F2MessageCCField.h"
#include "src/mail/ui/compose/F2MessageComposeSettings.h"
#include "src/mail/ui/compose/F2MessageHeaderViewDelegate.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/mail/ui/compose/F2SubjectTextField.h"
#include "src/mail/ui/compose/UIViewFirstResponder.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

std::shared_ptr<F2MessageHeaderView> F2MessageHeaderView::initWithFrame(const ui::Rect& frame,
                                                                        const std::shared_ptr<KXAMessageManager>& manager,
                                                                        std::weak_ptr<F2MessageHeaderViewDelegate> delegate,
                                                                        const std::shared_ptr<F2UserContext>& userContext) {
    auto header = std::make_shared<F2MessageHeaderView>(frame);
    header->m_headerViewDelegate = delegate;
    // Kept out of the constructor because setUp calls sharedAs to make the header the delegate of
    // its fields, and that needs an object already owned by a shared_ptr.
    header->setUp(manager, userContext);
    return header;
}

F2MessageHeaderView::F2MessageHeaderView(const ui::Rect& frame) : ui::View(frame) {}

void F2MessageHeaderView::setUp(const std::shared_ptr<KXAMessageManager>& manager,
                                const std::shared_ptr<F2UserContext>& userContext) {
    const double w = frame().size.width;
    const double h = frame().size.height;
    setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    // The panel is inset 8 points at the left, right and top. Its height here is provisional,
    // since layoutSubviews recomputes it from the fields.
    m_backgroundView = ui::View::create({8, 8, w - 16, h - 8});
    m_backgroundView->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    m_backgroundView->layer()->setCornerRadius(5);
    m_backgroundView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    addSubview(m_backgroundView);

    const F2MessageComposeSettings settings(userContext);
    m_emailModeEnabled = settings.boolForKey(F2MessageComposeSettings::kEmailModeEnabled);
    m_defaultsToBCC = settings.boolForKey(F2MessageComposeSettings::kDefaultsToBcc);

    const auto self = sharedAs<F2MessageHeaderView>();
    const auto contacts = manager ? manager->contactHandler() : nullptr;
    m_toOrBccInputField = F2MessageInputField::initWithFrame({0, 0, w - 16, 44}, contacts, userContext);
    m_toOrBccInputField->setDelegate(self);
    m_toOrBccInputField->setLabel("To:");
    m_backgroundView->addSubview(m_toOrBccInputField);
    if (m_emailModeEnabled) {
        m_ccbccInputField = F2MessageCCField::initWithFrame({0, 0, w - 16, 44}, contacts, m_defaultsToBCC, userContext);
        m_ccbccInputField->setDelegate(self);
        m_ccbccInputField->setLabel("CC, Bcc:");
        m_backgroundView->addSubview(m_ccbccInputField);
    } else {
        // Without email mode the one field takes the Bcc role. m_ccbccInputField stays null, which
        // the other methods test before using it, and bccTokens reads this field instead.
        m_toOrBccInputField->setLabel("Bcc:");
    }
    const auto font = UIFontF2Theme::F2kestrolanUnicodeI(15);
    m_subjectLabel = ui::Label::create(ui::Rect{7, 0, w - 16, 20});
    m_subjectLabel->setBackgroundColor(std::nullopt);
    if (font) m_subjectLabel->setFont(*font);
    m_subjectLabel->setText("Subject:");
    m_subjectLabel->setTextColor(UIColorF2Theme::F2amber());
    m_backgroundView->addSubview(m_subjectLabel);

    m_subjectTextField = F2SubjectTextField::initWithFrame({70, 100, w - 117, 20}, self);
    m_subjectTextField->setBackgroundColor(std::nullopt);
    m_subjectTextField->setDelegate(self);
    if (font) m_subjectTextField->setFont(*font);
    m_subjectTextField->setTextColor(UIColorF2Theme::F2white());
    m_subjectTextField->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_subjectTextField->setText("");
    m_subjectTextField->setAccessibilityLabel("Subject");
    m_backgroundView->addSubview(m_subjectTextField);
    m_attachmentsAreDirty = false;
}

void F2MessageHeaderView::enableAttach() {
    // Makes repeated calls harmless: a second one would otherwise add another button on top of the
    // first.
    if (m_attachButton) return;
    m_attachButton = ui::Button::create(ui::ButtonType::Custom, {0, 0, 38, 38});
    if (const auto bundle = R2Ezo::bundle()) m_attachButton->setImage(bundle->imageNamed("msg_ic_attach_normal.png"));
    m_attachButton->setAccessibilityLabel("Attach");
    // The header owns the button and the button holds this action, so a strong pointer would keep
    // both alive for good.
    std::weak_ptr<F2MessageHeaderView> weak = sharedAs<F2MessageHeaderView>();
    m_attachButton->addAction(ui::ControlEvents::TouchUpInside, [weak](ui::Control& sender, const ui::Event*) {
        if (auto self = weak.lock(); self) {
            if (const auto d = self->delegate()) d->attachTapped(sender);
        }
    });
    m_backgroundView->addSubview(m_attachButton);
    // The button starts at the panel's top left corner; layoutSubviews moves it to the right edge
    // beside the subject.
    setNeedsLayout();
}

void F2MessageHeaderView::setRecipients(const std::vector<MSG::cPersonage>& recipients) {
    for (const auto& personage : recipients) {
        const auto person = KXAMessagePerson::initWithPersonage(personage);
        // With a single field the recipient's type is ignored and everyone lands in it, which
        // means everyone is sent back out through bccTokens.
        if (!m_ccbccInputField) {
            m_toOrBccInputField->addRecipient(person);
            continue;
        }
        switch (personage.type) {
            case MSG::cPersonage::TO: m_toOrBccInputField->addRecipient(person); break;
            case MSG::cPersonage::CC:
                // The Bcc default overrides the stored type for CC, but not for TO. With it on, a
                // TO, a CC and a BCC recipient end up in To, Bcc and Bcc; with it off, in To, CC
                // and Bcc.
                if (m_defaultsToBCC) m_ccbccInputField->addBCCRecipient(person);
                else m_ccbccInputField->addCCRecipient(person);
                break;
            case MSG::cPersonage::BCC: m_ccbccInputField->addBCCRecipient(person); break;
            default:
                if (m_defaultsToBCC) m_ccbccInputField->addBCCRecipient(person);
                else m_toOrBccInputField->addRecipient(person);
                break;
        }
    }
    // Done once after the loop, when the field already holds all its recipients and can tell
    // whether it is empty.
    if (m_ccbccInputField) m_ccbccInputField->expandIfNonEmpty();
}

F2MessageHeaderView::Tokens F2MessageHeaderView::toTokens() const {
    // Empty without email mode, because the same field then holds the Bcc recipients and they must
    // not show up as To.
    return m_emailModeEnabled ? m_toOrBccInputField->tokens() : Tokens{};
}

const F2MessageHeaderView::Tokens* F2MessageHeaderView::ccTokens() const {
    // Unlike the other two getters this returns a pointer, and callers have to expect null when
    // there is no CC field.
    return m_ccbccInputField ? &m_ccbccInputField->ccTokens() : nullptr;
}

F2MessageHeaderView::Tokens F2MessageHeaderView::bccTokens() const {
    if (m_emailModeEnabled) return m_ccbccInputField ? m_ccbccInputField->bccTokens() : Tokens{};
    return m_toOrBccInputField->tokens();
}

void F2MessageHeaderView::setSubject(const std::string& subject) {
    m_subjectTextField->setText(subject);
    // Remembered as the length that shouldChangeCharacters still accepts when the subject was set
    // longer than the usual maximum. Setting the subject this way does not raise m_subjectIsDirty.
    m_originalSetSubject = subject;
}

void F2MessageHeaderView::searchRecipientWithString(const std::string& text, std::function<void()> completion) {
    m_toOrBccInputField->searchWithString(text, std::move(completion));
}

bool F2MessageHeaderView::isDirty() const {
    // Has to cover the same sources that clearDirtyStatus resets; one added here but not there
    // would leave the header dirty for good.
    return m_subjectIsDirty || m_toOrBccInputField->isDirty() || (m_ccbccInputField && m_ccbccInputField->isDirty()) ||
           m_attachmentsAreDirty;
}

void F2MessageHeaderView::clearDirtyStatus() {
    m_subjectIsDirty = false;
    m_attachmentsAreDirty = false;
    m_toOrBccInputField->clearDirtyStatus();
    if (m_ccbccInputField) m_ccbccInputField->clearDirtyStatus();
}

void F2MessageHeaderView::clearTransients() {
    m_toOrBccInputField->clearTransients();
    if (m_ccbccInputField) m_ccbccInputField->clearTransients();
}

bool F2MessageHeaderView::resolveOutstandingTransients() {
    // Both results are fetched before they are combined: calling the second inside the && would
    // skip the CC field whenever the first failed, leaving its unfinished entries unresolved. A
    // missing CC field counts as resolved.
    const bool to = m_toOrBccInputField->resolveOutstandingTransients();
    const bool copies = !m_ccbccInputField || m_ccbccInputField->resolveOutstandingTransients();
    return to && copies;
}

void F2MessageHeaderView::considerExpandingCcBccField() {
    if (m_ccbccInputField) m_ccbccInputField->expandIfNonEmpty();
}

std::shared_ptr<F2MessageInputField> F2MessageHeaderView::inputFieldThatContainsFirstResponder() {
    const auto found = UIViewFirstResponder::findFirstResponder(sharedAs<ui::View>());
    if (!found) return nullptr;
    // Looks at the direct parent of the focused view, so the result is null when the subject has
    // the focus, as its parent is the plain panel.
    return std::dynamic_pointer_cast<F2MessageInputField>(found->superview());
}

bool F2MessageHeaderView::becomeFirstResponder() {
    // Starts typing where new recipients belong by default: in the CC and Bcc field if Bcc is
    // preferred, otherwise in the first field.
    if (m_emailModeEnabled && m_defaultsToBCC && m_ccbccInputField) return m_ccbccInputField->becomeFirstResponder();
    return m_toOrBccInputField->becomeFirstResponder();
}

// --- Attachments -----------------------------------------------------------------------------

void F2MessageHeaderView::placeNewAttachmentView(ui::View& view) const {
    const auto panel = m_backgroundView->frame();
    auto f = view.frame();
    // A starting place just below the panel. layoutSubviews later sets top and width but never the
    // left edge, so the x given here is the one that stays.
    f.origin = {panel.origin.x, panel.origin.y + panel.size.height + 5};
    f.size.width = panel.size.width;
    view.setFrame(f);
}

void F2MessageHeaderView::addAttachment(const std::shared_ptr<KXAMessageAttachment>& attachment, bool isInteractive,
                                        bool showSize) {
    if (!attachment) return;
    auto view = F2MessageDisplayAttachmentView::attachmentView();
    placeNewAttachmentView(*view);
    view->setAttachment(attachment);
    view->setIsInteractive(isInteractive);
    view->setIsRemovable(true);
    view->setShowSize(showSize);
    view->setDelegate(sharedAs<F2MessageHeaderView>());
    addAttachmentView(view);
}

void F2MessageHeaderView::attachmentViewDidTapAttachment(F2MessageDisplayAttachmentView&,
                                                         const std::shared_ptr<KXAMessageAttachment>&) {}

void F2MessageHeaderView::attachmentViewDidTapRemoveAttachment(F2MessageDisplayAttachmentView& view,
                                                               const std::shared_ptr<KXAMessageAttachment>& attachment) {
    if (attachment) confirmRemoveOriginalAttachment(view.sharedAs<ui::View>(), attachment);
}

void F2MessageHeaderView::addAttachmentView(const std::shared_ptr<ui::View>& view) {
    placeNewAttachmentView(*view);
    // The order in this list is the order on screen, from top to bottom.
    m_attachmentViews.push_back(view);
    addSubview(view);
    setNeedsLayout();
}

void F2MessageHeaderView::removeAttachmentView(const std::shared_ptr<ui::View>& view) {
    const auto it = std::find(m_attachmentViews.begin(), m_attachmentViews.end(), view);
    // A view that is not in the list is left alone. Unlike the confirmed removal below, this path
    // neither asks, nor marks the header dirty, nor informs the delegate.
    if (it == m_attachmentViews.end()) return;
    view->removeFromSuperview();
    m_attachmentViews.erase(it);
    setNeedsLayout();
}

void F2MessageHeaderView::confirmRemoveOriginalAttachment(const std::shared_ptr<ui::View>& view,
                                                          const std::shared_ptr<KXAMessageAttachment>& attachment) {
    auto alert = F2AlertView::create("Remove \"" + attachment->displayableName() + "\"?", "");
    alert->addButtonWithTitle("Cancel", {});
    // The alert can outlast the compose screen, so the header and the tapped view are held weakly
    // and checked again when "Remove" is pressed. The attachment is held strongly, since the
    // delegate needs it at the end.
    std::weak_ptr<F2MessageHeaderView> weak = sharedAs<F2MessageHeaderView>();
    std::weak_ptr<ui::View> weakView = view;
    alert->addButtonWithTitle("Remove", [weak, weakView, attachment] {
        auto self = weak.lock();
        auto shown = weakView.lock();
        if (!self || !shown) return;
        const auto delegate = self->m_headerViewDelegate.lock();
        // Checked before anything is changed: without a delegate to drop the attachment from the
        // message, its view stays too.
        if (!delegate) return;
        // The view the person tapped, not the last one showing the same attachment: one
        // attachment shown twice must not lose the other view.
        const auto it = std::find(self->m_attachmentViews.rbegin(), self->m_attachmentViews.rend(), shown);
        if (it == self->m_attachmentViews.rend()) return;
        shown->removeFromSuperview();
        // Turns the reverse iterator into a forward one for the same element, since base() points
        // one place further on. With views A, B, C and B tapped, it.base() is C and
        // std::next(it).base() is B.
        self->m_attachmentViews.erase(std::next(it).base());
        self->m_attachmentsAreDirty = true;
        self->setNeedsLayout();
        delegate->didTapRemoveOriginalAttachment(attachment);
    });
    alert->show();
}

// --- Focus -----------------------------------------------------------------------------------

void F2MessageHeaderView::viewDidChangeHeight(ui::View&, double) { setNeedsLayout(); }

void F2MessageHeaderView::viewBecameFirstResponder(ui::View& view) {
    // Held weakly, and read by moveToNextInputField to know where the focus is. Moving to the
    // first field or the subject also folds away a CC and Bcc field that was left empty.
    m_firstResponder = view.sharedAs<ui::View>();
    if ((&view == m_subjectTextField.get() || &view == m_toOrBccInputField.get()) && m_ccbccInputField)
        m_ccbccInputField->collapseIfEmpty(false);
}

bool F2MessageHeaderView::moveToNextInputField() {
    const auto current = m_firstResponder.lock();
    if (current == m_toOrBccInputField) {
        if (m_ccbccInputField) m_ccbccInputField->becomeFirstResponder();
    } else if (m_ccbccInputField && current == m_ccbccInputField) {
        m_subjectTextField->becomeFirstResponder();
        // Recorded here directly, so the next call finds the subject as current and hands over to
        // the delegate, which continues beyond the header.
        m_firstResponder = m_subjectTextField;
    } else if (current == m_subjectTextField) {
        if (const auto d = delegate()) d->moveToNextInputField();
    }
    return true;
}

bool F2MessageHeaderView::shouldChangeCharacters(ui::TextField& textField, platform::text::Range range,
                                                 const std::string& replacement) {
    if (&textField != m_subjectTextField.get()) return true;
    m_subjectIsDirty = true;
    const auto current = platform::text::utf16Length(textField.text());
    // Start and removed length are clamped to the text, because the subtraction is unsigned and
    // would wrap around. With 10 units of text, a range at 8 of length 5 removes 2, and a
    // replacement of 3 gives 10 - 2 + 3 = 11.
    const auto start = std::min<std::size_t>(range.location, current);
    const auto removed = std::min<std::size_t>(range.length, current - start);
    const auto length = current - removed + platform::text::utf16Length(replacement);
    // Lengths are in UTF-16 units, so an emoji outside the basic plane counts as two. The second
    // test keeps a subject that was set beyond the maximum editable, as long as it does not grow
    // past its original length.
    return length <= kMaximumSubjectLength || length <= platform::text::utf16Length(m_originalSetSubject);
}

bool F2MessageHeaderView::shouldReturn(ui::TextField& textField) {
    if (&textField == m_subjectTextField.get()) {
        // Return in the subject leaves the header at once, whatever m_firstResponder says. The
        // false result applies to other text fields as well.
        if (const auto d = delegate()) d->moveToNextInputField();
    }
    return false;
}

// --- Layout ----------------------------------------------------------------------------------

void F2MessageHeaderView::layoutSubviews() {
    // Works from top to bottom, each part placed by the height of the one above. With two fields
    // of 44 and the first at 0, the second starts at 44 and the caption at 44 + 44 + 10 = 98; with
    // one field the caption starts at 54.
    const auto to = m_toOrBccInputField->frame();
    double captionTop = to.origin.y + to.size.height + 10;
    if (m_ccbccInputField) {
        auto cc = m_ccbccInputField->frame();
        cc.origin.y = to.origin.y + to.size.height;
        m_ccbccInputField->setFrame(cc);
        captionTop = cc.origin.y + cc.size.height + 10;
    }
    auto caption = m_subjectLabel->frame();
    caption.origin.y = captionTop;
    m_subjectLabel->setFrame(caption);
    auto subject = m_subjectTextField->frame();
    subject.origin.y = captionTop + 1;
    m_subjectTextField->setFrame(subject);
    auto panel = m_backgroundView->frame();
    if (m_attachButton)
        m_attachButton->setFrame({panel.size.width - 38, captionTop + caption.size.height / 2 - 19, 38, 38});
    // Continuing that example, the panel becomes 98 + 20 + 18 = 136 high and, starting at 8, ends
    // at 144. The first attachment then begins at 150, and one 50 high moves y on to 200.
    panel.size.height = captionTop + caption.size.height + 8 + 10;
    m_backgroundView->setFrame(panel);
    double y = panel.origin.y + panel.size.height;
    for (const auto& view : m_attachmentViews) {
        auto f = view->frame();
        f.origin.y = y + 6;
        f.size.width = panel.size.width;
        view->setFrame(f);
        y = f.origin.y + f.size.height;
    }
    auto f = frame();
    // Changing the frame can bring on another layout pass, and this comparison ends the chain once
    // the height has settled. The frame is set before the delegate is told, so the delegate can
    // already read the new height from the view.
    if (f.size.height != y) {
        f.size.height = y;
        setFrame(f);
        if (const auto d = delegate()) d->viewDidChangeHeight(*this, y);
    }
}
