#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Label;
}

// A table cell that shows one text filling the cell, over a plain background view.
class KXTextViewCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<KXTextViewCell> create(const platform::ui::Rect& frame);
    explicit KXTextViewCell(const platform::ui::Rect& frame);

    const std::string& content() const { return m_content; }
    void setContent(std::string content) { m_content = std::move(content); }
    // Puts `content` into the label.
    void update();
    const std::shared_ptr<platform::ui::View>& background() const { return m_background; }
    const std::shared_ptr<platform::ui::Label>& textView() const { return m_textView; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::View> m_background;
    std::shared_ptr<platform::ui::Label> m_textView;
    std::string m_content;
};
