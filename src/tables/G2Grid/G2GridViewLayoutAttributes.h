#pragma once

#include <memory>

#include "platform/ui/CollectionViewLayoutAttributes.h"

// Layout attributes that remember the frame computed without pinning (`initialPosition`); the
// pinning steps start from it on every pass. Equality is the base class's.
class G2GridViewLayoutAttributes : public platform::ui::CollectionViewLayoutAttributes {
public:
    using CollectionViewLayoutAttributes::CollectionViewLayoutAttributes;

    static std::shared_ptr<G2GridViewLayoutAttributes> forCell(const platform::ui::IndexPath& indexPath);
    static std::shared_ptr<G2GridViewLayoutAttributes> forSupplementaryView(std::string kind,
                                                                            const platform::ui::IndexPath& indexPath);

    std::shared_ptr<platform::ui::CollectionViewLayoutAttributes> copy() const override;

    platform::ui::Rect initialPosition() const { return initialPosition_; }
    void setInitialPosition(const platform::ui::Rect& rect) { initialPosition_ = rect; }

private:
    platform::ui::Rect initialPosition_;
};
