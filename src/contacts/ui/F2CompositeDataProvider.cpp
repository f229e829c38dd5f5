/*
 * Shows one contact card by merging the rows of several child providers into fixed sections,
 * adding headings, row caps, photos and presence. The children supply counts, keys and values;
 * this class decides how many rows appear, which row turns into the "show more" row, and which
 * kind of cell draws each section. People rows come straight from the record of the last directory
 * child, so photo ids that arrive later are written back into that record. Photos travel from a
 * row to the people core and return through its delegate calls, while presence is subscribed for
 * the people shown and kept in a map that the rows read.
 */
#include "src/contacts/ui/F2CompositeDataProvider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextLayout.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/contacts/ui/F2FonDataProvider.h"
#include "src/contacts/ui/SpdlDataProvider.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewSectionHeader.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

constexpr const char* kCardGroupMemberCell = "groupMemberCell";

// The theme may have no such font; the system font of the same size then keeps measuring and
// drawing possible.
Font cardFace(std::optional<Font> (*maker)(double), double size) {
    const auto font = maker(size);
    return font ? *font : Font::systemFont(size);
}

// Only the ASCII letters a to z change, so the bytes of multi-byte UTF-8 characters pass through
// intact.
std::string cardUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Counts line breaks plus one: "a\nb" gives 2, while absent and empty text both give 1, so a row
// has a height of at least one line.
std::size_t cardLineCount(const std::optional<std::string>& text) {
    if (!text) return 1;
    return static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n')) + 1;
}

// How many rows a section shows before the rest hides, or 0 for no cap.
std::size_t cardCapOf(std::size_t section) {
    // For phones, addresses and news, the last row under the cap is the one that may turn into the
    // disclosure row. These caps must therefore stay one above the offsets in
    // positionWithinHiddenDisclosure: 4 and 3, 2 and 1, 5 and 4.
    switch (section) {
    case ContactSectionPhones: return 4;
    case ContactSectionAddresses: return 2;
    case ContactSectionContacts: return 3;
    case ContactSectionColleagues:
    case ContactSectionDirects: return 2;
    case ContactSectionNews: return 5;
    default: return 0;
    }
}

bool cardIsPeopleSection(std::size_t section) {
    // Relies on the order of the section values: whatever lies between manager and directs is
    // drawn, sized and tapped as a person.
    return section >= ContactSectionManager && section <= ContactSectionDirects;
}

std::shared_ptr<Label> cardCellLabel(std::int64_t tag, const Rect& frame, const Font& font, const Color& colour) {
    auto label = Label::create(frame);
    label->setTag(tag);
    label->setFont(font);
    label->setTextColor(colour);
    label->setHighlightedTextColor(Color::black());
    label->setBackgroundColor(Color::clear());
    return label;
}

// Allows shrinking to about 10 points: a 14 point font may scale to 10/14, about 0.71. Fonts of 10
// points or less get a scale of 1 and do not shrink. The label's font has to be set before this
// call, since the scale is worked out from it.
void cardShrinkToFit(Label& label) {
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumScaleFactor(std::min(1.0, 10.0 / label.font().size));
}

}  // namespace

// The people core is attached here and not in the constructor, because becoming its delegate needs
// shared_from_this, which works only once the provider is owned by a shared_ptr. Without a user
// context or a factory hook there is no core, and photos are simply not requested.
std::shared_ptr<F2CompositeDataProvider> F2CompositeDataProvider::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    auto provider = ContactDataProvider::make<F2CompositeDataProvider>(userContext);
    const auto& hooks = F2ContactsHooks::shared();
    if (hooks.makePeopleCore && userContext) provider->setPeopleCore(hooks.makePeopleCore(userContext));
    return provider;
}

F2CompositeDataProvider::F2CompositeDataProvider(const std::shared_ptr<F2UserContext>& userContext)
    : m_presenceService(userContext ? userContext->peoplePresenceService() : nullptr) {}

F2CompositeDataProvider::~F2CompositeDataProvider() {
    // The raw pointer is used because shared_from_this is no longer available during destruction.
    if (m_presenceService) m_presenceService->unsubscribe(this);
}

