#pragma once

#include <map>
#include <memory>
#include <vector>

#include "src/contacts/ui/ContactDataProvider.h"
#include "src/contacts/ui/ContactDataProviderDelegate.h"

// Shows an ordered list of child providers as one card: every section lists the children's rows
// in child order; each row id has one owner for the whole card (the first child that listed it,
// except that the biography always owns the birthday); phones, e-mails and addresses that repeat a
// value, and details that repeat a label, show once (the earliest row wins). Identity answers come
// from the first child that knows. Relays every child event to its own delegate. Draws no cells.
class CompositeDataProvider : public ContactDataProvider, public ContactDataProviderDelegate {
public:
    ~CompositeDataProvider() override;

    void appendDataProvider(const std::shared_ptr<ContactDataProvider>& child);
    const std::vector<std::shared_ptr<ContactDataProvider>>& dataProviders() const { return m_dataProviders; }
    // The child answering for a row id, or null.
    std::shared_ptr<ContactDataProvider> ownerOfRowID(std::int32_t rowId) const;
    void setDelegate(std::weak_ptr<ContactDataProviderDelegate> delegate) override;

    // Identity.
    std::string name() const override;
    std::string firm() const override;
    std::string alias() const override;
    std::string email() const override;
    std::string badge() const override;
    std::string outCode() const override;
    std::string jobTitle() const override;
    std::string contactId() const override;
    std::int64_t uuid() const override;
    std::int32_t fonid() const override;
    std::uint32_t peopleid() const override;
    std::int32_t photoID() const override;
    std::shared_ptr<const MSG::cPersonage> obtainPersonage() const override;

    // Rows.
    std::optional<std::string> valueForSection(std::int32_t section, std::int32_t rowId) const override;
    std::optional<std::string> keyForSection(std::int32_t section, std::int32_t rowId) const override;
    void selectedForSection(std::int32_t section, std::int32_t rowId) override;
    std::optional<std::string> valueForRowAtIndexPath(const platform::ui::IndexPath& indexPath) const override;
    std::optional<std::string> keyForRowAtIndexPath(const platform::ui::IndexPath& indexPath) const override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // Work on all children.
    void requestDetails() override;
    void determineWhichRowsToShow() override;
    void uuidChanged(MSG::UUID uuid) override;
    void fonidChanged(std::uint32_t fonid) override;
    void peopleidChanged(std::uint32_t peopleid) override;

    // From the children.
    void pushContactListForArray(const std::vector<F2FonContactInfo>& people, const std::string& title) override;
    void launchComposeControllerWithEmailAddress(const std::string& email) override;
    void pushContactViewForPerson(const std::shared_ptr<const MSG::cPersonage>& personage) override;
    void launchNewsForSUID(const std::string& suid, const std::shared_ptr<F2NewsHeadlineList>& headlineList,
                           std::uint32_t index) override;
    void launchNewsForPersonId(std::uint32_t personId, const std::string& name) override;
    void dataUpdated() override;
    void refreshUserPresence() override {}

    void refreshSections();

private:
    void refreshSection(std::size_t section);
    void dedupSection(std::size_t section, bool byValue);
    // The owner and id answering a table position (group members and news by index), or none.
    std::pair<std::shared_ptr<ContactDataProvider>, std::int32_t> routeForIndexPath(const platform::ui::IndexPath& indexPath) const;
    std::weak_ptr<ContactDataProviderDelegate> selfAsDelegate();
    template <typename T>
    T firstText(T (ContactDataProvider::*getter)() const) const;
    template <typename T>
    T firstNonZero(T (ContactDataProvider::*getter)() const) const;

    std::vector<std::shared_ptr<ContactDataProvider>> m_dataProviders;
    std::map<std::int32_t, std::weak_ptr<ContactDataProvider>> m_idDict;  // never cleared
};
