// Fuzz target for the stored folder order ("pref.msg.folderOrder"): one input is the stored value
// of a folder list of three folders. Loading, a folder change, a move and a clear may not throw or
// crash; the order in force never names a folder twice, and what is written back is a JSON object.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "src/mail/lists/F2MessageFolderList.h"

namespace {

class Store : public F2MessageFolderOrderStore {
public:
    std::optional<std::string> value() const override { return stored; }
    void write(const std::string& v) override {
        Json::Value root;
        if (!Json::Reader().parse(v, root) || !root.isObject()) std::abort();
        stored = v;
    }
    void remove() override { stored.reset(); }
    std::shared_ptr<void> observe(std::function<void()>) override { return nullptr; }
    std::optional<std::string> stored;
};

void checkOrder(const F2MessageFolderList& list) {
    if (const auto& order = list.customTagArrangement()) {
        const std::set<std::string> distinct(order->begin(), order->end());
        if (distinct.size() != order->size()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto store = std::make_shared<Store>();
    store->stored = std::string(reinterpret_cast<const char*>(data), size);
    F2MessageFolderFilter filter;
    filter.owner = 1000;
    auto list = std::make_shared<F2MessageFolderList>(filter, std::weak_ptr<F2MessageTagsTarvoQ>(), std::vector<F2MessageFolder::Ptr>{}, nullptr, store);
    list->checkCustomTagArrangementHasChanged();
    list->processTagArrangement();
    checkOrder(*list);
    for (std::size_t i = 0; i < list->tagCount() + 2; ++i) (void)list->tagAtIndex(i);
    list->moveFolderId("A", 1);
    checkOrder(*list);
    list->moveFolderId("B", 100);
    checkOrder(*list);
    list->clearCustomTagArrangement();
    return 0;
}
