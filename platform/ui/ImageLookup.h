#pragma once

#include <memory>
#include <string_view>

namespace platform {
class Bundle;
}

namespace platform::ui {

class Image;

// How `Image::named` reports the pictures it cannot find, and the look-up that reports nothing.

// As `Image::named`, for a picture that may well be absent (a preferred variant the caller falls
// back from): a miss is not reported.
std::shared_ptr<Image> imageNamedIfPresent(std::string_view name, const Bundle& bundle);

// Told when `Image::named` finds no image, once per bundle and name in the process, with the name
// as asked for (sub-folder included); the application logs it. Null: nobody is told. Any thread;
// the handler runs on the asking thread with no lock held.
using MissingImageHandler = void (*)(std::string_view name);
void setMissingImageHandler(MissingImageHandler handler);

}  // namespace platform::ui
