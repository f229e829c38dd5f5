#include "src/mail/ui/lists/F2MessageTagControllerPhone.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2MessageTagControllerPhone> F2MessageTagControllerPhone::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                                 F2MessageHeader::Ptr header,
                                                                                 std::shared_ptr<F2MessageService> service, int taggingMode) {
    return std::make_shared<F2MessageTagControllerPhone>(userContext, std::move(header), std::move(service), taggingMode);
}

void F2MessageTagControllerPhone::viewDidLoad() {
    F2MessageTagController::viewDidLoad();
    const Rect bounds = view()->bounds();
    view()->setBackgroundColor(Color::black());  // a form sheet of its own, never see-through
    m_rootContainerView = View::create(bounds);
    m_rootContainerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view()->addSubview(m_rootContainerView);
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    const bool modern = F2DeviceSystemMajorVersion() >= 7 || pad;
    navigationBar_ = NavigationBar::create(modern ? Rect{0, 0, bounds.size.width, pad ? 44.0 : 64.0} : Rect{0, 20, bounds.size.width, 44});
    navigationBar_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    navigationBar_->pushNavigationItem(navigationItem(), false);
    m_rootContainerView->addSubview(navigationBar_);
    const double barBottom = navigationBar_->frame().origin.y + navigationBar_->frame().size.height;
    m_containerView = View::create({0, barBottom, bounds.size.width, bounds.size.height - barBottom});
    m_containerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_rootContainerView->addSubview(m_containerView);
    const double width = m_containerView->bounds().size.width;
    m_headerView = View::create({0, 0, width, 65});
    m_headerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_headerView->setBackgroundColor(tableView() && tableView()->cellBackgroundColor ? *tableView()->cellBackgroundColor
                                                                                    : UIColorF2Theme::F2tableViewCellBackgroundColor());
    if (tableView()) {
        Rect table = m_containerView->bounds();
        table.origin.y += 65;
        table.size.height -= 65;
        tableView()->setFrame(table);
    }
    const double x = 10;
    senderLabel_ = Label::create(Rect{x, 6, width - 20, 35});
    subjectLabel_ = Label::create(Rect{x, 65 - 41, width - 20, 35});
    for (const auto& label : {senderLabel_, subjectLabel_}) {
        label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
        label->setBackgroundColor(Color::clear());
    }
    if (auto font = UIFontF2Theme::F2avenirBlack(14)) senderLabel_->setFont(*font);
    senderLabel_->setTextColor(Color::whiteColor());
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(13)) subjectLabel_->setFont(*font);
    subjectLabel_->setTextColor(UIColorF2Theme::F2gray2());
    const auto& header = messageHeader();
    senderLabel_->setText(header ? header->personageDisplayName() : "");
    const auto subject = header ? header->subject() : std::string();
    subjectLabel_->setText(subject.empty() ? "(No Subject)" : subject);
    m_headerView->addSubview(senderLabel_);
    m_headerView->addSubview(subjectLabel_);
    m_containerView->addSubview(m_headerView);
    if (tableView()) m_containerView->addSubview(tableView());

    std::weak_ptr<F2MessageTagControllerPhone> weak = std::static_pointer_cast<F2MessageTagControllerPhone>(shared_from_this());
    if (!isMove()) {
        applyButton_ = F2BarButtonItem::blueButtonWithTitleBlock("Apply", [weak](BarButtonItem&) {
            if (auto self = weak.lock()) self->onApply();
        });
        navigationItem()->setRightBarButtonItem(applyButton_);
    }
    cancelButton_ = BarButtonItem::create("Cancel", BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->onCancel();
    });
    navigationItem()->setLeftBarButtonItem(cancelButton_);
}

void F2MessageTagControllerPhone::close(std::function<void()> then) {
    auto self = std::static_pointer_cast<F2MessageTagControllerPhone>(shared_from_this());
    if (presentingViewController()) {
        dismissViewController(true, [self, then] {
            if (then) then();
        });
    } else if (then) {
        then();
    }
}

void F2MessageTagControllerPhone::onApply() {
    applyTags();
    auto self = std::static_pointer_cast<F2MessageTagControllerPhone>(shared_from_this());
    close([self] { self->sendNotification(); });
}

void F2MessageTagControllerPhone::onCancel() { close({}); }

void F2MessageTagControllerPhone::moveSelectedRow(TableViewCell&, TableView&, const std::string& tagId) {
    view()->setUserInteractionEnabled(false);
    if (cancelButton_) cancelButton_->setEnabled(false);
    auto& tags = msgTags();
    if (const auto& active = activeFolderId()) {
        tags.erase(std::remove(tags.begin(), tags.end(), *active), tags.end());
    } else {
        tags.clear();
    }
    tags.push_back(tagId);
    applyTags();
    // Without a thumbnail to fly into the row, the picker closes at once.
    dismissMoveForTagId(tagId, false);
}

void F2MessageTagControllerPhone::dismissMoveForTagId(const std::string& tagId, bool delay) {
    auto self = std::static_pointer_cast<F2MessageTagControllerPhone>(shared_from_this());
    auto run = [self, tagId] { self->close([self, tagId] { self->sendNotificationForTags({tagId}); }); };
    if (delay) {
        platform::dispatch::Queue::main()->after(0.2, run);
    } else {
        platform::dispatch::Queue::main()->async(run);
    }
}