void F2CompositeDataProvider::setPeopleCore(std::shared_ptr<F2PeopleCore> core) {
    m_peopleCore = std::move(core);
    if (m_peopleCore)
        m_peopleCore->setDelegate(std::dynamic_pointer_cast<F2CompositeDataProvider>(shared_from_this()));
}

// Only whether a section has a header counts: the header views are made anew for each showing.
std::shared_ptr<View> F2CompositeDataProvider::createSectionHeader(const std::string&) { return View::create(Rect{}); }

bool F2CompositeDataProvider::isGroup() const {
    return std::any_of(dataProviders().begin(), dataProviders().end(), [](const auto& c) { return c->isGroup(); });
}

// The table belongs to the delegate and is looked up on each call; without a delegate the result
// is null and callers have to cope with that.
std::shared_ptr<TableView> F2CompositeDataProvider::tableView() const {
    const auto d = delegate();
    return d ? d->tableView() : nullptr;
}

std::vector<std::shared_ptr<F2FonDataProvider>> F2CompositeDataProvider::fonChildren() const {
    std::vector<std::shared_ptr<F2FonDataProvider>> out;
    for (const auto& child : dataProviders())
        if (auto fon = std::dynamic_pointer_cast<F2FonDataProvider>(child)) out.push_back(std::move(fon));
    return out;
}

// The entries point into the child's own record, so changes made through them stick, but they are
// valid only until that record or its lists change. Use them at once and do not store them. Only
// contacts carry a note; for the others the note pointer is null.
std::vector<F2CompositeDataProvider::PersonEntry> F2CompositeDataProvider::peopleArrayForSection(std::size_t section) const {
    const auto children = fonChildren();
    if (children.empty() || !cardIsPeopleSection(section)) return {};
    // With several directory children, the last one supplies the people rows.
    F2FonInfo& record = children.back()->record();
    std::vector<PersonEntry> out;
    switch (section) {
    case ContactSectionManager:
        if (record.manager) out.push_back({&*record.manager, nullptr});
        break;
    case ContactSectionContacts:
        for (auto& contact : record.contactList.contacts) out.push_back({&contact.info, &contact.note});
        break;
    case ContactSectionColleagues:
        for (auto& person : record.colleagues) out.push_back({&person, nullptr});
        break;
    // Directs land here, since the check above has already turned away sections outside the people
    // range.
    default:
        for (auto& person : record.directs) out.push_back({&person, nullptr});
        break;
    }
    return out;
}

// --- Disclosure.

std::size_t F2CompositeDataProvider::fullCount(TableView& tableView, std::size_t section) {
    // The qualified call reaches the base's uncapped count. A plain numberOfRows would come back
    // to the override below, which calls this method, and never end.
    return CompositeDataProvider::numberOfRows(tableView, section);
}

// Gives the row's distance from the place where the disclosure row would stand, with 0 meaning
// exactly there. The result is -2 once the section is opened and -1 for sections without such a
// row; people sections use a header button instead.
std::int32_t F2CompositeDataProvider::positionWithinHiddenDisclosure(const IndexPath& indexPath) const {
    const auto section = static_cast<std::int32_t>(indexPath.section());
    if (m_fullyDisclosedSections.count(section)) return -2;
    const auto row = static_cast<std::int32_t>(indexPath.row());
    switch (section) {
    case ContactSectionPhones: return row - 3;
    case ContactSectionAddresses: return row - 1;
    case ContactSectionNews: return row - 4;
    default: return -1;
    }
}

bool F2CompositeDataProvider::isLastRowInTableView(TableView& tableView, const IndexPath& indexPath) {
    // Compares with the uncapped count, so the last visible row of a shortened section is not
    // taken for the last one.
    return indexPath.row() + 1 == fullCount(tableView, indexPath.section());
}

// Four phones fit under the cap of 4, so row 3 is the last and shows its number. With six, row 3
// still has position 0 but is not the last, so it becomes the "show more" row and rows 3 to 5 wait
// behind it.
bool F2CompositeDataProvider::isDisclosureRow(TableView& tableView, const IndexPath& indexPath) {
    return positionWithinHiddenDisclosure(indexPath) == 0 && !isLastRowInTableView(tableView, indexPath);
}

