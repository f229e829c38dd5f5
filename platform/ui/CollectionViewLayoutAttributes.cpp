/*
 * Builds, copies, compares and prints the attributes that layouts hand to the collection view. The
 * three factories differ in the category they pass and in whether a kind is given. Position is
 * stored as center and size, so the frame is converted on the way in and recomputed on the way
 * out.
 */
#include "platform/ui/CollectionViewLayoutAttributes.h"

#include <cstdio>

namespace platform::ui {

namespace {

std::string layoutAttributesNumber(double v) {
    // Negative zero compares equal to 0, so this replaces it with plain zero; "%g" would otherwise
    // print "-0".
    if (v == 0) v = 0;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

}  // namespace

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayoutAttributes::forCell(const IndexPath& indexPath) {
    return std::make_shared<CollectionViewLayoutAttributes>(CollectionElementCategory::Cell, std::string(), indexPath);
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayoutAttributes::forSupplementaryView(std::string kind,
                                                                                                     const IndexPath& indexPath) {
    return std::make_shared<CollectionViewLayoutAttributes>(CollectionElementCategory::SupplementaryView, std::move(kind),
                                                            indexPath);
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayoutAttributes::forDecorationView(std::string kind,
                                                                                                  const IndexPath& indexPath) {
    return std::make_shared<CollectionViewLayoutAttributes>(CollectionElementCategory::DecorationView, std::move(kind),
                                                            indexPath);
}

CollectionViewLayoutAttributes::CollectionViewLayoutAttributes(CollectionElementCategory category, std::string kind,
                                                               IndexPath indexPath)
    : category_(category), kind_(std::move(kind)), indexPath_(std::move(indexPath)) {}

CollectionViewLayoutAttributes::~CollectionViewLayoutAttributes() = default;

// Uses new because make_shared cannot reach the protected copy constructor. The result has the
// base type, so a subclass that doesn't override this loses its own fields in the copy.
std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayoutAttributes::copy() const {
    return std::shared_ptr<CollectionViewLayoutAttributes>(new CollectionViewLayoutAttributes(*this));
}

// Doubles are compared exactly, so a tiny rounding difference makes two attributes unequal. Fields
// added by a subclass are not looked at unless it overrides this.
bool CollectionViewLayoutAttributes::isEqual(const CollectionViewLayoutAttributes& other) const {
    return category_ == other.category_ && kind_ == other.kind_ && indexPath_ == other.indexPath_ &&
           center_ == other.center_ && size_ == other.size_ && transform_ == other.transform_ && alpha_ == other.alpha_ &&
           zIndex_ == other.zIndex_ && hidden_ == other.hidden_;
}

// A frame at (10, 20) sized 50 by 30 is stored as center (35, 35); frame() subtracts half the size
// to get (10, 20) back. The transform is left alone.
void CollectionViewLayoutAttributes::setFrame(const Rect& frame) {
    size_ = frame.size;
    center_ = frame.center();
}

std::string CollectionViewLayoutAttributes::description() const {
    Rect f = frame();
    std::string out = "<CollectionViewLayoutAttributes: index path: " + indexPath_.description();
    if (!kind_.empty()) out += "; element kind: " + kind_;
    out += "; frame = (" + layoutAttributesNumber(f.x()) + " " + layoutAttributesNumber(f.y()) + "; " +
           layoutAttributesNumber(f.width()) + " " + layoutAttributesNumber(f.height()) + ")";
    // Values still at their defaults are left out to keep the text short.
    if (zIndex_ != 0) out += "; zIndex = " + std::to_string(zIndex_);
    if (alpha_ != 1) out += "; alpha = " + layoutAttributesNumber(alpha_);
    if (hidden_) out += "; hidden = YES";
    return out + ">";
}

}  // namespace platform::ui
