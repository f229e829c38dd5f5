#pragma once

#include <memory>

#include "src/theme/F2ThemedInput/F2ThemeTextView.h"

// A themed text view that can carry a header view scrolling with its text (it sits above the
// text, in the top inset) and keeps the caret in view while editing. The inset its owner sets and
// reads through this class never includes the header's share. Main thread.
class F2TextView : public F2ThemeTextView {
public:
    // The margin kept between the caret and the visible edge it is scrolled to.
    static constexpr double kCaretMargin = 7;

    static std::shared_ptr<F2TextView> create(const platform::ui::Rect& frame = {});
    explicit F2TextView(const platform::ui::Rect& frame = {});
    ~F2TextView() override;

    // The owner's inset (the real one less the header's share).
    platform::ui::EdgeInsets contentInset() const;
    void setContentInset(platform::ui::EdgeInsets inset);
    const platform::ui::EdgeInsets& contentInsetAddition() const { return m_contentInsetAddition; }
    void setContentInsetAddition(platform::ui::EdgeInsets addition);

    const std::shared_ptr<platform::ui::View>& headerView() const { return m_headerView; }
    void setHeaderView(std::shared_ptr<platform::ui::View> header);
    void setHeaderSize(platform::ui::Size size);

    // Selects and, on systems of major version 7 and later, scrolls the caret into view.
    void setSelectedTextRange(platform::text::Range range);
    // The caret at the start of the selection, in content coordinates.
    platform::ui::Rect caretRect() const;

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    // Scrolls (0.2 s) so that the caret is inside the visible area with the margin below it.
    void scrollCaretIntoView();

private:

    std::shared_ptr<platform::ui::View> m_headerView;
    platform::ui::EdgeInsets m_contentInsetAddition;
};