void F2CompositeDataProvider::fullyDiscloseSectionForIndexPath(TableView& tableView, const IndexPath& indexPath) {
    // Recorded before the reload, because the reload asks for the row counts again and they depend
    // on this set. Nothing here removes a section from it, so it stays open.
    m_fullyDisclosedSections.insert(static_cast<std::int32_t>(indexPath.section()));
    tableView.reloadData();
}

// Seven news rows give min(7, 5) = 5, the fifth being the disclosure row; an opened section or one
// without a cap returns the full count.
std::size_t F2CompositeDataProvider::numberOfRows(TableView& tableView, std::size_t section) {
    const std::size_t count = fullCount(tableView, section);
    const std::size_t cap = cardCapOf(section);
    if (cap == 0 || m_fullyDisclosedSections.count(static_cast<std::int32_t>(section))) return count;
    return std::min(count, cap);
}

// --- Headers.

std::string F2CompositeDataProvider::titleForSection(TableView& tableView, std::size_t section) {
    // The header view is only tested for presence here; its content is not used.
    if (section == ContactSectionMSG9 || section >= ContactSectionCount || !sectionHeader(section)) return {};
    if (numberOfRows(tableView, section) == 0) return {};
    switch (section) {
    case ContactSectionPhones: return "Contact Details";
    // Phones and emails share one heading. When phones have rows it already stands above them, so
    // the emails stay untitled.
    case ContactSectionEmails: return numberOfRows(tableView, ContactSectionPhones) ? "" : "Contact Details";
    case ContactSectionManager: return "Manager";
    case ContactSectionContacts: return "Contacts";
    // Colleagues are called peers only when the card also lists directs, which then take the name
    // "Team". expandColleaguesSection follows the same rule for the pushed list.
    case ContactSectionColleagues: return numberOfRows(tableView, ContactSectionDirects) ? "Peers" : "Team";
    case ContactSectionDirects: return "Team";
    case ContactSectionNews: return "News";
    case ContactSectionStatistics: return "User Statistics (Past 30 Days)";
    case ContactSectionScrapedPrices: return "Scraped Prices Received in MSGs";
    case ContactSectionGroupMembers: return "Group Members";
    default: return {};
    }
}

std::optional<std::string> F2CompositeDataProvider::titleForHeader(TableView& tableView, std::size_t section) {
    auto title = titleForSection(tableView, section);
    if (title.empty()) return std::nullopt;
    return title;
}

// Sections without rows shrink to 1 point. Emails below phones get 15 because their title is
// blank, and a section with a header otherwise gets 30.
std::optional<double> F2CompositeDataProvider::heightForHeader(TableView& tableView, std::size_t section) {
    if (section == ContactSectionMSG9 || section >= ContactSectionCount || numberOfRows(tableView, section) == 0) return 1.0;
    if (section == ContactSectionEmails && numberOfRows(tableView, ContactSectionPhones)) return 15.0;
    return sectionHeader(section) ? 30.0 : 15.0;
}

