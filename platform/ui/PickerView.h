#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PickerWheel.h"
#include "platform/ui/View.h"

namespace platform::ui {

class PickerView;

// Where a one-column picker gets its rows and tells of a choice.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual long numberOfRows(PickerView& picker) = 0;
    virtual std::string titleForRow(PickerView& picker, long row) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual void didSelectRow(PickerView& picker, long row) { (void)picker, (void)row; }
};

// One column of rows on a wheel (320 × 216 points): the selected row sits in the middle band,
// its neighbours above and below. `pickRow` is what turning the wheel to a row does (the delegate
// hears it); `selectRow` tells nobody. A row outside the rows is not selected. A finger turns the
// wheel: a vertical drag by whole rows, a tap on a neighbour brings it to the band. Main thread.
class PickerView : public View {
public:
    static constexpr Size kSize{320, 216};
    static constexpr double kRowHeight = PickerWheel::kRowHeight;

    static std::shared_ptr<PickerView> create(const Rect& frame = {});
    explicit PickerView(const Rect& frame = {});

    void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }

    long numberOfRows() const;
    std::string titleForRow(long row) const;
    // -1 without rows.
    long selectedRow() const;
    void selectRow(long row, bool animated = false);
    void pickRow(long row);
    void reloadAllComponents() { setNeedsDisplay(); }

    Size sizeThatFits(Size size) const override { (void)size; return kSize; }
    bool drawsContent() const override { return true; }
    void draw(GraphicsContext& context, const Rect& rect) override;
    void describeProperties(std::vector<std::string>& items) const override;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

private:
    PickerWheel wheel_;
    std::shared_ptr<Touch> touch_;
    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    long selected_ = 0;
};

}  // namespace platform::ui
