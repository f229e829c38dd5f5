#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// A message laid over a widget's content: a nearly black, slightly see-through background and a
// centred text ("nothing to show", an error). Widget views add it hidden and show it when needed.
class F2WidgetModalTextView : public platform::ui::View {
public:
    static std::shared_ptr<F2WidgetModalTextView> create(const platform::ui::Rect& frame);
    explicit F2WidgetModalTextView(const platform::ui::Rect& frame);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }

private:
    void build();

    std::string text_;
    std::shared_ptr<platform::ui::View> backgroundView_;
    std::shared_ptr<platform::ui::Label> textLabel_;
};
