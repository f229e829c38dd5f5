#pragma once

#include <memory>
#include <string>

#include "src/home/ui/Widgets/F2WidgetView.h"

namespace platform::ui {
class CollectionView;
}
class F2CollectionViewPagingGridLayout;
class F2WidgetModalTextView;

// The content view of the headline grid widgets: a horizontally scrolling collection view over
// the paging grid layout, filling the view, and a hidden message view over it.
class F2NewsHeadlineGridWidgetView : public F2WidgetView {
public:
    static std::shared_ptr<F2NewsHeadlineGridWidgetView> create(std::string reuseIdentifier);
    explicit F2NewsHeadlineGridWidgetView(std::string reuseIdentifier);

    const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<F2CollectionViewPagingGridLayout>& collectionViewGridLayout() const { return layout_; }
    const std::shared_ptr<F2WidgetModalTextView>& modalView() const { return modalView_; }
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<F2CollectionViewPagingGridLayout> layout_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
    std::shared_ptr<F2WidgetModalTextView> modalView_;
};
