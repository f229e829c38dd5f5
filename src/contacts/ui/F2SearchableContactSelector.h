#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/people/API/F2PeoplePresenceSubscriber.h"

namespace MSG {
class cContact;
struct cPersonage;
}  // namespace MSG
namespace platform::ui {
class Image;
class IndexPath;
class TableView;
class TableViewCell;
class View;
}  // namespace platform::ui
class CocoaTransactionCallback;
class CocoaTransactionResult;
class F2ContactCellView;
class F2ContactCellViewPhotoPopulator;
class F2SearchableContactSelectorDelegate;
class F2UserContext;

// One source of people for the people search: takes the search text, keeps its own ordered
// results, draws each as a row, drops results an earlier source already shows (by user id; 0
// matches nothing) and hands a tapped result to its creator's callback. The owner hears on the
// main thread. Main thread, except where a source says otherwise.
class F2SearchableContactSelector : public F2PeoplePresenceSubscriber,
                                    public std::enable_shared_from_this<F2SearchableContactSelector> {
public:
    // How result cells are made: F2ContactCellView's own maker unless a subclass's is set.
    using CellClass = std::function<std::shared_ptr<F2ContactCellView>(platform::ui::TableView& table)>;
    using UuidList = std::vector<std::uint32_t>;

    explicit F2SearchableContactSelector(std::weak_ptr<F2UserContext> userContext);
    ~F2SearchableContactSelector() override;
    F2SearchableContactSelector(const F2SearchableContactSelector&) = delete;
    F2SearchableContactSelector& operator=(const F2SearchableContactSelector&) = delete;

    // The contract.
    virtual void search(const std::string& text);
    virtual void fetchNextPageOfResults() {}
    virtual std::size_t resultCount() const { return 0; }
    virtual std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                                    const platform::ui::IndexPath& indexPath);
    virtual void didSelectIndex(std::size_t /*index*/) {}
    // A view above the source's rows and its height; no source has one yet, so the search list
    // shows the source's title alone.
    virtual std::shared_ptr<platform::ui::View> sectionHeader() const { return nullptr; }
    virtual double sectionHeaderHeight() const { return 0; }
    // Drops results whose user id is claimed; answers the ids of those kept (none: nothing kept
    // that counts).
    virtual std::optional<UuidList> deDup(platform::ui::TableView& table, const UuidList& claimed);
    virtual std::optional<std::string> displayName() const { return std::nullopt; }
    virtual void startMonitoring() {}
    virtual void stopMonitoring();
    virtual void setSelectedContact(const std::shared_ptr<const MSG::cContact>& /*contact*/) {}
    virtual void setSelectedPersonage(const std::shared_ptr<const MSG::cPersonage>& /*personage*/) {}

    void setDelegate(std::weak_ptr<F2SearchableContactSelectorDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<F2SearchableContactSelectorDelegate> delegate() const { return m_delegate.lock(); }
    void setPhotoPopulator(std::weak_ptr<F2ContactCellViewPhotoPopulator> populator) { m_photoPopulator = std::move(populator); }
    std::shared_ptr<F2ContactCellViewPhotoPopulator> photoPopulator() const { return m_photoPopulator.lock(); }
    std::shared_ptr<F2UserContext> userContext() const { return m_userContext.lock(); }
    // A null maker is refused: the cell class stays.
    void setCellClass(CellClass cellClass);
    bool usesBaseCellClass() const { return m_baseCellClass; }
    bool isSearching() const { return m_isSearching; }
    bool hasMoreResults() const { return m_hasMoreResults; }
    const PresenceMap& presenceDictionary() const { return m_presenceDictionary; }

    // Helpers. The owner hears on the main thread: at once when already there, else later.
    void didUpdateResults();
    void didFinishSearching();
    static std::shared_ptr<platform::ui::Image> getPhotoIfAvailable(std::uint32_t photoId);
    void fetchPhoto(std::uint32_t photoId, std::uint32_t uuid);
    void photoResponse(const std::shared_ptr<CocoaTransactionResult>& result);
    void gotPresence(F2PeoplePresenceService& service, const PresenceMap& presence) override;

protected:
    std::shared_ptr<F2ContactCellView> makeCell(platform::ui::TableView& table) const;
    void setHasMoreResults(bool more) { m_hasMoreResults = more; }
    void setPresenceDictionary(const PresenceMap& presence) { m_presenceDictionary = presence; }

private:
    void toOwnerOnMain(std::function<void(F2SearchableContactSelectorDelegate&, F2SearchableContactSelector&)> call);

    std::weak_ptr<F2SearchableContactSelectorDelegate> m_delegate;
    std::weak_ptr<F2ContactCellViewPhotoPopulator> m_photoPopulator;
    std::weak_ptr<F2UserContext> m_userContext;
    CellClass m_cellClass;
    bool m_baseCellClass = true;
    PresenceMap m_presenceDictionary;
    bool m_hasMoreResults = false;
    std::atomic<bool> m_isSearching{false};
    std::shared_ptr<CocoaTransactionCallback> m_photoCallback;
};
