#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Image;
}

// A picture for the image viewer and its optional caption.
struct F2ImageViewerImage {
    std::shared_ptr<platform::ui::Image> image;
    std::optional<std::string> caption;

    static std::shared_ptr<F2ImageViewerImage> imageWithCaption(std::shared_ptr<platform::ui::Image> image,
                                                      std::optional<std::string> caption);
};
