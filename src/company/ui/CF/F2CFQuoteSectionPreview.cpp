/*
 * Feeds the quote's short filings section. load asks the provider for the first few filings, keeps
 * them in model_ and calls the section's changed callback; the cell and selection methods then
 * read their rows from that model. parseKey_ ties the calls together, since load sets it and
 * seeMore reuses it for the full list. The request under way is held in task_, and a newer load
 * cancels it first.
 */
#include "src/company/ui/CF/F2CFQuoteSectionPreview.h"

#include "src/company/API/F2CFDocumentListRequester.h"
#include "src/company/Model/F2CFDocumentListParameters.h"
#include "src/company/ui/CF/F2CFDocumentCell.h"
#include "src/company/ui/CF/F2CFDocumentLauncherUtility.h"
#include "src/company/ui/CF/F2CFSegue.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/Utility/Security.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/F2ViewController/F2ViewController.h"

F2CFQuoteSectionPreview::~F2CFQuoteSectionPreview() {
    if (task_) task_->cancel();
}

void F2CFQuoteSectionPreview::load(const QuoteSecurityModel& model, const std::string&, std::function<void()> changed) {
    // The filings service knows the security by its own parse key; the quote line may name another form.
    parseKey_ = model.security() ? model.security()->parsekeyable() : std::string();
    if (!provider_ || parseKey_.empty()) return;
    if (task_) task_->cancel();
    F2CFDocumentListParameters parameters;
    parameters.parseKeys = {parseKey_};
    parameters.pageSize = kRows;
    // The preview owns the task, so the callbacks hold the preview weakly: a strong pointer could
    // keep it alive for as long as the request, and an answer after its end is simply ignored.
    std::weak_ptr<F2CFQuoteSectionPreview> weak = weak_from_this();
    task_ = provider_->getDocumentListForParameters(
        parameters, false,
        [weak, changed](const std::vector<F2CFDocument>& documents, bool, platform::Date) {
            auto self = weak.lock();
            if (!self) return;
            // The answer is cut to kRows although pageSize already asks for that many: five
            // documents give three rows, two give two and none gives an empty model.
            std::vector<F2CFDocument> shown(documents.begin(), documents.begin() + std::min<std::size_t>(documents.size(), kRows));
            self->model_ = F2CFDocumentFlatModel(std::move(shown));
            if (changed) changed();
        },
        [weak, changed](const platform::Error&) {
            auto self = weak.lock();
            if (!self) return;
            // A failure clears the rows and still calls changed, so the section can redraw as
            // empty.
            self->model_ = F2CFDocumentFlatModel();
            if (changed) changed();
        });
}

std::shared_ptr<platform::ui::TableViewCell> F2CFQuoteSectionPreview::cellForRow(platform::ui::TableView& table, std::size_t row) {
    auto cell = std::dynamic_pointer_cast<F2CFDocumentCell>(table.dequeueReusableCell(kCellReuseIdentifier));
    if (!cell) cell = F2CFDocumentCell::create(kCellReuseIdentifier);
    if (const auto* document = model_.itemAtRow(row)) {
        cell->setFormTypeText(document->formType);
        cell->setSourceText(document->reportingEntity);
        cell->setUploadDate(document->uploadDate);
        cell->setPeriodDate(document->periodDate);
        cell->setFileSizeInBytes(document->sizeInBytes);
        cell->setHasUpdates(document->hasRedLine);
        cell->setHasExtraPDF(document->hasExtraPdfTranscript);
        // Uses the same canBeOpened() test as selectRow, so a row that looks disabled also ignores
        // a tap.
        cell->setDisabled(!document->canBeOpened());
    }
    return cell;
}

double F2CFQuoteSectionPreview::heightForRow(platform::ui::TableView&, std::size_t) {
    return F2QuoteNewsSectionController::kFilingHeight;
}

void F2CFQuoteSectionPreview::selectRow(std::size_t row, const std::shared_ptr<F2ViewController>& owner) {
    const auto* document = model_.itemAtRow(row);
    if (!owner || !document || !document->docId || !document->canBeOpened()) return;
    F2CFDocumentLauncherUtility::create(owner)->launchDocumentViewerForCFDocument(*document, nullptr);
}

void F2CFQuoteSectionPreview::seeMore(const std::shared_ptr<F2ViewController>& owner) {
    if (!owner || parseKey_.empty()) return;
    F2CFDocumentListParameters parameters;
    // Only the key is carried over; pageSize keeps its default, so the full list is not held to
    // kRows.
    parameters.parseKeys = {parseKey_};
    F2ViewControllerSegue::performSegue(owner, F2CFSegue::documentListWithParameters(parameters), true);
}
