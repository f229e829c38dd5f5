/*
 * Supplies the default behaviour of a contact card's table: positions become row ids through
 * m_sectionRows, and ids become labels, values and selection actions through virtual methods. A
 * subclass fills the lists with appendRow and overrides the value and selection hooks; the table
 * methods here then work on its rows unchanged. Labels come from one fixed array indexed by row
 * id. Out-of-range positions yield no value, no label and no action.
 */
#include "src/contacts/ui/ContactDataProvider.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/contacts/ui/ContactDataProviderDelegate.h"
#include "src/mail/MSGManager/cPersonage.h"

namespace {

// Shared by the phone and e-mail sections, which carry the same heading.
constexpr const char* kContactDetails = "Contact Details";

// Labels of ids 0 to 63 (null: none).
constexpr const char* kLabels[ContactRowFonDesk + 1] = {
    "Email", "Email 2", "Email 3", "MSG9", "Title", "Name", "Suffix", "Post Title", "Job Title", "Organization",
    "Address", "Phone", "Email", "Work", "Work 2", "Cell", "Fax", "Home", "Home 2", "Other", "Work", "Home", "Other",
    nullptr, "MSGs Composed", "MSG Replies", "ZQ Chats", "ZQ Posts", "RUNS", "TMSGs", "Total Number", "Bond", "CDS",
    "CDX", "CDX Tranche", "CMO/Mtge", "Index", "Muni", "LCDS", "Loan", "Pool", "Anniversary", "Birthday", "Assistant",
    "Department", "Job Title", "Manager", "Nickname", "Office", "Partner", "Webpage", "Priority", "Category", "Notes",
    nullptr, nullptr, "Name", "Alt. Name", "Manager", "Department", "OUT Code", "Email", "Office", "Desk",
};

}  // namespace

ContactDataProvider::ContactDataProvider() = default;
ContactDataProvider::~ContactDataProvider() = default;

// Runs after construction, from make(), because a virtual call inside the base constructor would
// not reach a subclass's createSectionHeader. Sections missing from this table keep a null header.
void ContactDataProvider::makeSectionHeaders() {
    const struct {
        ContactSection section;
        const char* text;
    } headers[] = {
        {ContactSectionPhones, kContactDetails},
        {ContactSectionEmails, kContactDetails},
        {ContactSectionStatistics, "User Statistics (Past 30 Days)"},
        {ContactSectionScrapedPrices, "Scraped Prices Received in MSGs"},
        {ContactSectionGroupMembers, "Group Members"},
        {ContactSectionNews, "News"},
        {ContactSectionManager, "Manager"},
        {ContactSectionColleagues, "Colleagues"},
        {ContactSectionDirects, "Directs"},
        {ContactSectionContacts, "Contacts"},
    };
    for (const auto& h : headers) m_sectionHeaders[h.section] = createSectionHeader(h.text);
}

// Empties the lists but leaves the headers, so rows can be rebuilt without making the headers
// again.
void ContactDataProvider::clearRows() {
    for (auto& rows : m_sectionRows) rows.clear();
}

std::shared_ptr<platform::ui::View> ContactDataProvider::createSectionHeader(const std::string&) { return nullptr; }

std::optional<std::string> ContactDataProvider::valueForSection(std::int32_t, std::int32_t) const { return std::nullopt; }

// The array is indexed by the id itself, so its order must follow ContactRowID: 42 gives
// "Birthday", 23 is a null entry and gives none, and 65 lies past the end and gives none. A new id
// in the middle of the enum needs a label at the same place.
std::optional<std::string> ContactDataProvider::labelForRowID(std::int32_t rowId) {
    if (rowId < 0 || rowId > ContactRowFonDesk || !kLabels[rowId]) return std::nullopt;
    return std::string(kLabels[rowId]);
}

// The section plays no part by default; a subclass whose labels depend on it must override this.
std::optional<std::string> ContactDataProvider::keyForSection(std::int32_t, std::int32_t rowId) const {
    return labelForRowID(rowId);
}

void ContactDataProvider::selectedForSection(std::int32_t, std::int32_t) {}