std::shared_ptr<View> F2CompositeDataProvider::viewForHeader(TableView& tableView, std::size_t section) {
    const auto title = titleForSection(tableView, section);
    if (title.empty()) return nullptr;
    const double width = tableView.bounds().size.width;
    const double height = heightForHeader(tableView, section).value_or(30.0);
    auto header = F2TableViewSectionHeader::create(Rect{0, 0, width, height});
    header->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    header->titleLabel()->setText(cardUpper(title));

    // These limits equal the row caps of the people sections, so the button appears exactly when
    // some people are left out: a third colleague or a fourth contact brings it up.
    const std::size_t limit = section == ContactSectionContacts ? 3 : 2;
    if (section >= ContactSectionContacts && section <= ContactSectionDirects && peopleArrayForSection(section).size() > limit) {
        double inset = 10;
        if (auto* f2 = dynamic_cast<F2TableView*>(&tableView); f2 && f2->cellLeftRightMargin() != 0)
            inset = f2->cellLeftRightMargin();
        // 100 points wide, or wider when the table's margin leaves the title less than it needs
        // (the pad's wide margin would cut it).
        const auto font = cardFace(&UIFontF2Theme::F2avenirBlack, 11);
        // If the text measured 70 points and the inset were 45, the button would be 70 + 45 + 2 =
        // 117 wide. The inset is included because the title edge insets below take it away again.
        const double buttonWidth = std::max(100.0, std::ceil(measureText(kSeeMore, font).width) + inset + 2);
        auto button = Button::create(ButtonType::Custom, Rect{width - buttonWidth, 0, buttonWidth, height});
        button->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleTopMargin |
                                    AutoresizingMask::FlexibleBottomMargin);
        button->setTitle(std::string(kSeeMore));
        button->setTitleColor(Color::white(0.75));
        button->titleLabel()->setFont(font);
        button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Right);
        button->setTitleEdgeInsets(EdgeInsets{0, 0, 0, inset});
        // The button may outlive the provider, and a strong pointer in its action would keep the
        // provider alive. With the weak one, a tap after the provider is gone does nothing.
        const std::weak_ptr<ContactDataProvider> weak = weak_from_this();
        button->addAction(ControlEvents::TouchUpInside, [weak, section](Control&, const Event*) {
            const auto self = std::dynamic_pointer_cast<F2CompositeDataProvider>(weak.lock());
            if (!self) return;
            if (section == ContactSectionContacts) self->expandContactsSection();
            else if (section == ContactSectionColleagues) self->expandColleaguesSection();
            else self->expandDirectsSection();
        });
        header->addSubview(button);
    }
    return header;
}

// Uses the children's complete lists, not the capped rows, and pushes one list for each directory
// child, even an empty one.
void F2CompositeDataProvider::pushPeople(std::size_t section, const std::string& title) {
    const auto d = delegate();
    if (!d) return;
    for (const auto& fon : fonChildren()) {
        // A contact keeps its note, which its row shows; colleagues and reports have none.
        std::vector<F2FonContactInfo> people;
        if (section == ContactSectionContacts)
            people = fon->contacts();
        else
            for (const auto& person : section == ContactSectionColleagues ? fon->colleagues() : fon->directs())
                people.push_back({person, ""});
        d->pushContactListForArray(people, title);
    }
}

void F2CompositeDataProvider::expandContactsSection() { pushPeople(ContactSectionContacts, "Contacts"); }

void F2CompositeDataProvider::expandColleaguesSection() {
    bool hasDirects = false;
    for (const auto& fon : fonChildren()) hasDirects = hasDirects || !fon->directs().empty();
    pushPeople(ContactSectionColleagues, hasDirects ? "Peers" : "Team");
}

void F2CompositeDataProvider::expandDirectsSection() { pushPeople(ContactSectionDirects, "Team"); }

// --- Rows.

double F2CompositeDataProvider::lineRule(TableView& tableView, const std::optional<std::string>& text) const {
    const double height = static_cast<double>(cardLineCount(text)) * cardFace(&UIFontF2Theme::F2kestrolanUnicodeI, 14).lineHeight() + 10;
    return std::max(height, tableView.rowHeight());
}

// The order of the tests matters: the disclosure check comes before news, so that the "show more"
// row of the news gets a label's height and not that of a headline.
std::optional<double> F2CompositeDataProvider::heightForRow(TableView& tableView, const IndexPath& indexPath) {
    const std::size_t section = indexPath.section();
    if (section == ContactSectionMSG9) {
        std::string text = kMSG9Prefix;
        // The prefix has to contain the placeholder, since replace throws when find returns npos.
        // cellForRow fills the same text in the same way, which keeps the measured height true to
        // what is drawn.
        text.replace(text.find("%@"), 2, valueForRowAtIndexPath(indexPath).value_or(""));
        const double measured = measureText(text, cardFace(&UIFontF2Theme::F2kestrolanUnicodeI, 11), 280).height;
        // The measured text counts for at most 100 points, so the row is never taller than 105.
        return std::min(measured, 100.0) + 5;
    }
    if (cardIsPeopleSection(section)) return static_cast<double>(F2ContactCellView::F2ContactCellViewHeight);
    if (isDisclosureRow(tableView, indexPath)) return lineRule(tableView, std::string(kShowMore));
    if (section == ContactSectionNews) return kNewsRowHeight;
    return lineRule(tableView, valueForRowAtIndexPath(indexPath));
}

