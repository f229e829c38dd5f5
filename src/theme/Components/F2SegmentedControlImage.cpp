/*
 * Builds the pair of images that a segmented control can hold as one item.
 */
#include "src/theme/Components/F2SegmentedControlImage.h"

#include "platform/ui/Image.h"

std::shared_ptr<F2SegmentedControlImage> F2SegmentedControlImage::image(std::shared_ptr<platform::ui::Image> image,
                                                                        std::shared_ptr<platform::ui::Image> highlighted) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<F2SegmentedControlImage> item(new F2SegmentedControlImage());
    item->m_image = std::move(image);
    item->m_highlightedImage = std::move(highlighted);
    return item;
}
