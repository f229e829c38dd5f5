#pragma once

#include <memory>

#include "src/theme/F2ThemedInput/F2TextFieldWithBG.h"

class F2SearchBarTextFieldDelegate;

enum F2SearchBarTextFieldStyle : unsigned {
    F2SearchBarTextFieldStyleOutline = 0,
    F2SearchBarTextFieldStyleTablet = 1,
};

// The query field of the search bar: a rounded background from the main image set, in the
// outline look or the tablet's. A touch the bar hands over from just outside the field still
// focuses it. Main thread only.
class F2SearchBarTextField : public F2TextFieldWithBG {
public:
    static std::shared_ptr<F2SearchBarTextField> create(const platform::ui::Rect& frame = {});
    explicit F2SearchBarTextField(const platform::ui::Rect& frame = {});

    unsigned fieldStyle() const { return _fieldStyle; }
    void setFieldStyle(unsigned style);
    std::shared_ptr<F2SearchBarTextFieldDelegate> searchBarTextFieldDelegate() const {
        return _searchBarTextFieldDelegate.lock();
    }
    void setSearchBarTextFieldDelegate(std::weak_ptr<F2SearchBarTextFieldDelegate> delegate) {
        _searchBarTextFieldDelegate = std::move(delegate);
    }

    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

private:
    unsigned _fieldStyle = F2SearchBarTextFieldStyleOutline;
    std::weak_ptr<F2SearchBarTextFieldDelegate> _searchBarTextFieldDelegate;
};
