/*
 * Builds the loading row and its height for company lists, in a phone and a tablet variant. Both
 * variants get the cell from one helper, which picks the loading or the error mode from the
 * section model. They differ in the base class and in the cell height that they multiply.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataHeadlineListCellFactory.h"

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Utils/F2NewsServiceError.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLoadMoreCell.h"
#include "src/news/ui/HeadlineList/Views/F2News2HeadlineCellView.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"

namespace {

std::shared_ptr<platform::ui::TableViewCell> companyLoadingCell(
    platform::ui::TableView& tableView, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel) {
    auto cell = F2NewsLoadMoreCell::loadingCellWithTableView(tableView);
    // Without a section model there is no error to read, so the row falls back to the loading
    // mode.
    auto error = sectionModel ? sectionModel->error() : std::nullopt;
    if (error) {
        cell->setMode(F2LoadingCell::kModeError);
        cell->setErrorText(F2NewsServiceError::errorMessage(*error));
    } else {
        cell->setMode(F2LoadingCell::kModeLoading);
    }
    return cell;
}

}  // namespace

std::shared_ptr<platform::ui::TableViewCell> F2NewsCompanyDataHeadlineListCellFactoryPhone::loadingCellForRowAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel, TableView& tableView) {
    return companyLoadingCell(tableView, sectionModel);
}

double F2NewsCompanyDataHeadlineListCellFactoryPhone::heightForLoadMoreAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView&) {
    // The cell height loses its fraction before the multiplication, and the halving is integer
    // division: a height of 44.5 with 5 headlines gives 44 * 2 = 88.
    return static_cast<double>(static_cast<int>(F2NewsHeadlinesCellView::cellHeight()) * (m_headlinesPerCompany / 2));
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsCompanyDataHeadlineListCellFactoryPad::loadingCellForRowAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel, TableView& tableView) {
    return companyLoadingCell(tableView, sectionModel);
}

double F2NewsCompanyDataHeadlineListCellFactoryPad::heightForLoadMoreAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView&) {
    // Only the headline count is rounded here, the cell height keeps its fraction: with 58 points,
    // 5 headlines give 58 * 2 = 116 and 1 headline gives 0.
    return F2News2HeadlineCellView::cellHeight() * (m_headlinesPerCompany / 2);
}
