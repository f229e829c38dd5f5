#pragma once

#include <memory>
#include <vector>

class F2FileDocument;
class F2FileUploadDocument;

// Hears what the user picked in the upload picker (a photo, a camera picture, the pasteboard's
// items, or a file of the user's store). Told on the main thread.
class F2FileUploadPickerDelegate {
public:
    // One pick: a local file to upload, or a file the user's store holds already.
    struct Picked {
        std::shared_ptr<F2FileUploadDocument> upload;
        std::shared_ptr<F2FileDocument> file;
    };

    virtual ~F2FileUploadPickerDelegate() = default;
    virtual void fileUploadPickerDidPickDocuments(const std::vector<Picked>& documents) = 0;
    // Just before the photo library is shown.
    virtual void fileUploadPickerWillPresent() {}
};
