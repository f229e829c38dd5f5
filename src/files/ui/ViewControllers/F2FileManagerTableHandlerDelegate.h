#pragma once

#include <memory>

class F2AppStackController;
class F2FileUploadService;
class F2UserContext;

// What the two lists' handlers ask of the file manager screen.
class F2FileManagerTableHandlerDelegate {
public:
    virtual ~F2FileManagerTableHandlerDelegate() = default;
    virtual void showLoadingIndicator() = 0;
    virtual void hideLoadingIndicator() = 0;
    virtual void showErrorIndicator() = 0;
    virtual bool isCloudViewEnabled() const = 0;
    virtual std::shared_ptr<F2FileUploadService> uploadService() const = 0;
    virtual std::shared_ptr<F2UserContext> delegateUserContext() const = 0;
    // Where the handlers push the screens they open.
    virtual std::shared_ptr<F2AppStackController> delegateAppStack() const = 0;
};
