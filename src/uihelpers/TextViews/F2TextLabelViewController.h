/*
 * Declares a screen whose text and image can be set before or after its view loads, with the
 * stored values as the source for the views.
 */
#pragma once

#include <memory>
#include <string>

#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

// A screen with an image and one line of text under it ("No contact selected.").
class F2TextLabelViewController : public F2ViewController {
public:
    // The image's vertical centre, not its top, in the view's coordinates.
    static constexpr double kImageY = 200;
    static constexpr double kLabelHeight = 44;

    F2TextLabelViewController(std::string text, std::string title, std::shared_ptr<platform::ui::Image> image,
                              const std::shared_ptr<F2UserContext>& userContext);

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    const std::shared_ptr<platform::ui::Image>& image() const { return m_image; }
    void setImage(std::shared_ptr<platform::ui::Image> image);
    // Null until viewDidLoad() has run, as is imageView().
    const std::shared_ptr<platform::ui::Label>& label() const { return m_label; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return m_imageView; }

    void viewDidLoad() override;

private:
    std::string m_text;
    // Kept apart from the image view, which does not exist before the view loads.
    std::shared_ptr<platform::ui::Image> m_image;
    std::shared_ptr<platform::ui::Label> m_label;
    std::shared_ptr<platform::ui::ImageView> m_imageView;
};
