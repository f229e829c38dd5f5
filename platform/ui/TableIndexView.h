#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Label;

// A table's section index: its titles in a column down the table's right edge, each on a line
// of kLineHeight centred in the column's height (squeezed when they do not fit). A finger that
// goes down on the column, or moves along it, picks the title at its height; `tracking` hears
// when such a finger goes down and when it lifts, so that the table does not scroll under it.
class TableIndexView : public View {
public:
    static constexpr double kWidth = 15;
    static constexpr double kLineHeight = 14;
    static constexpr double kFontSize = 11;

    static std::shared_ptr<TableIndexView> create(std::function<void(std::size_t index)> picked,
                                                  std::function<void(bool tracking)> tracking = nullptr);
    TableIndexView(std::function<void(std::size_t index)> picked, std::function<void(bool tracking)> tracking);
    ~TableIndexView() override;

    const std::vector<std::string>& titles() const { return titles_; }
    void setTitles(const std::vector<std::string>& titles, Color textColor);
    // The title at a height of the view, if any line is there.
    std::optional<std::size_t> indexAt(double y) const;

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

private:
    double lineHeight() const;
    double top() const;
    void pick(const TouchSet& touches);

    std::function<void(std::size_t)> picked_;
    std::function<void(bool)> tracking_;
    std::vector<std::string> titles_;
    std::vector<std::shared_ptr<Label>> labels_;
    std::optional<std::size_t> last_;
};

}  // namespace platform::ui
