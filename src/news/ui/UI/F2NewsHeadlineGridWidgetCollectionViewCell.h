#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/news/ui/UI/F2CollectionViewCell.h"
#include "src/news/ui/UI/F2NewsWidgetMode.h"

class F2NewsGridWidgetCellContentView;

// One headline of a grid widget: the content view (headline, info line, read, best and exclusive
// marks) over a 1-point separator, hidden under the bottom item of a column and while touched.
// Reuse clears every mark and shows the separator again; it stays black, the colour every
// configured row gives it (only a cell never configured still has the plain grey).
class F2NewsHeadlineGridWidgetCollectionViewCell : public F2CollectionViewCell {
public:
    static constexpr double kRowSeparatorHeight = 1;

    static std::shared_ptr<F2NewsHeadlineGridWidgetCollectionViewCell> create(const platform::ui::Rect& frame);
    explicit F2NewsHeadlineGridWidgetCollectionViewCell(const platform::ui::Rect& frame);

    static double rowSeparatorHeight() { return kRowSeparatorHeight; }
    // 329 wide; 66 high in portrait, else 66 for embed type 1 and 46 for the others.
    static platform::ui::Size cellSizeWithWidgetMode(const F2NewsWidgetMode& mode);
    static platform::ui::Color rowSeparatorColor();

    const std::shared_ptr<F2NewsGridWidgetCellContentView>& newsContentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::View>& rowSeparator() const { return rowSeparator_; }

    const std::string& title() const;
    void setTitle(std::string title);
    void setInfoWithWire(const std::optional<std::string>& wire, platform::Date date);
    void setRead(bool read);
    void setKestrolanNewsExclusive(bool exclusive);
    void setNumberOfLines(std::uint32_t lines);
    void update();
    void setBest(bool best);
    void setLastBest(bool lastBest);
    void setFirstRow(bool firstRow) { firstRow_ = firstRow; }
    void setLastRow(bool lastRow);
    void setLastColumn(bool) {}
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
    std::shared_ptr<F2NewsGridWidgetCellContentView> contentView_;
    std::shared_ptr<platform::ui::View> rowSeparator_;
    bool best_ = false;
    bool lastBest_ = false;
    bool firstRow_ = false;
    bool lastRow_ = false;
};
