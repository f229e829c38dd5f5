#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <utility>

#include "platform/app/Device.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/lists/F2MessageListProtocols.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

namespace platform::ui {
class Image;
}
class F2MessageFolderList;
class F2MessageService;
class F2TableView;

// The tag picker of one message: the inbox, the categories and the folders of the owner's folder
// list, read once at creation. In move mode (`kTaggingModeMove`) a tapped row goes to
// `moveSelectedRow` (the forms decide) and the active folder's row cannot be chosen; in label mode
// rows are check boxes. `applyTags` sends the difference between the message's tags and `msgTags`
// to the message service; the delegate hears the folder names only after an apply that changed
// something. Main thread.
class F2MessageTagController : public F2ViewController, public platform::ui::TableViewDataSource, public F2TableViewDelegate {
public:
    static constexpr int kTaggingModeMove = 0;
    static constexpr int kTaggingModeLabel = 1;

    F2MessageTagController(const std::shared_ptr<F2UserContext>& userContext, F2MessageHeader::Ptr header,
                           std::shared_ptr<F2MessageService> service, int taggingMode);
    ~F2MessageTagController() override;

    bool isMove() const { return taggingMode_ == kTaggingModeMove; }
    const F2MessageHeader::Ptr& messageHeader() const { return messageHeader_; }
    const std::optional<std::string>& activeFolderId() const { return activeFolderId_; }
    void setActiveFolderId(std::optional<std::string> id) { activeFolderId_ = std::move(id); }
    std::vector<std::string>& msgTags() { return msgTags_; }
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    std::shared_ptr<F2MessageTagControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2MessageTagControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    bool changed() const { return changed_; }

    void applyTags();
    void sendNotification() { sendNotificationForTags(msgTags_); }
    void sendNotificationForTags(const std::vector<std::string>& tagIds);
    // Move mode: a folder row was tapped (nothing here).
    virtual void moveSelectedRow(platform::ui::TableViewCell& cell, platform::ui::TableView& table, const std::string& tagId);

    void viewDidLoad() override;
    // Every orientation but upside-down portrait, on both devices.
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    // The difference of two tag sets: ids of `now` missing from `before`, then ids of `before`
    // missing from `now`, each in its order.
    static void computeTagDelta(const std::vector<std::string>& before, const std::vector<std::string>& now,
                                std::vector<std::string>& additions, std::vector<std::string>& removals);
    const std::vector<std::string>& tagList() const { return m_tagList; }
    const std::vector<std::string>& categoryList() const { return m_categoryList; }

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    bool shouldHighlight(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::IndexPath> willSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    // The row's folder id and name; none beyond the lists.
    std::optional<std::pair<std::string, std::string>> rowAt(const platform::ui::IndexPath& indexPath) const;
    std::shared_ptr<F2MessageFolderList> ownersFolderList() const;
    // Move mode: the row of the folder the message is seen in, which cannot be chosen.
    bool isActiveFolderRow(const platform::ui::IndexPath& indexPath) const;

private:
    void populateDataWithFolderList(const F2MessageFolderList& list);

    std::vector<std::string> m_tagList, m_tagNamesList, m_categoryList, m_categoryNamesList;
    F2MessageFolder::Ptr inboxFolder_;
    std::shared_ptr<platform::ui::Image> checkedImage_, uncheckedImage_;
    F2MessageHeader::Ptr messageHeader_;
    std::shared_ptr<F2MessageService> service_;
    const int taggingMode_;
    std::optional<std::string> activeFolderId_;
    std::vector<std::string> msgTags_;
    std::shared_ptr<F2TableView> tableView_;
    std::weak_ptr<F2MessageTagControllerDelegate> delegate_;
    bool changed_ = false;
};
