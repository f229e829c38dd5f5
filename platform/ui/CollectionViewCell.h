#pragma once

#include <memory>

#include "platform/ui/CollectionReusableView.h"

namespace platform::ui {

// A cell of a collection view: content goes into `contentView`, over the background view and,
// while selected or highlighted, the selected background view. Highlight and selection
// highlight the content view's subviews that have a highlighted look.
class CollectionViewCell : public CollectionReusableView {
public:
    static std::shared_ptr<CollectionViewCell> create(const Rect& frame = {});
    explicit CollectionViewCell(const Rect& frame = {});
    ~CollectionViewCell() override;

    std::shared_ptr<View> contentView();
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    // Resets highlight and selection.
    void prepareForReuse() override;
    void layoutSubviews() override;
    void describeProperties(std::vector<std::string>& items) const override;

private:
    void updateLook();

    std::shared_ptr<View> contentView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace platform::ui
