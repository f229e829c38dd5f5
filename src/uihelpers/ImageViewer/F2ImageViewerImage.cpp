/*
 * Moves an image and an optional caption into a new shared entry; neither is checked, so either
 * may be absent.
 */
#include "src/uihelpers/ImageViewer/F2ImageViewerImage.h"

std::shared_ptr<F2ImageViewerImage> F2ImageViewerImage::imageWithCaption(std::shared_ptr<platform::ui::Image> image,
                                                                       std::optional<std::string> caption) {
    auto entry = std::make_shared<F2ImageViewerImage>();
    entry->image = std::move(image);
    entry->caption = std::move(caption);
    return entry;
}
