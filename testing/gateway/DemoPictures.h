#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testgateway {

// The pictures the demo services hand out, drawn here as PNG bytes: a person's neutral portrait
// placeholder, the news stories' own pictures, and a plain RGB painter for the others.
class DemoPictures {
public:
    // An RGB picture as PNG: `colour(x, y)` gives 0xRRGGBB of each pixel.
    static std::string png(int width, int height, const std::function<std::uint32_t(int x, int y)>& colour);
    // A grey head-and-shoulders silhouette on a dark ground, 120 x 120: what a directory shows for
    // a person without a photo of their own.
    static const std::string& portrait();
    // A JPEG of 16 x 8 pixels, the left half red and the right half blue: a photo that is no PNG.
    static const std::vector<std::uint8_t>& jpegSwatch();
    // A landscape picture of a story, 320 x 180; `variant` 0 and 1 give two different ones.
    static std::string storyPicture(int variant);
};

}  // namespace testgateway