// Ordinary rows go to the base, except people rows, which are handed to the directory children by
// section and row. The disclosure row is handled here: for news it opens the person's news, and
// for phones and addresses it opens the rest of the section in place.
void F2CompositeDataProvider::didSelect(TableView& tableView, const IndexPath& indexPath) {
    const std::size_t section = indexPath.section();
    if (!isDisclosureRow(tableView, indexPath)) {
        if (cardIsPeopleSection(section)) {
            tableView.deselectRow(indexPath, true);
            for (const auto& fon : fonChildren())
                fon->selectedForSection(static_cast<std::int32_t>(section), static_cast<std::int32_t>(indexPath.row()));
            return;
        }
        CompositeDataProvider::didSelect(tableView, indexPath);
        return;
    }
    if (section == ContactSectionNews) {
        tableView.deselectRow(indexPath, true);
        if (const auto d = delegate()) d->launchNewsForPersonId(peopleid(), name());
    } else {
        fullyDiscloseSectionForIndexPath(tableView, indexPath);
    }
}

// --- Cells.

std::shared_ptr<TableViewCell> F2CompositeDataProvider::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    // Group member cells are reused through their identifier, so their label is looked up by tag 1
    // and given its text on each showing. The MSG9 and label cells are made anew without an
    // identifier and need no resetting.
    const std::size_t section = indexPath.section();
    const double rowHeight = tableView.rowHeight();
    std::shared_ptr<TableViewCell> cell;
    if (section == ContactSectionGroupMembers) {
        cell = tableView.dequeueReusableCell(kCardGroupMemberCell);
        if (!cell) {
            // Themed cells, so that the card's grouped table gives them its position backgrounds.
            cell = F2TableViewCell::create(TableViewCellStyle::Default, kCardGroupMemberCell);
            cell->setFrame(Rect{0, 0, 300, rowHeight});
            cell->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
            auto label = cardCellLabel(1, Rect{13, 0, 270, rowHeight}, cardFace(&UIFontF2Theme::F2kestrolanUnicodeI, 14),
                                   UIColorF2Theme::F2amber());
            label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
            cell->contentView()->addSubview(label);
        }
        if (auto label = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(1)))
            label->setText(valueForRowAtIndexPath(indexPath).value_or(""));
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    } else if (section == ContactSectionMSG9) {
        cell = F2TableViewCell::create(TableViewCellStyle::Default, {});
        cell->setFrame(Rect{0, 0, 280, rowHeight});
        cell->setBackgroundColor(Color::clear());
        cell->setBackgroundView(View::create(Rect{}));
        auto label = cardCellLabel(1, Rect{5, 0, 280, rowHeight}, cardFace(&UIFontF2Theme::F2kestrolanUnicodeI, 11),
                               UIColorF2Theme::F2textColorForLaunchViewIcon());
        label->setNumberOfLines(0);
        label->setLineBreakMode(LineBreakMode::WordWrap);
        label->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
        std::string text = kMSG9Prefix;
        text.replace(text.find("%@"), 2, valueForRowAtIndexPath(indexPath).value_or(""));
        label->setText(text);
        cell->contentView()->addSubview(label);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    } else if (cardIsPeopleSection(section)) {
        cell = personCell(tableView, indexPath);
    } else if (section == ContactSectionNews && !isDisclosureRow(tableView, indexPath)) {
        cell = newsCell(tableView, indexPath);
    } else {
        // Covers the plain key and value rows and also the disclosure row of any section, news
        // included.
        cell = labelCell(tableView, indexPath, isDisclosureRow(tableView, indexPath));
    }
    cell->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    return cell;
}

