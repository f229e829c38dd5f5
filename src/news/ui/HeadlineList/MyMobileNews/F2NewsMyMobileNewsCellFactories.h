/*
 * Declares the phone and pad cell factories, which inherit their base constructors and override
 * just the loading row and its height, so other rows keep the behaviour of the base factories.
 */
#pragma once

#include <memory>

#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListCellFactoryPhone.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLargeCellHeadlineListCellFactoryPad.h"

// De Ruzaru Ruzi's rows: the loading row of a section shows "Error..." once its load failed, and is
// two headline rows high.
class F2NewsMyMobileNewsHeadlineListCellFactoryPhone : public F2NewsHeadlineListCellFactoryPhone {
public:
    using F2NewsHeadlineListCellFactoryPhone::F2NewsHeadlineListCellFactoryPhone;
    std::shared_ptr<platform::ui::TableViewCell> loadingCellForRowAtIndexPath(
        const IndexPath& indexPath, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel,
        TableView& tableView) override;
    double heightForLoadMoreAtIndexPath(const IndexPath& indexPath,
                                        const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel,
                                        TableView& tableView) override;
};

// The pad counterpart of the phone factory, with the same loading row but a height based on the
// pad's own headline cell.
class F2NewsMyMobileNewsLargeCellHeadlineListCellFactoryPad : public F2NewsLargeCellHeadlineListCellFactoryPad {
public:
    // Builds the factory and registers it as an observer of the story loader. The inherited
    // constructor stays public, but calling it directly skips that registration, so use this
    // method wherever the factory has to hear from the loader.
    static std::shared_ptr<F2NewsMyMobileNewsLargeCellHeadlineListCellFactoryPad> create(
        std::shared_ptr<F2NewsStoryLoader> storyLoader, std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer);
    using F2NewsLargeCellHeadlineListCellFactoryPad::F2NewsLargeCellHeadlineListCellFactoryPad;
    std::shared_ptr<platform::ui::TableViewCell> loadingCellForRowAtIndexPath(
        const IndexPath& indexPath, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel,
        TableView& tableView) override;
    double heightForLoadMoreAtIndexPath(const IndexPath& indexPath,
                                        const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel,
                                        TableView& tableView) override;
};
