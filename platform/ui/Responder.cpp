#include "platform/ui/Responder.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

std::string responderStripNamespaces(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

std::string responderTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return responderStripNamespaces(name);
}

// Walks the base classes recorded in the type information, first bases first, up to Object.
void responderCollectBases(const std::type_info& type, std::vector<std::string>& chain) {
    std::string name = responderTypeName(type);
    if (name.rfind("enable_shared_from_this", 0) == 0) return;
    chain.push_back(name);
    if (name == "Object") return;
    if (auto si = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        responderCollectBases(*si->__base_type, chain);
    } else if (auto vmi = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned i = 0; i < vmi->__base_count; ++i) {
            if (vmi->__base_info[i].__is_public_p()) responderCollectBases(*vmi->__base_info[i].__base_type, chain);
        }
    }
}

}  // namespace

Responder::Responder() = default;
Responder::~Responder() = default;

std::shared_ptr<Responder> Responder::nextResponder() const { return nullptr; }

bool Responder::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    auto window = firstResponderWindow();
    if (!window) return false;
    auto current = window->firstResponder();
    if (current.get() == this) return true;
    if (current) {
        if (!current->resignFirstResponder()) return false;
        // Resigning may have made someone else first responder; this one still takes over.
    }
    auto self = std::static_pointer_cast<Responder>(shared_from_this());
    window->setFirstResponder(self);
    return true;
}

bool Responder::resignFirstResponder() {
    if (!canResignFirstResponder()) return false;
    // The first responder may be in a window other than the present one (a view moved away).
    for (const auto& window : Window::visibleWindows()) {
        if (window->firstResponder().get() == this) window->setFirstResponder(nullptr);
    }
    if (auto window = firstResponderWindow(); window && window->firstResponder().get() == this) {
        window->setFirstResponder(nullptr);
    }
    return true;
}

bool Responder::isFirstResponder() const {
    auto window = firstResponderWindow();
    return window && window->firstResponder().get() == this;
}

void Responder::touchesBegan(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesBegan(touches, event);
}
void Responder::touchesMoved(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesMoved(touches, event);
}
void Responder::touchesEnded(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesEnded(touches, event);
}
void Responder::touchesCancelled(const TouchSet& touches, const Event* event) {
    if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}
void Responder::motionBegan(EventSubtype motion, const Event* event) {
    if (auto next = nextResponder()) next->motionBegan(motion, event);
}
void Responder::motionEnded(EventSubtype motion, const Event* event) {
    if (auto next = nextResponder()) next->motionEnded(motion, event);
}
void Responder::motionCancelled(EventSubtype motion, const Event* event) {
    if (auto next = nextResponder()) next->motionCancelled(motion, event);
}

std::vector<std::string> Responder::classChain() const {
    std::vector<std::string> chain;
    responderCollectBases(typeid(*this), chain);
    return chain;
}

}  // namespace platform::ui