// Phone numbers from ContactRowFonPhoneBase up have no names of their own, hence the open range:
// 65 and 70 highlight, 64 does not. The fax row, 16, is not listed and stays plain.
bool ContactDataProvider::rowHighlights(std::int32_t rowId) {
    switch (rowId) {
    case ContactRowEmail: case ContactRowEmail2: case ContactRowEmail3: case ContactRowProfilePhone:
    case ContactRowProfileEmail: case ContactRowBusinessPhone1: case ContactRowBusinessPhone2: case ContactRowCellPhone:
    case ContactRowHomePhone1: case ContactRowHomePhone2: case ContactRowOtherPhone: case ContactRowFonManager:
    case ContactRowFonEmail:
        return true;
    default:
        return rowId >= ContactRowFonPhoneBase;
    }
}

// A group member index is returned without a range check, so whoever uses it must check it against
// the members. Elsewhere a result is an id that really stands in the section's list.
std::optional<std::int32_t> ContactDataProvider::rowIdForIndexPath(const platform::ui::IndexPath& indexPath) const {
    const std::size_t section = indexPath.section();
    const std::size_t row = indexPath.row();
    // Group members are addressed by their index: the row index is the id.
    if (section == ContactSectionGroupMembers) return static_cast<std::int32_t>(row);
    if (section >= ContactSectionCount) return std::nullopt;
    const RowList& rows = m_sectionRows[section];
    if (row >= rows.size()) return std::nullopt;
    return rows[row];
}

// Goes through the virtual valueForSection, so a subclass normally overrides that and leaves the
// position lookup alone.
std::optional<std::string> ContactDataProvider::valueForRowAtIndexPath(const platform::ui::IndexPath& indexPath) const {
    const auto rowId = rowIdForIndexPath(indexPath);
    if (!rowId) return std::nullopt;
    return valueForSection(static_cast<std::int32_t>(indexPath.section()), *rowId);
}

std::optional<std::string> ContactDataProvider::keyForRowAtIndexPath(const platform::ui::IndexPath& indexPath) const {
    const auto rowId = rowIdForIndexPath(indexPath);
    if (!rowId) return std::nullopt;
    return keyForSection(static_cast<std::int32_t>(indexPath.section()), *rowId);
}

// Reads the list directly instead of calling rowIdForIndexPath, whose member indexes are not fact
// ids: member 0 would otherwise be taken for ContactRowEmail and highlighted.
int ContactDataProvider::selectionStyleForRowAtIndexPath(const platform::ui::IndexPath& indexPath) const {
    const std::size_t section = indexPath.section();
    if (section >= ContactSectionCount) return 0;
    const RowList& rows = m_sectionRows[section];
    if (indexPath.row() >= rows.size()) return 0;
    return rowHighlights(rows[indexPath.row()]) ? 1 : 0;
}

// The count is constant, so a section number always equals its ContactSection value; an empty
// section simply has zero rows.
std::size_t ContactDataProvider::numberOfSections(platform::ui::TableView&) { return ContactSectionCount; }

std::size_t ContactDataProvider::numberOfRows(platform::ui::TableView&, std::size_t section) {
    return section < ContactSectionCount ? m_sectionRows[section].size() : 0;
}

std::shared_ptr<platform::ui::TableViewCell> ContactDataProvider::cellForRow(platform::ui::TableView&,
                                                                             const platform::ui::IndexPath&) {
    // Providers that draw cells override this; a bare cell keeps the table's contract.
    return platform::ui::TableViewCell::create();
}

// The highlight is cleared first, so it goes away even when the position has no row id and nothing
// else happens.
void ContactDataProvider::didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    const auto rowId = rowIdForIndexPath(indexPath);
    if (!rowId) return;
    selectedForSection(static_cast<std::int32_t>(indexPath.section()), *rowId);
}

// An empty view paired with the 1.0 height below leaves only a thin gap after each section.
std::shared_ptr<platform::ui::View> ContactDataProvider::viewForFooter(platform::ui::TableView&, std::size_t) {
    return platform::ui::View::create(platform::ui::Rect{});
}

std::optional<double> ContactDataProvider::heightForFooter(platform::ui::TableView&, std::size_t) { return 1.0; }

// Scrolling ends any text editing in the window. A scroll view that is not in a window has none to
// return, hence the test.
void ContactDataProvider::didScroll(platform::ui::ScrollView& scrollView) {
    if (const auto window = scrollView.window()) window->endEditing(true);
}
