#include "src/notificationsettings/ui/F2NotificationManageSendersViewController.h"

#include <algorithm>
#include <cstdio>

#include "platform/dispatch/Queue.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/ui/F2NotificationManageSendersDelegate.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;
using Screen = F2NotificationManageSendersViewController;

std::string nameOf(const KXAMessagePerson& person) {
    const auto name = person.name();
    return name.empty() ? "This person" : name;
}

}  // namespace

std::shared_ptr<Screen> Screen::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<Model>& model,
                                                    unsigned app) {
    auto screen = std::make_shared<Screen>(userContext, model, app);
    if (model) model->addObserver(screen);
    return screen;
}

Screen::F2NotificationManageSendersViewController(const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<Model>& model,
                                                  unsigned app)
    : F2ViewController(userContext), app_(app), model_(model) {
    setTitle("Senders");
    if (const auto* list = modelList(false)) allowed_ = *list;
    if (const auto* list = modelList(true)) blocked_ = *list;
}

Screen::~F2NotificationManageSendersViewController() {
    if (const auto model = model_.lock()) model->removeObserver(this);
}

Screen::Persons* Screen::modelList(bool blocked) const {
    const auto model = model_.lock();
    if (!model) return nullptr;
    if (app_ == kMail) return blocked ? &model->blockedMSGSenders() : &model->permittedMSGSenders();
    if (app_ == kChat) return blocked ? &model->blockedZQSenders() : &model->permittedZQSenders();
    return nullptr;
}

bool Screen::contains(const Persons& list, const KXAMessagePerson& person) {
    return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p && p->isEqual(person); });
}

bool Screen::addSender(const std::shared_ptr<KXAMessagePerson>& person, bool toBlocked) {
    if (!person) return false;
    // Chat pushes are about the service's own people: an outside address or a person without
    // a user id or address is refused.
    if (app_ == kChat && (person->uuid() == 0 && person->alias().empty())) {
        F2AlertView::showTitle("Unable to add contact", "'" + nameOf(*person) + "' is not a ZQ user", "OK", [] {});
        return false;
    }
    Persons& target = toBlocked ? blocked_ : allowed_;
    Persons& other = toBlocked ? allowed_ : blocked_;
    const char* targetName = toBlocked ? "blocked" : "allowed";
    const char* otherName = toBlocked ? "allowed" : "blocked";
    if (contains(target, *person)) {
        char message[256];
        std::snprintf(message, sizeof message, "'%s' is already in your %s senders", nameOf(*person).c_str(), targetName);
        F2AlertView::showTitle("Unable to add contact", message, "OK", [] {});
        return false;
    }
    if (contains(other, *person)) {
        char title[64];
        std::snprintf(title, sizeof title, "Sender is already %s", otherName);
        char message[256];
        std::snprintf(message, sizeof message, "Continuing will remove %s from %s and add to %s.", nameOf(*person).c_str(), otherName, targetName);
        auto alert = F2AlertView::create(title, message);
        alert->addButtonWithTitle("Cancel", [] {});
        std::weak_ptr<Screen> weak = std::static_pointer_cast<Screen>(shared_from_this());
        alert->addButtonWithTitle("OK", [weak, person, toBlocked] {
            const auto self = weak.lock();
            if (!self) return;
            Persons& to = toBlocked ? self->blocked_ : self->allowed_;
            Persons& from = toBlocked ? self->allowed_ : self->blocked_;
            std::erase_if(from, [&](const auto& p) { return p && p->isEqual(*person); });
            to.push_back(person);
            self->reloadTokenData();
        });
        alert->show();
        return false;
    }
    target.push_back(person);
    reloadTokenData();
    return true;
}

void Screen::removeSender(const std::shared_ptr<KXAMessagePerson>& person) {
    if (!person) return;
    for (auto* list : {&allowed_, &blocked_}) std::erase_if(*list, [&](const auto& p) { return p && p->isEqual(*person); });
    reloadTokenData();
}

void Screen::didApplySenders() {
    auto* allowed = modelList(false);
    auto* blocked = modelList(true);
    if (allowed && blocked) {
        *allowed = allowed_;
        *blocked = blocked_;
    }
    if (const auto d = delegate_.lock()) d->didApplySenders(this);
}

void Screen::didClearSenders() {
    allowed_.clear();
    blocked_.clear();
    reloadTokenData();
    if (const auto d = delegate_.lock()) d->didClearSenders(this);
}

void Screen::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto root = view();
    if (const auto theme = KXTheme::theme()) root->setBackgroundColor(theme->generalBackgroundColor());
    const double width = root->bounds().size.width > 0 ? root->bounds().size.width : 320;
    scrollView_ = platform::ui::ScrollView::create(root->bounds());
    scrollView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    root->addSubview(scrollView_);
    auto container = [&](const char* text, platform::ui::Color colour, std::shared_ptr<platform::ui::Label>& field, double top) {
        auto box = platform::ui::View::create({0, top, width, 100});
        box->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
        auto label = platform::ui::Label::create(platform::ui::Rect{15, 0, width - 15, 35});
        if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) label->setFont(*font);
        label->setTextColor(colour);
        label->setText(text);
        box->addSubview(label);
        field = platform::ui::Label::create(platform::ui::Rect{15, 35, width - 30, 44});
        field->setBackgroundColor(UIColorF2Theme::F2gray9());
        field->setTextColor(platform::ui::Color::white(1));
        field->setNumberOfLines(0);
        box->addSubview(field);
        scrollView_->addSubview(box);
        return box;
    };
    allowedContainer_ = container("Notify me of messages from:", UIColorF2Theme::F2amber(), allowedField_, 0);
    blockedContainer_ = container("Do not notify me of messages from:", UIColorF2Theme::F2red(), blockedField_, 100);
    reloadTokenData();
}

void Screen::reloadTokenData() {
    auto names = [](const Persons& list) {
        std::string text;
        for (const auto& p : list) {
            if (!p) continue;
            if (!text.empty()) text += ", ";
            text += nameOf(*p);
        }
        return text;
    };
    if (allowedField_) allowedField_->setText(names(allowed_));
    if (blockedField_) blockedField_->setText(names(blocked_));
}

void Screen::viewDidAppear(bool animated) { F2ViewController::viewDidAppear(animated); }

void Screen::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    didApplySenders();
}

void Screen::notificationsModelDidUpdateForAppTypes(Model*, std::uint32_t appTypes) {
    const std::uint32_t bit = app_ == kMail ? F2ServiceNotificationsAppTypeMSG : F2ServiceNotificationsAppTypeZQ;
    if (!(appTypes & bit)) return;
    std::weak_ptr<Screen> weak = std::static_pointer_cast<Screen>(shared_from_this());
    platform::dispatch::Queue::main()->async([weak] {
        if (const auto self = weak.lock()) self->reloadTokenData();
    });
}