// A photo is used if cached and otherwise requested, so the cell can appear first and get its
// picture later through didGetImage.
std::shared_ptr<TableViewCell> F2CompositeDataProvider::personCell(TableView& tableView, const IndexPath& indexPath) {
    auto cell = F2ContactCellView::reuseOrCreateContactCell(tableView);
    cell->setStyle(0);
    const auto people = peopleArrayForSection(indexPath.section());
    // The record may have shrunk since the table counted its rows; the cell is then returned
    // without a person.
    if (indexPath.row() >= people.size()) return cell;
    const PersonEntry& entry = people[indexPath.row()];
    const F2FonPerson& person = *entry.person;
    if (entry.note) cell->setSubtitle(*entry.note);
    cell->setTitle(person.name);
    cell->setSubSubtitle(person.badge);
    cell->setOutCode(person.outCode);
    // No photo id is known yet, so the user id is tried: a cached picture if there is one, else a
    // request for the photo id. The answer in didGetPhotoId writes the id into the record, and
    // later showings take the branch below.
    if (person.pictureid < 1) {
        if (person.uuid > 0) {
            if (auto image = cachedImageForUuid(person.uuid)) cell->setImage(std::move(image));
            else if (m_peopleCore) m_peopleCore->requestPhotoIdForUuid(person.uuid);
        }
    } else if (auto image = cachedImageForPhotoId(person.pictureid)) {
        cell->setImage(std::move(image));
    } else if (m_peopleCore) {
        m_peopleCore->requestImageForPhotoId(person.pictureid);
    }
    const auto presence = m_presenceDictionary.find(person.uuid);
    // A person missing from the presence map gets status 0, which also replaces the status a
    // reused cell had before.
    cell->setStatus(presence == m_presenceDictionary.end() ? 0 : presence->second.presence);
    return cell;
}

std::shared_ptr<TableViewCell> F2CompositeDataProvider::newsCell(TableView& tableView, const IndexPath& indexPath) {
    // The headline cell of the news lists, reused under the identifier its layout gives it; the
    // news children fill it.
    std::shared_ptr<TableViewCell> cell = tableView.dequeueReusableCell(F2NewsHeadlinesCellView::kReuseIdentifier);
    if (!cell) {
        cell = F2NewsHeadlinesCellView::loadFromLayout();
        cell->setAccessoryView(ImageView::create(Image::named("global_chevron")));
    }
    bool filled = false;
    // updateCell stands on the left of the || so that it runs for every child. The other way
    // round, the first child that filled the cell would stop the rest from being asked.
    for (const auto& child : dataProviders()) filled = child->updateCell(*cell, indexPath) || filled;
    // A row no child has a story for (two news children of one person list their rows twice)
    // must not show the story a reused cell showed before.
    if (auto* headline = dynamic_cast<F2NewsHeadlinesCellView*>(cell.get()); headline && !filled) {
        headline->setArticleLink({});
        for (const auto& label : {headline->headlineLabel(), headline->wireLabel(), headline->timeStampLabel(), headline->timeAgoLabel()})
            label->setText({});
        headline->setArticleDownloaded(false);
        headline->setIsKestrolanExclusive(false);
    }
    return cell;
}

