/*
 * Fills a table widget with one page of filings and opens the one tapped. The widget's data
 * carries the request as a dictionary, written by widgetDataForParameters and read back in the
 * constructor. refreshWidget hands that request to the provider, and the callbacks replace model_
 * and reload the table, whose row methods read from model_. The callbacks hold the controller
 * weakly, so a late answer to a widget that has gone does nothing.
 */
#include "src/company/ui/CF/F2CFDocumentListWidgetController.h"

#include "platform/foundation/Value.h"
#include "src/company/API/F2CFDocumentListRequester.h"
#include "src/company/ui/CF/F2CFApp.h"
#include "src/company/ui/CF/F2CFDocumentCell.h"
#include "src/company/ui/CF/F2CFDocumentLauncherUtility.h"
#include "src/company/ui/CF/F2CFSegue.h"
#include "src/company/ui/CF/F2CFUI.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Widgets/F2ModalTextTableWidgetView.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"

using namespace platform::ui;

std::shared_ptr<F2WidgetData> F2CFDocumentListWidgetController::widgetDataForParameters(const F2CFDocumentListParameters& parameters) {
    return F2WidgetData::dataWithApp(std::string(kF2AppNameCF), std::string(kWidgetKey), kWidgetVersion, parameters.paramtersDictionary());
}

F2CFDocumentListParameters F2CFDocumentListWidgetController::parametersFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    // Missing data or missing properties give default parameters, so the constructor can pass on
    // whatever it receives.
    if (!data || !data->properties()) return {};
    return F2CFDocumentListParameters::parametersFromDictionary(*data->properties());
}

std::shared_ptr<F2CFDocumentListWidgetController> F2CFDocumentListWidgetController::create(
    const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext,
    std::shared_ptr<F2CFProvider> provider) {
    return std::make_shared<F2CFDocumentListWidgetController>(data, userContext, std::move(provider));
}

// data is copied to the base rather than moved, because parametersFromWidgetData still reads it in
// the same initializer list.
F2CFDocumentListWidgetController::F2CFDocumentListWidgetController(std::shared_ptr<F2WidgetData> data,
                                                                   const std::shared_ptr<F2UserContext>& userContext,
                                                                   std::shared_ptr<F2CFProvider> provider)
    : F2TableWidgetController(data, userContext), provider_(std::move(provider)), parameters_(parametersFromWidgetData(data)) {
    setTitle(kTitle);
    // Overrides any offset and size stored in the widget data: the widget starts at the first
    // filing and asks for its own number of rows.
    parameters_.pageOffset = 0;
    parameters_.pageSize = F2CFApp::numberOfDocumentsInWidget();
}

F2CFDocumentListWidgetController::~F2CFDocumentListWidgetController() {
    if (refreshTask_) refreshTask_->cancel();
}

// Null when there is no widget view or it is of another type, so callers test the result before
// using it.
std::shared_ptr<F2ModalTextTableWidgetView> F2CFDocumentListWidgetController::modalTextView() const {
    return std::dynamic_pointer_cast<F2ModalTextTableWidgetView>(widgetView());
}

std::shared_ptr<F2WidgetView> F2CFDocumentListWidgetController::createWidgetView() {
    auto view = F2ModalTextTableWidgetView::create(reuseIdentifier());
    if (auto table = view->tableView()) {
        table->cellEtchedColor = F2CFUI::widgetCellEtchedColor();
        table->cellBackgroundColor = F2CFUI::widgetCellBackgroundColor();
        // The table takes the cells' colour, so the area below the last row matches the rows.
        table->setBackgroundColor(F2CFUI::widgetCellBackgroundColor());
    }
    return view;
}

void F2CFDocumentListWidgetController::transportRunningStateDidStart() { refresh(false); }

void F2CFDocumentListWidgetController::widgetDidAppear() {
    F2TableWidgetController::widgetDidAppear();
    refresh(false);
}

void F2CFDocumentListWidgetController::widgetDidDisappear() {
    F2TableWidgetController::widgetDidDisappear();
    if (refreshTask_) refreshTask_->cancel();
}

void F2CFDocumentListWidgetController::reloadTable() {
    if (auto table = tableView()) table->reloadData();
}

