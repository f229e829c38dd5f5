#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/Interfaces/F2Interface.h"

class F2FileUploadDocumentLink;
class F2FileUploadPickerDelegate;
class F2UserContext;
namespace platform {
class Object;
}
namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

// The upload picker as other features hold it: an action sheet of the sources (photos, camera,
// the user's files when asked, the pasteboard's items) whose picks go to the delegate.
class F2FileUploadPickerInterface {
public:
    virtual ~F2FileUploadPickerInterface() = default;
    virtual void setTitle(std::string title) = 0;
    // The largest pasteboard item offered; 0 for no limit.
    virtual void setMaxSize(std::int64_t maxSize) = 0;
    // Where the picks belong; must be set before `present`.
    virtual void setLink(std::shared_ptr<const F2FileUploadDocumentLink> link) = 0;
    // Both held weakly: the delegate hears the picks, `presenter` shows the pickers on the phone.
    virtual void setDelegate(std::weak_ptr<F2FileUploadPickerDelegate> delegate,
                             std::weak_ptr<platform::ui::ViewController> presenter) = 0;
    virtual void setShouldShowFilePicker(bool show) = 0;
    // Shows the sheet from `sender` (a view or a bar item). Throws std::logic_error without a link.
    virtual void present(const std::shared_ptr<platform::Object>& sender) = 0;
};

// Offered by the file app once it is set up.
class F2FileAppInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2FileAppInterface";
    // A new picker for that user (none without an upload service).
    virtual std::shared_ptr<F2FileUploadPickerInterface> uploadPicker(const std::shared_ptr<F2UserContext>& userContext) = 0;
    // Opens the file app to upload the file at `url` (asking "Upload or Compose?" when
    // `suggestCompose`).
    virtual void uploadFromURL(const std::string& url, bool suggestCompose) = 0;
};
