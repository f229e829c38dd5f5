#pragma once

#include <memory>
#include <optional>

#include "platform/ui/TableView.h"

namespace platform::ui {
class Image;
}
class F2TableViewDataSourceProxy;
class F2TableViewDelegateProxy;

// The table of every list, form and settings screen: the platform table in the dark look, with a
// proxy in front of its data source and one in front of its delegate (the platform sees only the
// proxies, which hold the real objects weakly). Through them every themed cell learns its table,
// index path and section position before it is shown, data-source titles become themed section
// views, a touch of a row is reported (`F2TableViewDelegate::didTapRowAtIndexPath`), and a tap
// never deselects a row: only `deselectRow` does.
//
// `create(frame, style)` gives an F2TableViewGrouped for the grouped style and an F2TableView
// otherwise. A subclass made through its own `create` with the grouped style keeps its class
// and takes the grouped look (`tableStyle` 1). Main thread only.
class F2TableView : public platform::ui::TableView {
public:
    using Color = platform::ui::Color;
    using ImagePtr = std::shared_ptr<platform::ui::Image>;

    static std::shared_ptr<F2TableView> create(const platform::ui::Rect& frame = {},
                                               platform::ui::TableViewStyle style = platform::ui::TableViewStyle::Plain);
    F2TableView(const platform::ui::Rect& frame, platform::ui::TableViewStyle style);
    ~F2TableView() override;

    // 0 plain look, 1 grouped look.
    int tableStyle() const { return style() == platform::ui::TableViewStyle::Grouped ? 1 : 0; }

    // The theme defaults; `create` runs it once. Subclasses extend it and call it first.
    virtual void setup();

    void setDelegate(std::weak_ptr<platform::ui::TableViewDelegate> delegate) override;
    void setDataSource(std::weak_ptr<platform::ui::TableViewDataSource> dataSource) override;
    const std::shared_ptr<F2TableViewDelegateProxy>& f2Delegate() const { return delegateProxy_; }
    const std::shared_ptr<F2TableViewDataSourceProxy>& f2DataSource() const { return dataSourceProxy_; }

    // Marks the row as deselected by the program, so that the delegate proxy lets it through.
    void deselectRow(const platform::ui::IndexPath& indexPath, bool animated) override;
    const std::optional<platform::ui::IndexPath>& indexPathForDeselectingRow() const { return deselectingRow_; }

    std::shared_ptr<platform::ui::View> hitTest(platform::ui::Point point, const platform::ui::Event* event) override;

    // Grouped look: a view of none becomes a clear view one point high.
    void setTableHeaderView(std::shared_ptr<platform::ui::View> view) override;
    void setTableFooterView(std::shared_ptr<platform::ui::View> view) override;

    // Side inset of cells: 0 in the plain look; in the grouped look computed from the width on
    // every call (which also switches the separators, see the source).
    virtual double cellLeftRightMargin();

    bool independantHighlightColorEnabled() const { return independantHighlight_; }
    void setIndependantHighlightColorEnabled(bool enabled);

    std::optional<Color> cellBackgroundColor;
    std::optional<Color> cellBackgroundColorSelected;
    std::optional<Color> cellBackgroundColorHighlighted;
    ImagePtr cellBackgroundImage, cellBackgroundImageSelected;
    ImagePtr cellBackgroundImageTop, cellBackgroundImageSelectedTop;
    ImagePtr cellBackgroundImageMiddle, cellBackgroundImageSelectedMiddle;
    ImagePtr cellBackgroundImageBottom, cellBackgroundImageSelectedBottom;
    std::optional<Color> cellEtchedColor;
    // Kept for screens that set it; section headers paint their hairlines with their background.
    std::optional<Color> sectionHeaderEtchedColor;
    std::optional<Color> sectionHeaderBackgroundColor;
    std::optional<Color> sectionFooterBackgroundColor;
    bool hidesSeparatorBelowLastCell = false;
    bool expandTouchAreaToSuperview = false;

protected:
    // The plain look with `hidesSeparatorBelowLastCell` ends the list without a line under its
    // last row (rows draw their own hairlines, so the one-point last footer alone hides nothing).
    bool showsSeparatorBelowRow(const platform::ui::IndexPath& indexPath) override;

    // For subclasses' `create`: makes the object and runs `setup`.
    template <class T>
    static std::shared_ptr<T> make(const platform::ui::Rect& frame, platform::ui::TableViewStyle style) {
        auto table = std::make_shared<T>(frame, style);
        table->setup();
        return table;
    }

private:
    void setupGrouped();

    std::shared_ptr<F2TableViewDelegateProxy> delegateProxy_;
    std::shared_ptr<F2TableViewDataSourceProxy> dataSourceProxy_;
    std::optional<platform::ui::IndexPath> deselectingRow_;
    bool independantHighlight_ = false;
};
