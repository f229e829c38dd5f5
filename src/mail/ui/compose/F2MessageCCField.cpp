#include "src/mail/ui/compose/F2MessageCCField.h"

#include "platform/ui/Label.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

std::shared_ptr<F2MessageCCField> F2MessageCCField::initWithFrame(const ui::Rect& frame,
                                                                  std::shared_ptr<MSG::cContactHandler> contactHandler,
                                                                  bool defaultsToBCC,
                                                                  const std::shared_ptr<F2UserContext>& userContext) {
    auto line = std::make_shared<F2MessageCCField>(frame, defaultsToBCC);
    line->setUp(std::move(contactHandler), userContext);
    return line;
}

F2MessageCCField::F2MessageCCField(const ui::Rect& frame, bool defaultsToBCC) : ui::View(frame), m_defaultToBCC(defaultsToBCC) {}

void F2MessageCCField::setUp(std::shared_ptr<MSG::cContactHandler> contactHandler,
                             const std::shared_ptr<F2UserContext>& userContext) {
    const auto f = frame();
    setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_label = ui::Label::create(ui::Rect{7, 0, f.size.width, f.size.height});
    m_label->setBackgroundColor(std::nullopt);
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(15)) m_label->setFont(*font);
    m_label->setTextColor(UIColorF2Theme::F2amber());
    addSubview(m_label);
    const auto self = sharedAs<F2MessageCCField>();
    for (auto* field : {&m_ccInputField, &m_bccInputField}) {
        *field = F2MessageInputField::initWithFrame({0, 0, f.size.width, f.size.height}, contactHandler, userContext);
        (*field)->setDelegate(self);
        (*field)->setAlpha(0);
        addSubview(*field);
    }
    m_ccInputField->setLabel("Cc:");
    m_bccInputField->setLabel("Bcc:");
}

void F2MessageCCField::setLabel(const std::string& caption) { m_label->setText(caption); }

const std::vector<std::shared_ptr<F2MessagePresenceButton>>& F2MessageCCField::ccTokens() const {
    return m_ccInputField->tokens();
}
const std::vector<std::shared_ptr<F2MessagePresenceButton>>& F2MessageCCField::bccTokens() const {
    return m_bccInputField->tokens();
}
void F2MessageCCField::addCCRecipient(const std::shared_ptr<KXAMessagePerson>& person) { m_ccInputField->addRecipient(person); }
void F2MessageCCField::addBCCRecipient(const std::shared_ptr<KXAMessagePerson>& person) { m_bccInputField->addRecipient(person); }
bool F2MessageCCField::isDirty() const { return m_ccInputField->isDirty() || m_bccInputField->isDirty(); }
void F2MessageCCField::clearDirtyStatus() {
    m_ccInputField->clearDirtyStatus();
    m_bccInputField->clearDirtyStatus();
}
void F2MessageCCField::clearTransients() {
    m_ccInputField->clearTransients();
    m_bccInputField->clearTransients();
}
bool F2MessageCCField::resolveOutstandingTransients() {
    const bool cc = m_ccInputField->resolveOutstandingTransients();
    const bool bcc = m_bccInputField->resolveOutstandingTransients();
    return cc && bcc;
}

void F2MessageCCField::expand(bool animated, std::function<void(bool)> completion) {
    if (m_expanded) return;
    m_expanded = true;
    std::weak_ptr<F2MessageCCField> weak = sharedAs<F2MessageCCField>();
    auto change = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->m_label->setAlpha(0);
        auto bf = self->m_bccInputField->frame();
        bf.origin.y += F2MessageInputField::kMinimumHeight;
        self->m_bccInputField->setFrame(bf);
        auto f = self->frame();
        f.size.height *= 2;
        self->setFrame(f);
        self->m_ccInputField->setAlpha(1);
        self->m_bccInputField->setAlpha(1);
        if (const auto d = self->delegate()) d->viewDidChangeHeight(*self, f.size.height);
    };
    if (animated) {
        ui::View::animate(kAnimationSeconds, 0, {}, change, [completion](bool finished) {
            if (completion) completion(finished);
        });
    } else {
        change();
        if (completion) completion(true);
    }
}

void F2MessageCCField::collapseIfEmpty(bool animated) {
    if (!m_expanded || !ccTokens().empty() || !bccTokens().empty()) return;
    std::weak_ptr<F2MessageCCField> weak = sharedAs<F2MessageCCField>();
    auto change = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->m_label->setAlpha(1);
        auto bf = self->m_bccInputField->frame();
        bf.origin.y -= F2MessageInputField::kMinimumHeight;
        self->m_bccInputField->setFrame(bf);
        auto f = self->frame();
        f.size.height /= 2;
        self->setFrame(f);
        self->m_ccInputField->setAlpha(0);
        self->m_bccInputField->setAlpha(0);
        if (const auto d = self->delegate()) d->viewDidChangeHeight(*self, f.size.height);
    };
    if (animated) ui::View::animate(kAnimationSeconds, change);
    else change();
    m_expanded = false;
}

void F2MessageCCField::expandIfNonEmpty() {
    if (!ccTokens().empty() || !bccTokens().empty()) expand(false, {});
}

bool F2MessageCCField::becomeFirstResponder() {
    if (const auto d = delegate()) d->viewBecameFirstResponder(*this);
    const auto target = m_defaultToBCC ? m_bccInputField : m_ccInputField;
    if (m_expanded) {
        target->becomeFirstResponder();
    } else {
        std::weak_ptr<F2MessageInputField> weakTarget = target;
        expand(false, [weakTarget](bool) {
            if (auto t = weakTarget.lock()) t->becomeFirstResponder();
        });
    }
    return true;
}

void F2MessageCCField::touchesEnded(const ui::TouchSet&, const ui::Event*) {
    std::weak_ptr<F2MessageInputField> weakCc = m_ccInputField;
    expand(false, [weakCc](bool) {
        if (auto cc = weakCc.lock()) cc->becomeFirstResponder();
    });
}

void F2MessageCCField::viewDidChangeHeight(ui::View&, double) { setNeedsLayout(); }

void F2MessageCCField::viewBecameFirstResponder(ui::View& view) {
    m_firstResponder = view.sharedAs<ui::View>();
    if (const auto d = delegate()) d->viewBecameFirstResponder(*this);
}

bool F2MessageCCField::moveToNextInputField() {
    const auto current = m_firstResponder.lock();
    if (!current) {
        m_ccInputField->becomeFirstResponder();
    } else if (current == m_ccInputField) {
        m_bccInputField->becomeFirstResponder();
    } else if (const auto d = delegate()) {
        d->moveToNextInputField();
    }
    return true;
}

void F2MessageCCField::layoutSubviews() {
    auto cc = m_ccInputField->frame();
    auto bcc = m_bccInputField->frame();
    bcc.origin.y = cc.origin.y + cc.size.height;
    m_bccInputField->setFrame(bcc);
    auto f = frame();
    f.size.height = m_expanded ? cc.size.height + bcc.size.height : cc.size.height;
    setFrame(f);
    if (const auto d = delegate()) d->viewDidChangeHeight(*this, f.size.height);
}
