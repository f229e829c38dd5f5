#pragma once

#include <memory>
#include <string>

#include "platform/ui/CollectionReusableView.h"

namespace platform::ui {
class Label;
}

// A grid section's plain header: its title in upper case on the theme's grey.
class F2CollectionViewSectionHeader : public platform::ui::CollectionReusableView {
public:
    explicit F2CollectionViewSectionHeader(const platform::ui::Rect& frame = {});
    template <class Header>
    static std::shared_ptr<Header> make(const platform::ui::Rect& frame = {}) {
        auto header = std::make_shared<Header>(frame);
        header->build();
        return header;
    }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
    void prepareForReuse() override;
    void layoutSubviews() override;

    // Builds the subviews; `make` runs it once.
    virtual void build();


private:
    std::string title_;
    std::shared_ptr<platform::ui::Label> label_;
};
