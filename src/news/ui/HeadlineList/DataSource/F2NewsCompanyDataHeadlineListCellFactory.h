#pragma once

#include <memory>

#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListCellFactoryPad.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListCellFactoryPhone.h"

// The rows of a list of companies with a few headlines each: the loading row of a company whose
// headlines failed shows the error's text, and it is as tall as half the company's headlines
// (rounded down), so the list does not jump when they arrive.
class F2NewsCompanyDataHeadlineListCellFactoryPhone : public F2NewsHeadlineListCellFactoryPhone {
public:
    F2NewsCompanyDataHeadlineListCellFactoryPhone(std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer,
                                                  int headlinesPerCompany)
        : F2NewsHeadlineListCellFactoryPhone(std::move(seguePerformer)), m_headlinesPerCompany(headlinesPerCompany) {}
    int headlinesPerCompany() const { return m_headlinesPerCompany; }

    std::shared_ptr<platform::ui::TableViewCell> loadingCellForRowAtIndexPath(
        const IndexPath& indexPath, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel,
        TableView& tableView) override;
    double heightForLoadMoreAtIndexPath(const IndexPath& indexPath,
                                        const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel,
                                        TableView& tableView) override;

private:
    int m_headlinesPerCompany;
};

class F2NewsCompanyDataHeadlineListCellFactoryPad : public F2NewsHeadlineListCellFactoryPad {
public:
    F2NewsCompanyDataHeadlineListCellFactoryPad(std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer,
                                                int headlinesPerCompany)
        : F2NewsHeadlineListCellFactoryPad(std::move(seguePerformer)), m_headlinesPerCompany(headlinesPerCompany) {}
    int headlinesPerCompany() const { return m_headlinesPerCompany; }

    std::shared_ptr<platform::ui::TableViewCell> loadingCellForRowAtIndexPath(
        const IndexPath& indexPath, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel,
        TableView& tableView) override;
    double heightForLoadMoreAtIndexPath(const IndexPath& indexPath,
                                        const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel,
                                        TableView& tableView) override;

private:
    int m_headlinesPerCompany;
};