// Builds a key label with tag 1 and a value label with tag 2; statistics rows get a third with tag
// 3 for the received figure. A disclosure row shows only its key text and leaves the value empty.
std::shared_ptr<TableViewCell> F2CompositeDataProvider::labelCell(TableView& tableView, const IndexPath& indexPath,
                                                                  bool disclosure) {
    const std::size_t section = indexPath.section();
    auto cell = F2TableViewCell::create(TableViewCellStyle::Default, {});
    cell->setFrame(Rect{0, 0, 320, lineRule(tableView, disclosure ? std::optional<std::string>(kShowMore)
                                                                  : valueForRowAtIndexPath(indexPath))});
    cell->setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
    const auto content = cell->contentView();
    const double width = content->bounds().size.width;
    const double height = content->bounds().size.height;
    const bool statistics = section == ContactSectionStatistics;
    const Rect keyFrame = statistics ? Rect{13, 0, 80, height}
                          : section == ContactSectionScrapedPrices ? Rect{13, 0, 140, height}
                                                                   : Rect{13, 0, 120, height};
    // Outside statistics the value ends 13 points before the right edge: with a content width of
    // 320 it runs from 120 over 320 - 133 = 187 points to 307, matching the margin left of the
    // key.
    const Rect valueFrame = statistics ? Rect{90, 0, 80, height}
                            : section == ContactSectionScrapedPrices ? Rect{140, 0, width - 153, height}
                                                                     : Rect{120, 0, width - 133, height};

    auto key = cardCellLabel(1, keyFrame, cardFace(&UIFontF2Theme::F2avenirBlack, 13), Color::whiteColor());
    key->setNumberOfLines(0);
    key->setText(disclosure ? std::string(kShowMore) : keyForRowAtIndexPath(indexPath).value_or(""));
    const auto valueText = valueForRowAtIndexPath(indexPath);
    auto value = cardCellLabel(2, valueFrame, cardFace(&UIFontF2Theme::F2kestrolanUnicodeI, 14), UIColorF2Theme::F2amber());
    value->setNumberOfLines(static_cast<int>(cardLineCount(valueText)));
    value->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    content->addSubview(key);
    content->addSubview(value);

    if (statistics) {
        key->setFont(cardFace(&UIFontF2Theme::F2helveticaNeueBold, 11));
        key->setTextColor(UIColorF2Theme::F2gray2());
        for (const double x : {90.0, 185.0}) {
            auto line = View::create(Rect{x, 0, 1, height});
            line->setBackgroundColor(Color::black());
            if (x > 100) line->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
            content->addSubview(line);
        }
        value->setTextAlignment(TextAlignment::Right);
        value->setFont(cardFace(&UIFontF2Theme::F2kestrolanUnicodeI, 11));
        value->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
        auto second = cardCellLabel(3, Rect{180, 0, valueFrame.size.width, height}, cardFace(&UIFontF2Theme::F2kestrolanUnicodeI, 11),
                                UIColorF2Theme::F2amber());
        second->setNumberOfLines(value->numberOfLines());
        second->setTextAlignment(TextAlignment::Right);
        second->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
        cardShrinkToFit(*second);
        content->addSubview(second);
        // The row id, not the position, tells the column headings from the figures. A statistics
        // row with an id outside both cases leaves the two values blank.
        const auto rowId = rowIdForIndexPath(indexPath);
        if (rowId == ContactRowStatisticsHeading) {
            value->setText("SENT");
            second->setText("RECEIVED");
            for (const auto& label : {value, second}) {
                label->setFont(cardFace(&UIFontF2Theme::F2avenirBlack, 11));
                label->setTextColor(UIColorF2Theme::F2gray2());
            }
        } else if (rowId && *rowId >= ContactRowMsgsComposed && *rowId <= ContactRowTmsgs) {
            for (const auto& child : dataProviders()) {
                if (const auto spdl = std::dynamic_pointer_cast<SpdlDataProvider>(child)) {
                    value->setText(spdl->getToStatsValueForRow(*rowId).value_or(""));
                    second->setText(spdl->getFromStatsValueForRow(*rowId).value_or(""));
                }
            }
        }
    } else if (!disclosure) {
        value->setText(valueText.value_or(""));
    }
    // Done after the branches above because they may change the font: at 14 points the text may
    // shrink to 0.71, at 11 only to 0.91.
    cardShrinkToFit(*value);
    cell->setSelectionStyle(selectionStyleForRowAtIndexPath(indexPath) ? TableViewCellSelectionStyle::Blue
                                                                        : TableViewCellSelectionStyle::None);
    return cell;
}

// --- Photos.

std::shared_ptr<Image> F2CompositeDataProvider::cachedImageForPhotoId(std::uint32_t photoId) const {
    const auto it = m_imageForPhotoId.find(photoId);
    return it == m_imageForPhotoId.end() ? nullptr : it->second;
}

