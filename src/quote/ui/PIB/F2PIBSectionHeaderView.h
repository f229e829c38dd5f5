#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// The header of the topic list: a title and how many topics are chosen.
class F2PIBSectionHeaderView : public platform::ui::View {
public:
    static std::shared_ptr<F2PIBSectionHeaderView> create(const platform::ui::Rect& frame = {0, 0, 320, 30});
    explicit F2PIBSectionHeaderView(const platform::ui::Rect& frame);

    const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
    const std::shared_ptr<platform::ui::Label>& detailTextLabel() const { return detailTextLabel_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::Label> textLabel_;
    std::shared_ptr<platform::ui::Label> detailTextLabel_;
};
