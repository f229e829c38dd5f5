/*
 * Keeps one list of terms and one log of questions for the whole process. Each method takes the
 * same lock before it touches either.
 */
#include "platform/ui/ReferenceLibrary.h"

#include <algorithm>
#include <mutex>

namespace platform::ui {

namespace {

struct ReferenceLibraryState {
    std::mutex mutex;  // guards terms and lookups
    std::vector<std::string> terms;
    std::vector<std::string> lookups;
};

// Built on first use, so a call made during static initialisation finds it ready.
ReferenceLibraryState& referenceLibraryState() {
    static ReferenceLibraryState state;
    return state;
}

}  // namespace

bool ReferenceLibrary::hasDefinition(std::string_view term) {
    auto& state = referenceLibraryState();
    std::lock_guard lock(state.mutex);
    // Logged before the search, so unknown terms are recorded as well.
    state.lookups.emplace_back(term);
    // Compares whole terms exactly, letter case included.
    return std::find(state.terms.begin(), state.terms.end(), term) != state.terms.end();
}

void ReferenceLibrary::addTerm(std::string term) {
    auto& state = referenceLibraryState();
    std::lock_guard lock(state.mutex);
    state.terms.push_back(std::move(term));
}

std::vector<std::string> ReferenceLibrary::lookups() {
    auto& state = referenceLibraryState();
    std::lock_guard lock(state.mutex);
    // The copy is made under the lock; later lookups do not change it.
    return state.lookups;
}

void ReferenceLibrary::resetForTesting() {
    auto& state = referenceLibraryState();
    std::lock_guard lock(state.mutex);
    state.terms.clear();
    state.lookups.clear();
}

}  // namespace platform::ui
