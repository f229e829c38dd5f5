/*
 * Collects text runs and link blocks, then shows them as one label when the view loads. The label
 * is given the text in viewDidLoad, so runs are to be added before that. A tap comes back through
 * attributedLabelOpenLink, which looks up the block by its key.
 */
#include "src/shell/popover/F2LinkPopoverContainer.h"

#include "platform/text/Utf16.h"
#include "platform/ui/View.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Color;

F2LinkPopoverContainer::F2LinkPopoverContainer(const platform::ui::Rect& frame)
    : m_label(F2AttributedLabel::create(frame)) {}

std::shared_ptr<F2LinkPopoverContainer> F2LinkPopoverContainer::create(const platform::ui::Rect& frame) {
    auto container = std::make_shared<F2LinkPopoverContainer>(frame);
    // The weak pointer needs a container already owned by a shared_ptr, so this cannot be done in
    // the constructor.
    container->m_label->setDelegate(std::weak_ptr<F2AttributedLabelDelegate>(container));
    return container;
}

std::shared_ptr<F2LinkPopoverContainer> F2LinkPopoverContainer::linkPopoverContainerWithString(
    const std::string& text, const platform::ui::Rect& frame) {
    auto container = create(frame);
    container->addString(text);
    return container;
}

void F2LinkPopoverContainer::addString(const std::string& text, const std::string& linkKey) {
    platform::ui::TextAttributes attributes;
    attributes.font = UIFontF2Theme::F2avenirHeavy(15);
    if (!linkKey.empty()) {
        attributes.link = linkKey;
        attributes.color = UIColorF2Theme::F2blue();
    } else {
        attributes.color = Color::whiteColor();
    }
    // Measured before the append, in UTF-16 units rather than bytes. With "See " stored, adding
    // "here" gives a run starting at 4 with length 4.
    const auto start = platform::text::utf16Length(m_text.text);
    m_text.text += text;
    m_text.runs.push_back({{start, platform::text::utf16Length(text)}, attributes});
}

void F2LinkPopoverContainer::addLink(const std::string& text, std::function<void()> block) {
    // Entries are not removed from the map, so its size gives an unused key each time.
    const std::string key = "href_" + std::to_string(m_hrefDictionary.size());
    m_hrefDictionary[key] = std::move(block);
    addString(text, key);
}

void F2LinkPopoverContainer::attributedLabelOpenLink(F2AttributedLabel&, const std::string& link) {
    auto found = m_hrefDictionary.find(link);
    // An unknown key is ignored, and so is an empty block, which would throw if called.
    if (found != m_hrefDictionary.end() && found->second) {
        found->second();
    }
}

void F2LinkPopoverContainer::viewDidLoad() {
    F2PopoverContainer::viewDidLoad();
    m_label->setBackgroundColor(Color::clear());
    m_label->setAttributedString(m_text);
    // textSize depends on the text set just above. A text of 120 by 40 gives a popover of 140 by
    // 40.
    m_label->setFrame({{10, 0}, m_label->textSize()});
    auto root = view();
    root->addSubview(m_label);
    const platform::ui::Size size{m_label->frame().maxX() + 10, m_label->frame().maxY()};
    root->setFrame({root->frame().origin, size});
    setPreferredContentSize(size);
}

void F2LinkPopoverContainer::viewDidUnload() {
    m_label->removeFromSuperview();
    F2PopoverContainer::viewDidUnload();
}
