/*
 * Ties a table widget to a provider of filings: one object holds the request, the task that runs
 * it and the model its rows come from. The hooks overridden from F2TableWidgetController start and
 * drop the fetch and supply the rows. parameters_ stays as the constructor set it, while
 * refreshTask_ and model_ change as fetches start and end.
 */
#pragma once

#include <memory>

#include "src/company/Model/F2CFDocumentFlatModel.h"
#include "src/company/Model/F2CFDocumentListParameters.h"
#include "src/home/ui/Widgets/F2TableWidgetController.h"

class F2AsyncTask;
class F2CFProvider;
class F2ModalTextTableWidgetView;

// "COMPANY FILINGS": the latest filings (at most 50) of the securities in its data, on the pad's
// quote. Fetches when shown, when the transport starts and when asked; a fetch under way absorbs
// the others, and hiding the widget drops it. "See more" opens the full list. Main thread only.
class F2CFDocumentListWidgetController : public F2TableWidgetController {
public:
    static constexpr const char* kWidgetKey = "CFDocumentList";
    // Stored in the widget data beside the key; parametersFromWidgetData does not check it.
    static constexpr std::int32_t kWidgetVersion = 1;
    static constexpr const char* kTitle = "COMPANY FILINGS";
    static constexpr const char* kNoDocuments = "No documents found";
    static constexpr const char* kFailed = "Failed to load documents";
    static constexpr double kRowHeight = 208;

    // Inverse of parametersFromWidgetData, so both sides must agree on the dictionary's keys.
    static std::shared_ptr<F2WidgetData> widgetDataForParameters(const F2CFDocumentListParameters& parameters);
    static F2CFDocumentListParameters parametersFromWidgetData(const std::shared_ptr<F2WidgetData>& data);

    static std::shared_ptr<F2CFDocumentListWidgetController> create(const std::shared_ptr<F2WidgetData>& data,
                                                                    const std::shared_ptr<F2UserContext>& userContext,
                                                                    std::shared_ptr<F2CFProvider> provider);
    // Public for make_shared. A shared_ptr has to own the object, since refreshWidget, seeMore and
    // didSelect call shared_from_this.
    F2CFDocumentListWidgetController(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                                     std::shared_ptr<F2CFProvider> provider);
    ~F2CFDocumentListWidgetController() override;

    const F2CFDocumentListParameters& parameters() const { return parameters_; }
    // Refers to the live model, which the next answer replaces; do not keep pointers to its
    // documents beyond that.
    const F2CFDocumentFlatModel& model() const { return model_; }
    std::shared_ptr<F2ModalTextTableWidgetView> modalTextView() const;

    std::shared_ptr<F2WidgetView> createWidgetView() override;
    void transportRunningStateDidStart() override;
    void widgetDidAppear() override;
    void widgetDidDisappear() override;
    void refreshWidget(bool force) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    void reloadTable();

    // May be null, in which case refreshWidget shows the failure text.
    std::shared_ptr<F2CFProvider> provider_;
    F2CFDocumentListParameters parameters_;
    // Null until the first fetch and kept after it ends, so isPending tells whether one is under
    // way.
    std::shared_ptr<F2AsyncTask> refreshTask_;
    // Empty before the first answer and after a failure. Follow a change with reloadTable, or the
    // table's rows no longer match it.
    F2CFDocumentFlatModel model_;
};
