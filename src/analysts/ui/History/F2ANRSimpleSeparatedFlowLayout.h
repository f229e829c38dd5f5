#pragma once

#include <memory>
#include <vector>

#include "platform/ui/CollectionViewFlowLayout.h"

// A flow layout with a one-point divider on the right edge of every cell that is not the last of
// its line.
class F2ANRSimpleSeparatedFlowLayout : public platform::ui::CollectionViewFlowLayout {
public:
    static std::shared_ptr<F2ANRSimpleSeparatedFlowLayout> create();

    void prepareLayout() override;
    std::vector<std::shared_ptr<platform::ui::CollectionViewLayoutAttributes>> layoutAttributesForElementsInRect(
        const platform::ui::Rect& rect) const override;
    std::shared_ptr<platform::ui::CollectionViewLayoutAttributes> layoutAttributesForDecorationView(
        const std::string& kind, const platform::ui::IndexPath& indexPath) const override;
    // The next item of the section starts another line (an item without attributes counts as top 0).
    bool isIndexPathLastInLine(const platform::ui::IndexPath& indexPath) const;
};
