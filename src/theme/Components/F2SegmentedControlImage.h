/*
 * Holds a normal and a highlighted image as one segment item, with a label for accessibility. The
 * control's draw picks between the images by selection, and its accessibility elements read the
 * label.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

namespace platform::ui {
class Image;
}

// A segment's image with a variant for the selected segment (either may be empty).
class F2SegmentedControlImage : public platform::Object {
public:
    static std::shared_ptr<F2SegmentedControlImage> image(std::shared_ptr<platform::ui::Image> image,
                                                          std::shared_ptr<platform::ui::Image> highlighted);
    std::shared_ptr<platform::ui::Image> image() const { return m_image; }
    // When this is null, the control draws image() for the selected segment too.
    std::shared_ptr<platform::ui::Image> highlightedImage() const { return m_highlightedImage; }
    const std::string& accessibilityLabel() const { return m_accessibilityLabel; }
    void setAccessibilityLabel(std::string label) { m_accessibilityLabel = std::move(label); }

private:
    // Private, so instances come from the factory above.
    F2SegmentedControlImage() = default;
    std::shared_ptr<platform::ui::Image> m_image;
    std::shared_ptr<platform::ui::Image> m_highlightedImage;
    std::string m_accessibilityLabel;
};
