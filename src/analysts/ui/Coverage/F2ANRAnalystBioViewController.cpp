/*
 * Shows an analyst's card with a photo, name, company, phone and a row of actions, and completes
 * it as the core's answers arrive. viewDidLoad builds the subviews, becomes the core's delegate
 * and asks for the image; the two anrCoreDidGet callbacks bring the results. m_person is empty
 * until the person data comes, and it decides which of the ZQ, MSG and Bio items are shown, while
 * Call is never hidden here. Positions are worked out in setupLabels, which runs on each layout
 * pass and when an image arrives.
 */
#include "src/analysts/ui/Coverage/F2ANRAnalystBioViewController.h"

#include <algorithm>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "src/analysts/F2ANRCore.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

namespace ui = platform::ui;
using ui::Rect;

namespace {

// The room an action item takes beyond its icon and title, and the least room the row leaves at
// the card's right edge.
constexpr double kItemPadding = 10;
constexpr double kItemEdgeInset = 5;

// Falls back to the system's bold font of the same size when the theme font can't be had.
ui::Font heavy(double size) { return UIFontF2Theme::F2avenirHeavy(size).value_or(ui::Font::boldSystemFont(size)); }

}  // namespace

std::shared_ptr<F2ANRAnalystBioViewController> F2ANRAnalystBioViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string& name, const std::string& company, std::int32_t analystId) {
    auto card = std::make_shared<F2ANRAnalystBioViewController>(userContext);
    const auto& hooks = F2ContactsHooks::shared();
    // viewDidLoad uses the core, the id and both texts, so all of them must be set before view()
    // is called below. With the core still null, the lookup would dereference a null pointer.
    card->m_core = F2ANRCore::create(userContext, hooks.makePeopleCore, hooks.makePeopleDataService);
    card->m_analystId = analystId;
    // The name and company wait in these fields because the labels that show them are not made
    // until the view loads.
    card->m_pendingName = name;
    card->m_pendingCompany = company;
    // Building the view starts the lookup.
    card->view();
    return card;
}

F2ANRAnalystBioViewController::~F2ANRAnalystBioViewController() = default;

void F2ANRAnalystBioViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The order matters: the callbacks write to the photo and the phone label, so these must exist
    // before the core can answer, and the delegate must be set before the request for its answer
    // to be received.
    setupViewWithName(m_pendingName, m_pendingCompany);
    m_core->setDelegate(std::weak_ptr<F2ANRCoreDelegate>(sharedAs<F2ANRAnalystBioViewController>()));
    m_core->retrieveImageForAnalystId(static_cast<std::uint32_t>(m_analystId));
}

void F2ANRAnalystBioViewController::setupViewWithName(const std::string& name, const std::string& company) {
    // This placeholder stays until the core delivers an image. The frame's y of 2 is provisional,
    // as viewWillLayoutSubviews centres the photo in the card.
    m_imageView = ui::ImageView::create(ui::Image::named("contacts_no_photo_icon.png"));
    m_imageView->setFrame(Rect{10, 2, 70, 70});
    m_imageView->setAutoresizingMask(ui::AutoresizingMask::FlexibleRightMargin);
    m_imageView->setContentMode(ui::ContentMode::ScaleAspectFill);
    m_imageView->layer()->setCornerRadius(3);
    // Without the mask, the picture's square corners would be drawn over the rounded border.
    m_imageView->layer()->setMasksToBounds(true);
    m_imageView->setOpaque(true);
    m_imageView->setClipsToBounds(true);
    m_imageView->layer()->setBorderColor(UIColorF2Theme::F2gray3());
    m_imageView->layer()->setBorderWidth(1);
    view()->addSubview(m_imageView);

    // Creates a label and measures it, but leaves it at the origin; setupLabels moves it into
    // place.
    auto label = [&](const std::string& text, ui::Color colour, ui::Font font) {
        auto l = ui::Label::create();
        l->setText(text);
        l->setTextColor(colour);
        l->setFont(font);
        l->setBackgroundColor(ui::Color::clear());
        l->sizeToFit();
        view()->addSubview(l);
        return l;
    };
    m_name = label(name, UIColorF2Theme::F2white(), UIFontF2Theme::F2avenirBlack(14).value_or(ui::Font::boldSystemFont(14)));
    m_company = label(company, UIColorF2Theme::F2white(), heavy(11));
    // A single space, unlike an empty text, gives the label the height of a line, so the action
    // row already sits at its proper distance below the company before a number arrives.
    m_phone = label(" ", ui::Color::white(0.43, 1), heavy(11));
    makeButtonsView();
}

