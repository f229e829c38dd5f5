#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/mail/MSGManager/MSGTypes.h"
#include "src/mail/ui/F2SPDLModifyHandler.h"

namespace MSG {
struct cPersonage;
}
namespace platform::ui {
class View;
}
class ContactDataProviderDelegate;

// The sixteen sections of a contact card, in display order.
enum ContactSection : std::int32_t {
    ContactSectionMSG9 = 0,
    ContactSectionPhones,
    ContactSectionEmails,
    ContactSectionAddresses,
    ContactSectionSpare,
    ContactSectionJob,
    ContactSectionDetails,
    ContactSectionNotes,
    ContactSectionManager,
    ContactSectionContacts,
    ContactSectionColleagues,
    ContactSectionDirects,
    ContactSectionNews,
    ContactSectionStatistics,
    ContactSectionScrapedPrices,
    ContactSectionGroupMembers,
    ContactSectionCount
};

// The facts a card shows, global across providers: a composite finds a row's owner by id alone.
enum ContactRowID : std::int32_t {
    ContactRowEmail = 0, ContactRowEmail2, ContactRowEmail3, ContactRowMSG9, ContactRowProfileTitle,
    ContactRowProfileName, ContactRowProfileSuffix, ContactRowProfilePostTitle, ContactRowProfileJobTitle,
    ContactRowProfileOrganization, ContactRowProfileAddress, ContactRowProfilePhone, ContactRowProfileEmail,
    ContactRowBusinessPhone1, ContactRowBusinessPhone2, ContactRowCellPhone, ContactRowFaxPhone, ContactRowHomePhone1,
    ContactRowHomePhone2, ContactRowOtherPhone, ContactRowWorkAddress, ContactRowHomeAddress, ContactRowOtherAddress,
    ContactRowStatisticsHeading, ContactRowMsgsComposed, ContactRowMsgReplies, ContactRowZqChats, ContactRowZqPosts,
    ContactRowRuns, ContactRowTmsgs, ContactRowScrapedTotal, ContactRowScrapedBond, ContactRowScrapedCds,
    ContactRowScrapedCdx, ContactRowScrapedCdxTranche, ContactRowScrapedCmoMtge, ContactRowScrapedIndex,
    ContactRowScrapedMuni, ContactRowScrapedLcds, ContactRowScrapedLoan, ContactRowScrapedPool,
    ContactRowAnniversary, ContactRowBirthday, ContactRowAssistant, ContactRowDepartment, ContactRowJobTitle,
    ContactRowManager, ContactRowNickname, ContactRowOffice, ContactRowPartner, ContactRowWebpage, ContactRowPriority,
    ContactRowCategory, ContactRowNotes, ContactRowNewsHeadline, ContactRowGroupMember, ContactRowFonName,
    ContactRowFonAltName, ContactRowFonManager, ContactRowFonDepartment, ContactRowFonOutCode, ContactRowFonEmail,
    ContactRowFonOffice, ContactRowFonDesk,
    ContactRowFonPhoneBase = 65
};

