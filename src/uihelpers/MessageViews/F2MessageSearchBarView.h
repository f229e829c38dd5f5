#pragma once

#include <memory>

#include "platform/ui/View.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"

class F2MessageSearchBarView;
class F2SearchBar;

// The owner of a search bar view: the search bar's questions and news, and a touch on the strip.
class F2MessageSearchBarViewDelegate : public F2SearchBarDelegate {
public:
    virtual void didTapSearchBar(F2MessageSearchBarView& view) = 0;
};

// The themed search bar in a 44-point strip that stretches with it, tells its delegate of a touch
// and can be shown disabled (a grey veil over it, the bar taking no input). The delegate is the
// search bar's delegate too. Main thread only.
class F2MessageSearchBarView : public platform::ui::View {
public:
    static constexpr double kHeight = 44;
    static constexpr double kDisabledVeilAlpha = 0.33;

    // 320 × 44.
    static std::shared_ptr<F2MessageSearchBarView> control();
    static double height() { return kHeight; }
    static std::shared_ptr<F2MessageSearchBarView> create(const platform::ui::Rect& frame);
    explicit F2MessageSearchBarView(const platform::ui::Rect& frame);

    const std::shared_ptr<F2SearchBar>& searchBar() const { return m_searchBar; }
    std::shared_ptr<F2MessageSearchBarViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<F2MessageSearchBarViewDelegate>& delegate);
    bool enabled() const;
    void setEnabled(bool enabled);
    const std::shared_ptr<platform::ui::View>& disabledOverlay() const { return m_disabledOverlay; }

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

private:
    void setup();

    std::shared_ptr<F2SearchBar> m_searchBar;
    std::weak_ptr<F2MessageSearchBarViewDelegate> m_delegate;
    std::shared_ptr<platform::ui::View> m_disabledOverlay;
};
