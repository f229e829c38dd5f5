#include "src/theme/Categories/UIImageF2Utils.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

std::shared_ptr<platform::ui::Image> UIImageF2Utils::stretchableImageWithColor(const platform::ui::Color& color) {
    auto context = platform::ui::GraphicsContext::createBitmap({1, 1}, platform::ui::Screen::main().scale());
    context->setFillColor(color);
    context->fillRect({0, 0, 1, 1});
    return context->makeImage()->stretchable({0, 0, 0, 0});
}

std::shared_ptr<platform::ui::Image> UIImageF2Utils::stretchableImage(const std::shared_ptr<platform::ui::Image>& image,
                                                                      double leftCapWidth, double topCapHeight) {
    if (!image) return nullptr;
    platform::ui::Size size = image->size();
    double right = leftCapWidth > 0 ? std::max(0.0, size.width - leftCapWidth - 1) : 0;
    double bottom = topCapHeight > 0 ? std::max(0.0, size.height - topCapHeight - 1) : 0;
    return image->stretchable({topCapHeight, leftCapWidth, bottom, right});
}

std::shared_ptr<platform::ui::Image> UIImageF2Utils::imageFromRect(const std::shared_ptr<platform::ui::Image>& image,
                                                                   const platform::ui::Rect& rect) {
    if (!image) return nullptr;
    auto context = platform::ui::GraphicsContext::createBitmap(rect.size, image->scale());
    context->drawImage(*image, platform::ui::Point{-rect.x(), -rect.y()});
    return context->makeImage();
}