// One source of facts about a person, laid out as rows of the card's sixteen sections; also the
// data source and delegate of the card's table. Subclasses override the values they can answer
// and rebuild their lists in determineWhichRowsToShow only. The delegate is never owned. Main
// thread. Implements the narrow person view the speed-dial edits read.
class ContactDataProvider : public platform::ui::TableViewDataSource,
                            public platform::ui::TableViewDelegate,
                            public F2SPDLPersonProvider,
                            public std::enable_shared_from_this<ContactDataProvider> {
public:
    using RowList = std::vector<std::int32_t>;

    // Makes a provider: the section headers first (through an overridden createSectionHeader),
    // then the rows of what it was handed.
    template <typename T, typename... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto provider = std::make_shared<T>(std::forward<Args>(args)...);
        provider->makeSectionHeaders();
        provider->determineWhichRowsToShow();
        return provider;
    }

    ContactDataProvider();
    ~ContactDataProvider() override;
    ContactDataProvider(const ContactDataProvider&) = delete;
    ContactDataProvider& operator=(const ContactDataProvider&) = delete;

    // Values.
    std::string name() const override { return {}; }
    virtual std::string firm() const { return {}; }
    std::string email() const override { return {}; }
    // Kept 64-bit as the speed-dial edits read it; a user id is an unsigned 32-bit value.
    std::int64_t uuid() const override { return 0; }
    virtual std::int32_t fonid() const { return 0; }
    virtual std::uint32_t peopleid() const { return 0; }
    std::string alias() const override { return {}; }
    virtual std::string badge() const { return {}; }
    virtual std::string outCode() const { return {}; }
    virtual std::string jobTitle() const { return {}; }
    virtual bool isGroup() const { return false; }
    virtual std::shared_ptr<const MSG::cPersonage> obtainPersonage() const { return nullptr; }
    virtual std::int32_t photoID() const { return 0; }
    std::string contactId() const override { return {}; }
    // The biography provider answers true: a composite gives it the birthday row over any other.
    virtual bool isBioDataProvider() const { return false; }

    // Rows.
    virtual std::shared_ptr<platform::ui::View> createSectionHeader(const std::string& text);
    virtual std::optional<std::string> valueForSection(std::int32_t section, std::int32_t rowId) const;
    virtual std::optional<std::string> keyForSection(std::int32_t section, std::int32_t rowId) const;
    virtual void selectedForSection(std::int32_t section, std::int32_t rowId);
    // Fills a card's news cell for a table position; false when the provider draws no news.
    virtual bool updateCell(platform::ui::TableViewCell& /*cell*/, const platform::ui::IndexPath& /*indexPath*/) { return false; }
    virtual std::optional<std::string> valueForRowAtIndexPath(const platform::ui::IndexPath& indexPath) const;
    virtual std::optional<std::string> keyForRowAtIndexPath(const platform::ui::IndexPath& indexPath) const;
    int selectionStyleForRowAtIndexPath(const platform::ui::IndexPath& indexPath) const;
    // The row id at a table position, or none (see the .cpp).
    std::optional<std::int32_t> rowIdForIndexPath(const platform::ui::IndexPath& indexPath) const;
    // The label of a row id in any section; none for the heading and marker rows and ids past 63.
    static std::optional<std::string> labelForRowID(std::int32_t rowId);
    static bool rowHighlights(std::int32_t rowId);

    // Life.
    virtual void requestDetails() {}
    virtual void determineWhichRowsToShow() {}
    virtual void uuidChanged(MSG::UUID /*uuid*/) {}
    virtual void fonidChanged(std::uint32_t /*fonid*/) {}
    virtual void peopleidChanged(std::uint32_t /*peopleid*/) {}
    std::shared_ptr<ContactDataProviderDelegate> delegate() const { return m_delegate.lock(); }
    virtual void setDelegate(std::weak_ptr<ContactDataProviderDelegate> delegate) { m_delegate = std::move(delegate); }

    const RowList& rowsInSection(std::size_t section) const { return m_sectionRows.at(section); }
    const std::shared_ptr<platform::ui::View>& sectionHeader(std::size_t section) const { return m_sectionHeaders.at(section); }

    // Table.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                             const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::View> viewForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    void didScroll(platform::ui::ScrollView& scrollView) override;

protected:
    void makeSectionHeaders();
    void clearRows();
    void appendRow(std::int32_t section, std::int32_t rowId) { m_sectionRows.at(static_cast<std::size_t>(section)).push_back(rowId); }
    std::array<RowList, ContactSectionCount> m_sectionRows;
    std::array<std::shared_ptr<platform::ui::View>, ContactSectionCount> m_sectionHeaders;

private:
    std::weak_ptr<ContactDataProviderDelegate> m_delegate;
};
