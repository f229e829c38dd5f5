#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"

enum F2ActionItemStyle : int {
    F2ActionItemStyleAutomatic = 1,
    F2ActionItemStyleToolbar = 2,
    F2ActionItemStyleGrayBackground = 3,
    F2ActionItemStyleInert = 4,
};

// The button screens put into their toolbars and bars: an icon, usually with a short title, in a
// style that fixes its minimum size, fonts, colours, background and arrangement. Automatic items
// become Toolbar items when the shell's toolbar places them. Main thread only.
class F2ActionItem : public platform::ui::Button {
public:
    using Action = platform::ui::Control::Action;
    // Makes an empty item of a subclass, so that the class operations give items of that class
    // (none: a plain F2ActionItem).
    using Maker = std::function<std::shared_ptr<F2ActionItem>()>;

    static std::shared_ptr<F2ActionItem> create(int style, const Maker& maker = {});
    // With the action for touch-up-inside, bound to `target` (weakly; none: the responder chain).
    static std::shared_ptr<F2ActionItem> itemWithStyle(int style, std::weak_ptr<const void> target, Action action,
                                                       const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> itemWithTarget(std::weak_ptr<const void> target, Action action,
                                                        const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> itemWithTitle(const std::string& title, std::weak_ptr<const void> target,
                                                       Action action, const Maker& maker = {});
    static std::shared_ptr<F2ActionItem> fixedSpace(double width);
    static std::string stringFromF2ActionItemStyle(int style);

    F2ActionItem();

    void setStyle(int style);
    int style() const { return m_style; }

    void setTitle(const std::string& title);
    std::string title() const;
    void setSelectedTitle(const std::string& title);
    std::string selectedTitle() const;
    void setDisabledTitle(const std::string& title);
    const std::string& disabledTitle() const { return _disabledTitle; }
    void setDisabledSelectedTitle(const std::string& title);
    const std::string& disabledSelectedTitle() const { return _disabledSelectedTitle; }

    void setNormalImage(std::shared_ptr<platform::ui::Image> image);
    std::shared_ptr<platform::ui::Image> normalImage() const;
    void setHighlightedImage(std::shared_ptr<platform::ui::Image> image);
    std::shared_ptr<platform::ui::Image> highlightedImage() const;
    void setSelectedImage(std::shared_ptr<platform::ui::Image> image);
    std::shared_ptr<platform::ui::Image> selectedImage() const;
    void setSelectedHighlightedImage(std::shared_ptr<platform::ui::Image> image);
    std::shared_ptr<platform::ui::Image> selectedHighlightedImage() const;
    void setDisabledImage(std::shared_ptr<platform::ui::Image> image);
    std::shared_ptr<platform::ui::Image> disabledImage() const;
    void setDisabledSelectedImage(std::shared_ptr<platform::ui::Image> image);
    std::shared_ptr<platform::ui::Image> disabledSelectedImage() const;

    platform::ui::Size prefferedSize() const;
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    platform::ui::Size minSize() const { return m_minSize; }
    void setMinSize(platform::ui::Size size) { m_minSize = size; }
    bool itemAppearsInCompositeToolbar() const { return m_itemAppearsInCompositeToolbar; }
    void setItemAppearsInCompositeToolbar(bool appears) { m_itemAppearsInCompositeToolbar = appears; }

    // A new item of the same class and style with the images, titles and flag, and the
    // touch-up-inside actions of real targets (responder-chain actions are not carried over).
    std::shared_ptr<F2ActionItem> copy() const;

    void layoutSubviews() override;

protected:
    // A new, empty item of this item's own class, for `copy`.
    virtual std::shared_ptr<F2ActionItem> makeEmpty() const;

private:
    void resize();

    bool m_itemAppearsInCompositeToolbar = false;
    int m_style = 0;
    std::string _disabledTitle;
    std::string _disabledSelectedTitle;
    platform::ui::Size m_minSize;
};
