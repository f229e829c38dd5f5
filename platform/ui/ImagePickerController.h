#pragma once

#include <memory>
#include <optional>

#include "platform/assets/ImagePickerInfo.h"
#include "platform/ui/NavigationController.h"

namespace platform::ui {

class ImagePickerController;

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerDidFinishPickingMedia(ImagePickerController& picker, const assets::ImagePickerInfo& info) = 0;
    virtual void imagePickerDidCancel(ImagePickerController& picker) = 0;
};

// The device's picture picker. The photo library source lists the library's photos, one row each
// (a tap hands over its asset URL); the camera source shows a viewfinder whose "Take Photo" takes
// a picture (drawn by the device, with the camera's properties). "Cancel" hands over nothing. The
// delegate closes the picker. Main thread only.
class ImagePickerController : public NavigationController {
public:
    enum class SourceType { PhotoLibrary, Camera };

    static std::shared_ptr<ImagePickerController> create(SourceType sourceType);
    explicit ImagePickerController(SourceType sourceType);

    // Both are on the device unless a test says otherwise.
    static bool isSourceTypeAvailable(SourceType sourceType);
    static void setSourceTypeAvailableForTesting(SourceType sourceType, std::optional<bool> available);

    SourceType sourceType() const { return sourceType_; }
    std::shared_ptr<ImagePickerControllerDelegate> imagePickerDelegate() const { return imagePickerDelegate_.lock(); }
    void setImagePickerDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) { imagePickerDelegate_ = std::move(delegate); }

    // The gestures: pick the library's photo of that row, take a picture, cancel.
    void pickAssetAtRow(std::size_t row);
    void takePicture();
    void cancel();

    void viewDidLoad() override;

private:
    SourceType sourceType_;
    std::weak_ptr<ImagePickerControllerDelegate> imagePickerDelegate_;
    int picturesTaken_ = 0;
};

}  // namespace platform::ui