// Takes two steps, from user to photo id and from photo id to picture, and gives null if either is
// unknown.
std::shared_ptr<Image> F2CompositeDataProvider::cachedImageForUuid(std::uint32_t uuid) const {
    const auto it = m_photoIdForUuid.find(uuid);
    return it == m_photoIdForUuid.end() ? nullptr : cachedImageForPhotoId(it->second);
}

// Second step of the photo chain. The same user may appear in several sections, so each matching
// person gets the photo id before the picture itself is requested; didGetImage later finds its
// rows by that id.
void F2CompositeDataProvider::didGetPhotoId(F2PeopleCore& core, std::uint32_t photoId, std::uint32_t uuid, platform::Date) {
    for (const std::size_t s : {ContactSectionManager, ContactSectionContacts, ContactSectionColleagues, ContactSectionDirects})
        for (const auto& entry : peopleArrayForSection(s))
            if (entry.person->uuid == uuid) entry.person->setPictureid(photoId);
    core.requestImageForPhotoId(photoId);
    m_photoIdForUuid[uuid] = photoId;
}

// Puts the picture straight into the visible people cells whose person has this photo id, without
// reloading the table. It is cached only when such a row is found; otherwise personCell requests
// it again when the person is next shown.
void F2CompositeDataProvider::didGetImage(F2PeopleCore&, const std::shared_ptr<Image>& image, std::uint32_t photoId,
                                          platform::Date) {
    const auto table = tableView();
    if (!table || !image) return;
    for (const auto& indexPath : table->indexPathsForVisibleRows()) {
        if (!cardIsPeopleSection(indexPath.section())) continue;
        const auto cell = std::dynamic_pointer_cast<F2ContactCellView>(table->cellForRow(indexPath));
        const auto people = peopleArrayForSection(indexPath.section());
        // The visible cells and the record can be out of step for a moment, so the row is checked
        // against the current list before it is read.
        if (!cell || indexPath.row() >= people.size() || people[indexPath.row()].person->pictureid != photoId) continue;
        cell->contactImageView()->setImage(image);
        m_imageForPhotoId[photoId] = image;
    }
}

// --- Presence.

void F2CompositeDataProvider::refreshUserPresence() {
    if (m_presenceService) {
        // The old subscription goes first, so that people no longer on the card are dropped even
        // when nobody is left to subscribe for.
        m_presenceService->unsubscribe(this);
        // A set, because one user can be both a colleague and a contact and should be asked for
        // once.
        std::set<std::uint32_t> uuids;
        for (const auto& fon : fonChildren()) {
            if (fon->manager() && fon->manager()->uuid > 0) uuids.insert(fon->manager()->uuid);
            // The limits of 2, 2 and 3 match the row caps of colleagues, directs and contacts, so
            // presence is followed only for people the card can show. Raising a cap means raising
            // the limit here too.
            for (std::size_t i = 0; i < std::min<std::size_t>(2, fon->colleagues().size()); ++i)
                if (fon->colleagues()[i].uuid != 0) uuids.insert(fon->colleagues()[i].uuid);
            for (std::size_t i = 0; i < std::min<std::size_t>(2, fon->directs().size()); ++i)
                if (fon->directs()[i].uuid != 0) uuids.insert(fon->directs()[i].uuid);
            for (std::size_t i = 0; i < std::min<std::size_t>(3, fon->contacts().size()); ++i)
                if (fon->contacts()[i].info.uuid > 0) uuids.insert(fon->contacts()[i].info.uuid);
        }
        if (!uuids.empty())
            m_presenceService->subscribe(std::dynamic_pointer_cast<F2CompositeDataProvider>(shared_from_this()),
                                         std::vector<std::uint32_t>(uuids.begin(), uuids.end()));
    }
    // Passed on even without a presence service, so that the holder can renew its own presence.
    if (const auto d = delegate()) d->refreshUserPresence();
}

void F2CompositeDataProvider::gotPresence(F2PeoplePresenceService&, const PresenceMap& presence) {
    // The new map replaces the old one whole, so a user missing from it falls back to status 0. It
    // has to be stored before dataUpdated, since rows drawn in response read it.
    m_presenceDictionary = presence;
    dataUpdated();
}
