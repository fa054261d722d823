#pragma once

// Checks that a message speaks one language: no Chinese character in an English message, no
// English words in a Chinese one (codes, units, model and table names aside).

#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace px::test {

// The characters of Chinese writing in a UTF-8 text, as UTF-8: ideographs and radicals,
// Chinese punctuation, full-width forms, and the “” quotes a Chinese text uses and an English
// text of ours never does.
inline std::vector<std::string> CjkCharacters(std::string_view text)
{
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (size == 3 && i + 2 < text.size()) {
            const unsigned code = (lead & 0x0Fu) << 12 |
                                  (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6 |
                                  (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            const bool chinese =
                (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
                (code >= 0xFF00 && code <= 0xFFEF) || code == 0x201C || code == 0x201D;
            if (chinese)
                found.emplace_back(text.substr(i, 3));
        }
        i += size;
    }
    return found;
}

inline bool HasChinese(std::string_view text)
{
    return !CjkCharacters(text).empty();
}

// The first English sentence of a text, empty when there is none: three or more words in a
// row, a word being a letter and then small letters, so that codes (CodeNo, KeyName, PX,
// LW2/LW1), names with hyphens (wrong-first-readback) and paths are none.
inline std::string EnglishSentence(const std::string& text)
{
    static const std::regex sentence(
        "(^|[^A-Za-z0-9_./-])([A-Za-z][a-z]+([ ,']+[A-Za-z][a-z]+){2,})(?![A-Za-z0-9_./-])");
    std::smatch match;
    return std::regex_search(text, match, sentence) ? match[2].str() : std::string();
}

// The ASCII words of minLetters letters or more in a text, but those allowed (codes, units,
// names that stay as they are in every language).
inline std::vector<std::string> EnglishWords(std::string_view text,
                                             const std::set<std::string>& allowed = {},
                                             std::size_t minLetters = 3)
{
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (word.size() >= minLetters && !allowed.contains(word))
            words.push_back(word);
        word.clear();
    };
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            word += c;
        else
            flush();
    }
    flush();
    return words;
}

} // namespace px::test
