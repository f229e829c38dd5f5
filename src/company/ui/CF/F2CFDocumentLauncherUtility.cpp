/*
 * Turns a chosen filing into a viewDocument segue on the weakly held performer. The document's two
 * flags decide between a direct open and a sheet of choices. A sheet button calls open() later, so
 * it carries its own copy of the document instead of the caller's reference.
 */
#include "src/company/ui/CF/F2CFDocumentLauncherUtility.h"

#include "platform/app/Device.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/company/Model/F2CFDocument.h"
#include "src/company/ui/CF/F2CFSegue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"

std::shared_ptr<F2CFDocumentLauncherUtility> F2CFDocumentLauncherUtility::create(
    const std::shared_ptr<platform::ui::ViewController>& seguePerformer) {
    return std::make_shared<F2CFDocumentLauncherUtility>(seguePerformer);
}

void F2CFDocumentLauncherUtility::open(const F2CFDocument& document, int type) {
    // A performer that has gone by the time a button is tapped makes this do nothing.
    if (auto performer = seguePerformer_.lock()) F2ViewControllerSegue::performSegue(performer, F2CFSegue::viewDocument(document, type), true);
}

void F2CFDocumentLauncherUtility::launchDocumentViewerForCFDocument(const F2CFDocument& document,
                                                                    const std::shared_ptr<platform::Object>& sender,
                                                                    std::function<void()> cancelCallback) {
    // cancelCallback is not called on this path, as there is no sheet to cancel.
    if (!document.hasRedLine && !document.hasExtraPdfTranscript) {
        open(document, F2CFSegue::Filing);
        return;
    }
    // Throws unless a shared_ptr owns the launcher, as one from create() does.
    auto self = shared_from_this();
    auto sheet = F2ActionSheet::create();
    sheet->addButtonWithTitle(kViewFiling, [self, document] { self->open(document, F2CFSegue::Filing); });
    if (document.hasRedLine) sheet->addButtonWithTitle(kViewRedline, [self, document] { self->open(document, F2CFSegue::Redline); });
    if (document.hasExtraPdfTranscript)
        sheet->addButtonWithTitle(kViewPdf, [self, document] { self->open(document, F2CFSegue::ExtraPdf); });
    // The pad's sheet gets no Cancel button, so cancelCallback is tied to its dismissal instead.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        if (cancelCallback) sheet->setDismissed(cancelCallback);
    } else {
        sheet->addCancelButtonWithTitle("Cancel", [cancelCallback] {
            if (cancelCallback) cancelCallback();
        });
    }
    // A null sender, or one that is not a View, fails the cast and the sheet is shown without an
    // anchor.
    if (auto view = std::dynamic_pointer_cast<platform::ui::View>(sender)) sheet->presentFromView(view, 15, true);
    else sheet->presentAnimated(true);
}
