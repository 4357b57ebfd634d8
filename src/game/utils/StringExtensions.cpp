/*
 * Walks a copy of the text once, with a flag that says whether the next letter starts a word.
 */
#include "game/utils/StringExtensions.hpp"

#include <cctype>

namespace clawline::game {

std::string StringExtensions::ToFirstLettersUpper(const std::string& targetString) {
    std::string text = targetString;
    bool wordStart = true;
    for (char& letter : text) {
        // A negative char passed to toupper or tolower is undefined behaviour.
        const auto byte = static_cast<unsigned char>(letter);
        if (letter == ' ') {
            wordStart = true;
            continue;
        }
        letter = static_cast<char>(wordStart ? std::toupper(byte) : std::tolower(byte));
        wordStart = false;
    }
    return text;
}

} // namespace clawline::game
