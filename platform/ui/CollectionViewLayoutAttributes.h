#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {

enum class CollectionElementCategory { Cell = 0, SupplementaryView = 1, DecorationView = 2 };

// Where a layout puts one element of a collection view (a cell, a supplementary view such as a
// section header, or a decoration view) and how it looks: frame, transform, alpha, z index,
// hidden. Layouts make them and may subclass them; `copy` must then copy the subclass.
class CollectionViewLayoutAttributes {
public:
    static std::shared_ptr<CollectionViewLayoutAttributes> forCell(const IndexPath& indexPath);
    static std::shared_ptr<CollectionViewLayoutAttributes> forSupplementaryView(std::string kind, const IndexPath& indexPath);
    static std::shared_ptr<CollectionViewLayoutAttributes> forDecorationView(std::string kind, const IndexPath& indexPath);

    CollectionViewLayoutAttributes(CollectionElementCategory category, std::string kind, IndexPath indexPath);
    virtual ~CollectionViewLayoutAttributes();

    virtual std::shared_ptr<CollectionViewLayoutAttributes> copy() const;
    // Same element, frame, transform, alpha, z index and hidden flag.
    virtual bool isEqual(const CollectionViewLayoutAttributes& other) const;

    CollectionElementCategory representedElementCategory() const { return category_; }
    // The kind of a supplementary or decoration view (empty for cells).
    const std::string& representedElementKind() const { return kind_; }
    const IndexPath& indexPath() const { return indexPath_; }
    void setIndexPath(IndexPath indexPath) { indexPath_ = std::move(indexPath); }

    // The untransformed frame (center and size); the transform applies around the center.
    Rect frame() const { return {{center_.x - size_.width / 2, center_.y - size_.height / 2}, size_}; }
    void setFrame(const Rect& frame);
    Point center() const { return center_; }
    void setCenter(Point center) { center_ = center; }
    Size size() const { return size_; }
    void setSize(Size size) { size_ = size; }
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& t) { transform_ = t; }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha) { alpha_ = alpha; }
    int zIndex() const { return zIndex_; }
    void setZIndex(int z) { zIndex_ = z; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    // "<CollectionViewLayoutAttributes: index path: {length = 2, path = 0 - 1}; frame = (0 0; 50 50); zIndex = 1>"
    virtual std::string description() const;

protected:
    CollectionViewLayoutAttributes(const CollectionViewLayoutAttributes&) = default;
    CollectionViewLayoutAttributes& operator=(const CollectionViewLayoutAttributes&) = default;

private:
    CollectionElementCategory category_;
    std::string kind_;
    IndexPath indexPath_;
    Point center_;
    Size size_;
    AffineTransform transform_;
    double alpha_ = 1;
    int zIndex_ = 0;
    bool hidden_ = false;
};

}  // namespace platform::ui