void F2CFDocumentListWidgetController::refreshWidget(bool force) {
    F2TableWidgetController::refreshWidget(force);
    // The base call above runs even when a fetch is pending; just the second request is held back.
    // A forced refresh is absorbed too and does not replace an unforced one.
    if (refreshTask_ && refreshTask_->isPending()) return;
    if (const auto& bar = header()) bar->showProgressIndicator(true, true);
    // The controller owns refreshTask_, so a strong capture in its callbacks could keep the
    // controller alive through its own task.
    std::weak_ptr<F2CFDocumentListWidgetController> weak =
        std::static_pointer_cast<F2CFDocumentListWidgetController>(shared_from_this());
    // Serves both a missing provider and a failed request. The rows are emptied so that the
    // failure text does not stand over old filings.
    auto fail = [weak](const platform::Error& error) {
        auto self = weak.lock();
        if (!self) return;
        self->model_ = F2CFDocumentFlatModel();
        self->reloadTable();
        KXLOG_WARN(KXConsoleCategory::CF, "Error:%@", error.localizedDescription());
        if (const auto& bar = self->header()) bar->showProgressIndicator(false, true);
        if (auto view = self->modalTextView()) view->showModalText(kFailed);
    };
    // Fails within this call, which also takes down the progress indicator raised above.
    if (!provider_) {
        fail(platform::Error(F2CFDocumentListRequester::kErrorDomain, 0));
        return;
    }
    refreshTask_ = provider_->getDocumentListForParameters(
        parameters_, force,
        [weak](const std::vector<F2CFDocument>& documents, bool, platform::Date) {
            auto self = weak.lock();
            if (!self) return;
            self->model_ = F2CFDocumentFlatModel(documents);
            self->reloadTable();
            if (const auto& bar = self->header()) bar->showProgressIndicator(false, true);
            // Text left by an earlier failure or empty answer has to be cleared when filings
            // arrive, or it would stay over the rows.
            if (auto view = self->modalTextView()) {
                if (documents.empty()) view->showModalText(kNoDocuments);
                else view->clearModalText();
            }
        },
        fail);
}

// parameters_ goes out with the widget's page size in it, so a screen that wants another has to
// set its own, as the constructor of F2CFListViewController does.
void F2CFDocumentListWidgetController::seeMore(const std::shared_ptr<platform::Object>&) {
    F2ViewControllerSegue::performSegue(std::static_pointer_cast<ViewController>(shared_from_this()), F2CFSegue::documentListWithParameters(parameters_), true);
}

std::size_t F2CFDocumentListWidgetController::numberOfRows(TableView&, std::size_t) { return model_.totalNumberOfItems(); }

std::shared_ptr<TableViewCell> F2CFDocumentListWidgetController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2CFDocumentWidgetCell>(tableView.dequeueReusableCell(F2CFDocumentCell::kReuseIdentifier));
    if (!cell) cell = F2CFDocumentWidgetCell::create();
    // The setters run for each document because a reused cell still holds the values of its
    // previous row.
    if (const auto* document = model_.itemAtRow(indexPath.row())) {
        cell->setFormTypeText(document->formType);
        cell->setSourceText(document->reportingEntity);
        cell->setUploadDate(document->uploadDate);
        cell->setPeriodDate(document->periodDate);
        cell->setFileSizeInBytes(document->sizeInBytes);
        cell->setHasUpdates(document->hasRedLine);
        cell->setHasExtraPDF(document->hasExtraPdfTranscript);
    }
    return cell;
}

std::optional<double> F2CFDocumentListWidgetController::heightForRow(TableView&, const IndexPath&) { return kRowHeight; }

void F2CFDocumentListWidgetController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    // A row without a document, or a document without a docId, just loses its highlight.
    if (const auto* document = model_.itemAtRow(indexPath.row()); document && document->docId)
        F2CFDocumentLauncherUtility::create(std::static_pointer_cast<ViewController>(shared_from_this()))
            ->launchDocumentViewerForCFDocument(*document, tableView.cellForRow(indexPath));
    // Runs straight after the launch, even with a sheet still up, so the launcher needs no
    // cancelCallback here.
    tableView.deselectRow(indexPath, true);
}