void F2ANRAnalystBioViewController::makeButtonsView() {
    std::weak_ptr<F2ANRAnalystBioViewController> weak = sharedAs<F2ANRAnalystBioViewController>();
    // Turns a member function into a tap handler. The card owns the items and the items own their
    // handlers, so the card is captured weakly, and a tap that comes after it is gone does
    // nothing.
    auto action = [weak](void (F2ANRAnalystBioViewController::*method)()) {
        return [weak, method](ui::Control&, const ui::Event*) {
            if (auto self = weak.lock()) ((*self).*method)();
        };
    };
    const std::weak_ptr<const void> target = weak;
    m_callItem = F2ActionItemF2Toolbar::phoneItemTarget(target, action(&F2ANRAnalystBioViewController::callButtonPressed));
    m_zqItem = F2ActionItemF2Toolbar::zqItemTarget(target, action(&F2ANRAnalystBioViewController::zqButtonPressed));
    m_msgItem = F2ActionItemF2Toolbar::msgItemTarget(target, action(&F2ANRAnalystBioViewController::msgButtonPressed));
    m_bioItem = F2ActionItemF2Toolbar::peopleItemTarget(target, action(&F2ANRAnalystBioViewController::bioButtonPressed));
    // The array points at the members, and the loop uses each one unchecked, so all four items
    // must be assigned by now.
    const std::pair<const std::shared_ptr<F2ActionItem>*, const char*> items[] = {
        {&m_callItem, "Call"}, {&m_zqItem, "ZQ"}, {&m_msgItem, "MSG"}, {&m_bioItem, "Bio"}};
    for (const auto& [item, title] : items) {
        (*item)->setTitle(title);
        if (auto label = (*item)->titleLabel()) label->setFont(heavy(14));
        (*item)->setTitleColor(UIColorF2Theme::F2blue(), ui::ControlState::Normal);
        (*item)->sizeToFit();
        Rect frame = (*item)->frame();
        // This width is only a start: setupLabels works it out again from the item's fitting size
        // each time it runs.
        frame.size.width += kItemPadding;
        (*item)->setFrame(frame);
        view()->addSubview(*item);
    }
    // No person is known at this point unless the core has already answered, so ZQ, MSG and Bio
    // start out hidden and Call stands alone.
    updateItems();
}

void F2ANRAnalystBioViewController::viewWillLayoutSubviews() {
    F2ViewController::viewWillLayoutSubviews();
    Rect photo = m_imageView->frame();
    // The photo is centred before setupLabels runs, because the labels take their top from it. In
    // a card 90 high, the photo, 70 high, gets a y of 10.
    photo.origin.y = (view()->bounds().height() - photo.height()) * 0.5;
    m_imageView->setFrame(photo);
    setupLabels();
}

