#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/dataservices/news/KXAResearchDocumentObserver.h"
#include "src/dataservices/news/KXAResearchManagerDelegate.h"
#include "src/files/ui/ViewControllers/F2FileManagerTableHandlerProtocol.h"
#include "src/files/ui/ViewControllers/Views/F2FileManagerClickDelegate.h"
#include "src/tables/F2TableView/F2TableViewCellDelegate.h"

class F2FileManager;
class F2FileManagerTableHandlerDelegate;
class F2TableView;
class KXAResearchDocument;

// The downloaded list of the file manager screen: three groups of the documents the device holds
// ("File Manager", "News and Research", "Message Attachments"), then "Downloading", then
// "Failed (…)". It keeps no list of its own: every count and row comes from the downloader when
// the table asks, so each document is in one place. Main thread only.
class F2FileManagerOfflineTableHandler : public platform::Object,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate,
                                         public KXAResearchManagerDelegate,
                                         public KXAResearchDocumentObserver,
                                         public F2FileManagerClickDelegate,
                                         public F2FileManagerTableHandlerProtocol,
                                         public F2TableViewCellDelegate {
public:
    using Documents = std::vector<std::shared_ptr<KXAResearchDocument>>;

    static std::shared_ptr<F2FileManagerOfflineTableHandler> create(std::weak_ptr<F2FileManagerTableHandlerDelegate> delegate,
                                                                    std::shared_ptr<F2FileManager> fileManager);
    F2FileManagerOfflineTableHandler(std::weak_ptr<F2FileManagerTableHandlerDelegate> delegate, std::shared_ptr<F2FileManager> fileManager);

    void setTable(const std::shared_ptr<F2TableView>& table) { m_table = table; }
    std::shared_ptr<F2TableView> table() const { return m_table.lock(); }

    // The name and the documents of a group row (section 0); none elsewhere.
    std::optional<std::string> documentsFolderNameForIndexPath(const platform::ui::IndexPath& indexPath) const;
    std::optional<Documents> documentsForIndexPath(const platform::ui::IndexPath& indexPath) const;
    // The document of a queue (1) or failed (2) row still in its list; none past the end.
    std::shared_ptr<KXAResearchDocument> documentForIndexPath(const platform::ui::IndexPath& indexPath) const;
    void didTapDeleteButtonForCell(F2FileManagerCell& cell);

    void tableWillAppear() override;
    void tableDidDisappear() override;
    void uploadsChanged() override {}
    void refresh(bool byUser) override;

    void downloadQueueChangedForResearchManager(KXAResearchManager& manager) override;
    void researchManager(KXAResearchManager& manager, const std::shared_ptr<KXAResearchDocument>& document) override;
    void researchDownloadDeleted(const std::string&) override;
    void downloadCellButtonPressed(F2FileManagerCell& cell) override;
    void downloadCellIconPressed(F2FileManagerCell&) override {}
    // Only the failed rows carry a button, so any cell that has one may swipe.
    std::optional<bool> tableViewCellWillStartSwiping(F2TableViewCell&) override { return true; }

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::IndexPath> willSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<F2FileManagerOfflineTableHandler> self();
    void reload();

    std::weak_ptr<F2TableView> m_table;
    std::shared_ptr<F2FileManager> m_fileManager;
    std::weak_ptr<F2FileManagerTableHandlerDelegate> m_delegate;
};
