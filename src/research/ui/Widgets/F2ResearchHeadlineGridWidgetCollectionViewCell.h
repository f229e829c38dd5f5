#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "src/news/ui/UI/F2CollectionViewCell.h"

class F2ResearchGridWidgetCellContentView;

// One report of a research grid: the content view over a 1-point separator, which is hidden under
// a column's bottom item and while the cell is touched; a best report is inset by a point. Reuse
// clears the flags and the date line.
class F2ResearchHeadlineGridWidgetCollectionViewCell : public F2CollectionViewCell {
public:
    static constexpr double kRowSeparatorHeight = 1;

    static std::shared_ptr<F2ResearchHeadlineGridWidgetCollectionViewCell> create(const platform::ui::Rect& frame);
    explicit F2ResearchHeadlineGridWidgetCollectionViewCell(const platform::ui::Rect& frame);

    static platform::ui::Size cellSize() { return {329, 50}; }
    static platform::ui::Color rowSeparatorColor();

    const std::shared_ptr<F2ResearchGridWidgetCellContentView>& researchContentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::View>& rowSeparator() const { return rowSeparator_; }

    void setTitle(std::string title);
    void setSource(const std::string& source);
    void setRating(const std::string& rating);
    void setDate(platform::Date date);
    void setRead(bool read);
    void setHasDocument(bool hasDocument);
    void setBest(bool best);
    void setLastBest(bool lastBest);
    void setFirstRow(bool firstRow) { firstRow_ = firstRow; }
    void setLastRow(bool lastRow);
    void setLastColumn(bool) {}
    void update();
    const std::string& title() const;
    const std::string& source() const;
    const std::string& rating() const;
    bool isBest() const { return best_; }
    bool isLastBest() const { return lastBest_; }
    bool isFirstRow() const { return firstRow_; }
    bool isLastRow() const { return lastRow_; }
    double contentWidth() const;
    double contentHeight() const;

    void setHighlighted(bool highlighted) override;
    void layoutSubviews() override;
    void prepareForReuse() override;

protected:
    void setup() override;

private:
    std::shared_ptr<F2ResearchGridWidgetCellContentView> contentView_;
    std::shared_ptr<platform::ui::View> rowSeparator_;
    bool best_ = false;
    bool lastBest_ = false;
    bool firstRow_ = false;
    bool lastRow_ = false;
};