// Stacks the three texts to the right of the photo, then fits the action row below them. It reads
// the photo's frame and the labels' sizes, so both must be up to date when it is called.
void F2ANRAnalystBioViewController::setupLabels() {
    const Rect photo = m_imageView->frame();
    auto place = [](const std::shared_ptr<ui::View>& v, double left, double top) {
        Rect f = v->frame();
        f.origin.x = left;
        f.origin.y = top;
        v->setFrame(f);
    };
    // The photo spans x from 10 to 80, so the texts start at 90 and the action row, set 5 further
    // left, at 85.
    const double left = photo.maxX() + 10;
    place(m_name, left, photo.minY());
    place(m_company, left, m_name->frame().maxY());
    place(m_phone, left, m_company->frame().maxY());
    const double callTop = m_phone->frame().maxY() + 2.5;
    const double othersTop = callTop + 5;
    // Each item is as wide as its icon and title plus 10. When the shown row would run past the
    // card's right edge (a phone's card with all four actions), the items give up that extra room,
    // evenly and no more than it, so that the last one still ends inside the card.
    std::vector<std::shared_ptr<F2ActionItem>> shown{m_callItem};
    for (const auto& item : {m_zqItem, m_msgItem, m_bioItem})
        if (!item->isHidden()) shown.push_back(item);
    // Widths are measured afresh and never taken from the current frame; otherwise each layout
    // pass would add the padding or take the cut once more. The huge size means that the item is
    // not held back by the space offered.
    const auto fitWidth = [](const std::shared_ptr<F2ActionItem>& item) { return item->sizeThatFits(ui::Size{1e6, 1e6}).width; };
    // Each item adds a gap of 2, but a row has one gap fewer than it has items, hence the start at
    // -2.
    double rowWidth = -2;
    for (const auto& item : shown) rowWidth += fitWidth(item) + kItemPadding + 2;
    // Take a card 320 wide and four items fitting in 60, 50, 55 and 45. The row is 210 + 4 * 12 -
    // 2 = 256 wide, starts at 85 and may reach 315, so the overflow is 26. Each item gives up 6.5
    // and keeps 3.5 of its padding, and the row ends at exactly 315.
    const double overflow = (left - 5) + rowWidth - (view()->bounds().width() - kItemEdgeInset);
    // The cap keeps each item at least as wide as its icon and title. Four items can thus take up
    // an overflow of at most 40. The division can't be by zero, since the call item is in the list
    // from the start.
    const double cut = overflow > 0 ? std::min(overflow / static_cast<double>(shown.size()), kItemPadding) : 0;
    // Hidden items are resized as well, although they had no part in working out the cut.
    for (const auto& item : {m_callItem, m_zqItem, m_msgItem, m_bioItem}) {
        Rect frame = item->frame();
        frame.size.width = fitWidth(item) + kItemPadding - cut;
        item->setFrame(frame);
    }
    place(m_callItem, left - 5, callTop);
    // Hidden items take no room; the bio item follows whatever is shown before it.
    double x = m_callItem->frame().maxX() + 2;
    for (const auto& item : {m_zqItem, m_msgItem}) {
        if (item->isHidden()) {
            // A hidden item keeps its x and takes only the row's top, and x does not advance past
            // it.
            place(item, item->frame().minX(), othersTop);
            continue;
        }
        place(item, x, othersTop);
        x = item->frame().maxX() + 2;
    }
    place(m_bioItem, x, othersTop);
}

// These three tests widen step by step. ZQ needs a user id, MSG also accepts an email address, and
// Bio accepts a profile id as well. A person with only an email gets MSG and Bio; one with only a
// profile id gets Bio alone. Before any person data has come, all three are false.
bool F2ANRAnalystBioViewController::canZQ() const { return m_person && m_person->uuid != 0; }
bool F2ANRAnalystBioViewController::canMsg() const { return m_person && (m_person->uuid != 0 || !m_person->email.empty()); }
bool F2ANRAnalystBioViewController::canBIO() const {
    return m_person && (m_person->uuid != 0 || m_person->profileId != 0 || !m_person->email.empty());
}

void F2ANRAnalystBioViewController::updateItems() {
    m_zqItem->setHidden(!canZQ());
    m_msgItem->setHidden(!canMsg());
    m_bioItem->setHidden(!canBIO());
    // Showing or hiding an item changes both the cut and the places of those after it, so the row
    // has to be laid out again.
    view()->setNeedsLayout();
}

