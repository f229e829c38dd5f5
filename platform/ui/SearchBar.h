#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {

class Button;
class SearchBarDelegate;
class TextField;

// A search field with an optional "Cancel" button at its right (44 points high). The field's
// editing reaches the delegate as search bar events; the return key (Search) tells
// searchButtonClicked and ends editing; the cancel button tells cancelButtonClicked. Setting the
// text in code tells nobody.
class SearchBar : public View {
public:
    static constexpr double kHeight = 44;

    static std::shared_ptr<SearchBar> create(const Rect& frame = {0, 0, 320, kHeight});
    explicit SearchBar(const Rect& frame = {0, 0, 320, kHeight});
    ~SearchBar() override;

    const std::string& text() const;
    void setText(std::string text);
    const std::string& placeholder() const;
    void setPlaceholder(std::string placeholder);
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows, bool animated = false);

    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }
    // The field and the cancel button (made with the bar).
    std::shared_ptr<TextField> textField();
    const std::shared_ptr<Button>& cancelButton() const { return cancelButton_; }

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const;
    void layoutSubviews() override;

private:
    class FieldDelegate;
    void ensureSubviews();

    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancelButton_;
    std::shared_ptr<FieldDelegate> fieldDelegate_;
    std::weak_ptr<SearchBarDelegate> delegate_;
    bool showsCancelButton_ = false;
};

}  // namespace platform::ui
