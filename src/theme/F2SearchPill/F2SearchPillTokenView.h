#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Image;
class Label;
}

// One search pill: a key in amber and a value in white on a rounded background that is also the
// tap target. A disabled pill is drawn at 65 % opacity and shows no pressed look. Main thread only.
class F2SearchPillTokenView : public platform::ui::View {
public:
    using OnSelect = std::function<void(const std::shared_ptr<platform::ui::View>& tapped)>;

    static std::shared_ptr<F2SearchPillTokenView> create(const platform::ui::Rect& frame = {});
    explicit F2SearchPillTokenView(const platform::ui::Rect& frame = {});
    ~F2SearchPillTokenView() override;

    const std::string& key() const { return m_key; }
    void setKey(const std::string& key);
    const std::string& value() const { return m_value; }
    void setValue(const std::string& value);
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    const OnSelect& onSelect() const { return _onSelect; }
    void setOnSelect(OnSelect onSelect) { _onSelect = std::move(onSelect); }

    const std::shared_ptr<platform::ui::Button>& backgroundView() const { return m_backgroundView; }
    const std::shared_ptr<platform::ui::Label>& keyLabel() const { return m_keyLabel; }
    const std::shared_ptr<platform::ui::Label>& valueLabel() const { return m_valueLabel; }

    std::shared_ptr<platform::ui::Button> createPillButton();
    static std::shared_ptr<platform::ui::Image> imageForPressedState(bool pressed);
    void updateButton(platform::ui::Button& button, bool pressed);
    void didTapView(const std::shared_ptr<platform::ui::View>& sender);

    void layoutSubviews() override;
    // Ignores the offered size: the two labels side by side with their padding.
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;

private:
    void setup();

    std::shared_ptr<platform::ui::Button> m_backgroundView;
    std::shared_ptr<platform::ui::Label> m_keyLabel;
    std::shared_ptr<platform::ui::Label> m_valueLabel;
    bool _enabled = true;
    std::string m_key;
    std::string m_value;
    OnSelect _onSelect;
};