// Picks the first identifier present, in the order user id, profile id, email. The last line
// doesn't check that the email is filled, but canBIO and canMsg keep the items that lead here
// hidden when a person has none of the three.
std::shared_ptr<KXAMessagePerson> F2ANRAnalystBioViewController::messagePerson() const {
    if (!m_person) return nullptr;
    if (m_person->uuid != 0) return KXAMessagePerson::personWithUUID(m_person->uuid, m_person->name);
    if (m_person->profileId != 0) return KXAMessagePerson::personWithPeopleId(static_cast<std::uint32_t>(m_person->profileId), m_person->name);
    return KXAMessagePerson::personWithEmail(m_person->email, m_person->name);
}

void F2ANRAnalystBioViewController::logEvent(const char* event) const {
    const auto context = userContext();
    // Without a context or a metrics object the event is dropped silently, so the actions need no
    // check of their own.
    if (context && context->metrics()) context->metrics()->logEvent(event);
}

void F2ANRAnalystBioViewController::callButtonPressed() {
    logEvent(kCallMetric);
    // Call can be tapped before the person data has arrived, in which case an empty number is
    // passed on.
    F2PhoneNumberHandler::callPhoneNumber(m_person ? m_person->phone : std::string(), true, userContext());
}

void F2ANRAnalystBioViewController::zqButtonPressed() {
    const auto& hooks = F2ContactsHooks::shared();
    auto stack = F2ViewControllerAppStack::appStack(sharedAs<F2ANRAnalystBioViewController>());
    // The hook may be unset, the segue null or the card outside a stack; then no screen opens, but
    // the tap is still logged below.
    if (hooks.segueForNewChatRoom) {
        // The user id only, never an address-book entry.
        auto segue = hooks.segueForNewChatRoom(m_person ? m_person->uuid : 0, std::string());
        if (segue && stack) stack->performSegue(segue, true);
    }
    logEvent(kZQMetric);
}

void F2ANRAnalystBioViewController::msgButtonPressed() {
    const auto& hooks = F2ContactsHooks::shared();
    auto stack = F2ViewControllerAppStack::appStack(sharedAs<F2ANRAnalystBioViewController>());
    const auto context = userContext();
    if (hooks.composeWithRecipient) {
        // messagePerson gives null while no person is known. The MSG item is hidden then, so a tap
        // on it comes with a person set.
        auto segue = hooks.composeWithRecipient(messagePerson(), "", "", context ? context->messageManager() : nullptr);
        if (segue && stack) stack->performSegue(segue, true);
    }
    logEvent(kMsgMetric);
}

void F2ANRAnalystBioViewController::bioButtonPressed() {
    const auto person = messagePerson();
    const auto personage = person ? person->personage() : nullptr;
    // Unlike the other actions, this one returns before its metric is logged when there is nobody
    // to show. The check also guards the dereference of personage below.
    if (!personage) {
        // The ids only: the analyst's name and address stay out of the logs.
        KXLOG_INFO(KXConsoleCategory::ANR, "Analyst BIO: Message Person for profile with UUID %u, Profile ID %llu",
                   m_person ? m_person->uuid : 0u, static_cast<unsigned long long>(m_person ? m_person->profileId : 0));
        return;
    }
    if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<F2ANRAnalystBioViewController>()))
        stack->performSegue(F2ContactInfoViewController::softContactInfoWithPersonage(*personage), true);
    logEvent(kBioMetric);
}

void F2ANRAnalystBioViewController::anrCoreDidGetPersonData(F2ANRCore&, const F2Person& person) {
    m_phone->setText(person.phone);
    // The label was sized for its placeholder text, so it must be measured again or a longer
    // number would be cut off.
    m_phone->sizeToFit();
    view()->setNeedsLayout();
    // The person must be stored before updateItems runs, because the tests that show or hide the
    // items read m_person.
    m_person = person;
    updateItems();
}

void F2ANRAnalystBioViewController::anrCoreDidGetImage(F2ANRCore&, const std::shared_ptr<ui::Image>& image, platform::Date) {
    m_imageView->setImage(image);
    // Places the labels at once from the photo's present frame; the layout pass asked for next
    // centres the photo and places them again.
    setupLabels();
    view()->setNeedsLayout();
}
