/*
 * Stacks a text label over a background view and stretches both to the cell, with stored content
 * reaching the label only through update.
 */
#include "src/uihelpers/KXCustomTable/KXTextViewCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

using namespace platform::ui;

std::shared_ptr<KXTextViewCell> KXTextViewCell::create(const Rect& frame) { return std::make_shared<KXTextViewCell>(frame); }

KXTextViewCell::KXTextViewCell(const Rect& frame) : TableViewCell(TableViewCellStyle::Default) {
    setFrame(frame);
    m_background = View::create(Rect(0, 0, 10, 10));
    m_textView = Label::create(Rect(0, 0, 10, 10));
    m_textView->setFont(Font::systemFont(7.0));
    m_textView->setOpaque(true);
    // The background goes in first because a later subview lies on top.
    addSubview(m_background);
    addSubview(m_textView);
}

void KXTextViewCell::update() { m_textView->setText(m_content); }

void KXTextViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // During editing both views keep their last frames.
    if (isEditing()) return;
    m_background->setFrame(bounds());
    m_textView->setFrame(bounds());
}
