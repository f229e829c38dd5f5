/*
 * Sets up the File app for one user and offers its uploads to other features. setup makes the
 * privilege checker, then registers the command parser and two providers through the user context;
 * the providers hold that context weakly and look it up when they need it. The checker's answer
 * runs through the rest: it picks the app's title, the launch segue and whether a tablet gets the
 * split layout.
 */
#include "src/files/ui/App/F2FileApp.h"

#include "platform/app/Device.h"
#include "src/files/ui/App/F2FileCommandParser.h"
#include "src/files/ui/App/F2FilePrivilegeChecker.h"
#include "src/files/ui/App/F2FileSegue.h"
#include "src/files/ui/Utils/F2FileUploader.h"
#include "src/files/ui/ViewControllers/F2FileUploadPicker.h"
#include "src/shell/Interfaces/F2FileAppInterface.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/uihelpers/DocumentViewer/F2DocumentUploadInterface.h"
#include "src/upload/F2FileUploadDestination.h"
#include "src/upload/F2FileUploadDocument.h"
#include "src/upload/F2FileUploadService.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/shell/userviews/toolbars/F2ToolbarSplitView.h"

namespace {

// The document viewer's "Upload to File Manager": the file goes to the top of the user's files
// through an uploader of its own, which tells the result in a toast.
class DocumentUploadProvider final : public F2DocumentUploadInterface {
public:
    explicit DocumentUploadProvider(std::weak_ptr<F2UserContext> userContext) : userContext_(std::move(userContext)) {}
    void uploadFile(const std::string& fileUrl, const std::string& displayName, bool keepLocalFile) override {
        const auto context = userContext_.lock();
        const auto service = context ? context->fileUploadService() : nullptr;
        if (!service || fileUrl.empty()) return;
        const auto document = service->findOrCreateUploadDocumentFromURL(fileUrl, F2FileUploadDestination::destinationWithFolderId({}));
        if (!document) return;
        // The name and the cleanup flag are set before the uploader starts, so that they hold from
        // its first step. An empty name or a false keepLocalFile leaves the document's own setting
        // as it is.
        if (!displayName.empty()) document->setDisplayableName(displayName);
        if (keepLocalFile) document->setShouldCleanup(false);
        F2FileUploader::create(context, document, std::nullopt, {})->start();
    }

private:
    std::weak_ptr<F2UserContext> userContext_;
};

// The upload picker and the upload of a handed-over file, for the features beside the file app.
class FileAppProvider final : public F2FileAppInterface {
public:
    explicit FileAppProvider(std::weak_ptr<F2UserContext> userContext) : userContext_(std::move(userContext)) {}
    // Null when there is no user or no upload service, so callers must check the result. The
    // picker gets the context passed in, not the one the provider holds.
    std::shared_ptr<F2FileUploadPickerInterface> uploadPicker(const std::shared_ptr<F2UserContext>& userContext) override {
        if (!userContext || !userContext->fileUploadService()) return nullptr;
        return F2FileUploadPicker::uploadPickerWithUserContext(userContext);
    }
    // The upload isn't started here: it is handed to the context as a segue, and nothing happens
    // once the context has gone.
    void uploadFromURL(const std::string& url, bool suggestCompose) override {
        if (const auto context = userContext_.lock()) context->performSegue(F2FileSegue::uploadFromURL(url, suggestCompose), true);
    }

private:
    std::weak_ptr<F2UserContext> userContext_;
};

}  // namespace

std::string F2FileApp::userDescription() const { return fileEnabled() ? "File" : "Downloads"; }

// True without an answer from the service in two cases: before setup has made the checker, and
// when the checker falls back on the default passed to it.
bool F2FileApp::fileEnabled() const { return m_checker ? m_checker->enabledWithDefault(true) : true; }

std::shared_ptr<F2Segue> F2FileApp::launchSegue() { return F2FileSegue::launchSegue(fileEnabled()); }

std::shared_ptr<F2AppStackController> F2FileApp::createAppStack() {
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    // The privilege is read when the stack is built; a later change of the answer doesn't turn a
    // phone stack already returned into a split one.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad && fileEnabled()) {
        auto split = F2AppStackControllerSplit::create(self, userContext());
        if (const auto& splitView = split->stackSplitViewController()) {
            // The folders always stand beside what they open.
            splitView->setPortraitLayout(F2SplitViewLayoutPinned);
            splitView->setLandscapeLayout(F2SplitViewLayoutPinned);
            splitView->setUserAdjustsLandscapeLayout(false);
            splitView->setUserAdjustsPortraitLayout(false);
        }
        return split;
    }
    return F2AppStackControllerPhone::create(self, userContext());
}

void F2FileApp::setup() {
    F2App::setup();
    const auto context = userContext();
    if (!context) return;
    // The checker must exist before the parser is registered: the parser gets just a weak pointer
    // to it, while m_checker keeps it alive. With an empty pointer the parser would treat the
    // privilege as held.
    m_checker = F2PrivilegeChecker::make<F2FilePrivilegeChecker>(context);
    if (context->commandSystem())
        context->commandSystem()->registerParser(std::make_shared<F2FileCommandParser>(context, std::weak_ptr<F2PrivilegeChecker>(m_checker)));
    if (context->interfaceManager())
    {
        context->interfaceManager()->registerProvider<F2DocumentUploadInterface>(std::make_shared<DocumentUploadProvider>(context));
        context->interfaceManager()->registerProvider<F2FileAppInterface>(std::make_shared<FileAppProvider>(context));
    }
}
