#pragma once

#include <memory>

#include "src/chart/engine/Renderer.h"

namespace platform::ui {
class Image;
}

// A vertical gradient over a rectangle (colour 2 at the top), drawn once into a bitmap kept
// while the rectangle's size stays.
class ImageGradientFill : public Kestrolan::Mobile::UI::Fill {
public:
    ImageGradientFill(int colour1, int colour2, float left, float top, float right, float bottom)
        : colour1(colour1), colour2(colour2), left(left), top(top), right(right), bottom(bottom) {}
    int colour1;
    int colour2;
    float left, top, right, bottom;
    std::shared_ptr<platform::ui::Image> image;
};
