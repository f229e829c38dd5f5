/*
 * Sets conditionals that omit their middle operand beside look-alikes in a comment, string
 * literals and character constants.
 */
#include <memory>
#include <string>

// A comment may say a ?: b.
const char* kPattern = "(?:https?://)";
const char* kRaw = R"x((?:www\.)
?: )x";
char question = '?', colon = ':';
int global();
// The first colons are global scope, so the middle operand is present.
int scoped(bool b) { return b ? ::global() : 0; }
std::shared_ptr<int> pick(std::shared_ptr<int> a, std::shared_ptr<int> b) { return a ?: b; }
std::shared_ptr<int> spaced(std::shared_ptr<int> a, std::shared_ptr<int> b) {
    // Question mark and colon sit on separate lines, so a line-by-line search misses the pair.
    return a ?
        : b;
}
