/*
 * Builds the attributes objects the grid layout works with, cells getting an empty kind and
 * supplementary views the caller's, and duplicates them on request.
 */
#include "src/tables/G2Grid/G2GridViewLayoutAttributes.h"

using platform::ui::CollectionElementCategory;

std::shared_ptr<G2GridViewLayoutAttributes> G2GridViewLayoutAttributes::forCell(const platform::ui::IndexPath& indexPath) {
    return std::make_shared<G2GridViewLayoutAttributes>(CollectionElementCategory::Cell, std::string(), indexPath);
}

std::shared_ptr<G2GridViewLayoutAttributes> G2GridViewLayoutAttributes::forSupplementaryView(
    std::string kind, const platform::ui::IndexPath& indexPath) {
    return std::make_shared<G2GridViewLayoutAttributes>(CollectionElementCategory::SupplementaryView, std::move(kind), indexPath);
}

std::shared_ptr<platform::ui::CollectionViewLayoutAttributes> G2GridViewLayoutAttributes::copy() const {
    // The result is typed as the base but built as the derived class, so `initialPosition_` is
    // copied along with it.
    return std::shared_ptr<G2GridViewLayoutAttributes>(new G2GridViewLayoutAttributes(*this));
}
