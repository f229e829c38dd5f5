/*
 * Moves the row's text by adding its level's step to the frame left by the base layout, which
 * therefore has to run first; level 3 adds 30 points.
 */
#include "src/news/ui/HeadlineList/Views/F2NewsNodeCell.h"

#include "platform/ui/Label.h"

std::shared_ptr<F2NewsNodeCell> F2NewsNodeCell::create(const std::string& reuseIdentifier) {
    return make<F2NewsNodeCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier);
}

void F2NewsNodeCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    m_indentationLevel = 0;
}

void F2NewsNodeCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    auto label = textLabel();
    auto frame = label->frame();
    frame.origin.x += m_indentationLevel * kIndentationStep;
    label->setFrame(frame);
}
