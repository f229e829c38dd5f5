#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// The header of a list filtered by a person or a subject: amber lines on the header colour, with
// strips above and below that cover the table's separators next to it. Main thread.
class F2MessageHeaderListSectionHeaderView : public platform::ui::View {
public:
    static std::shared_ptr<F2MessageHeaderListSectionHeaderView> create(const platform::ui::Rect& frame);
    explicit F2MessageHeaderListSectionHeaderView(const platform::ui::Rect& frame);

    std::string text() const;
    void setText(const std::string& text);
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }

private:
    void build();
    std::shared_ptr<platform::ui::Label> titleLabel_;
};
