#pragma once

#include "platform/foundation/Error.h"

class F2FileUploadDocument;

// What an uploader tells the screen that started it, on the main thread.
class F2FileUploaderDelegate {
public:
    virtual ~F2FileUploaderDelegate() = default;
    // Uploaded and registered in its folder.
    virtual void fileUploaderSuccessForDocument(F2FileUploadDocument& document) = 0;
    virtual void fileUploaderDidStart(F2FileUploadDocument& document) = 0;
    // `error` none: the upload itself failed; else the registration's error.
    virtual void fileUploaderError(const platform::Error* error, F2FileUploadDocument& document) = 0;
};
