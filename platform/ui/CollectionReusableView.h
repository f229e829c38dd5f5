#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {

class CollectionViewLayoutAttributes;

// A view a collection view places by layout attributes and keeps for reuse by identifier:
// supplementary and decoration views, and the base of cells.
class CollectionReusableView : public View {
public:
    static std::shared_ptr<CollectionReusableView> create(const Rect& frame = {});
    explicit CollectionReusableView(const Rect& frame = {});
    ~CollectionReusableView() override;

    // Set by the collection view when it makes or dequeues the view.
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    // Called when the view is taken from the reuse pool.
    virtual void prepareForReuse() {}
    // Called after the collection view placed the view by `attributes` (frame, alpha...);
    // subclasses read their own attributes here.
    virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes);
    // The attributes applied last (null before the first).
    const std::shared_ptr<CollectionViewLayoutAttributes>& layoutAttributes() const { return layoutAttributes_; }

private:
    friend class CollectionView;

    std::string reuseIdentifier_;
    std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributes_;
};

}  // namespace platform::ui
