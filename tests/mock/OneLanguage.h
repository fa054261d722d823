#pragma once

// Checks that a message speaks one language: no Chinese character in an English message, no
// English words in a Chinese one (codes, units, model and table names aside).

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace px::test {

// The CJK characters of a UTF-8 text (ideographs and full-width punctuation), as UTF-8.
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
            const bool ideograph = code >= 0x4E00 && code <= 0x9FFF;
            const bool punctuation =
                (code >= 0x3000 && code <= 0x303F) || (code >= 0xFF00 && code <= 0xFFEF);
            if (ideograph || punctuation)
                found.emplace_back(text.substr(i, 3));
        }
        i += size;
    }
    return found;
}

// The ASCII words of three letters or more in a text, but those allowed (codes, units, names
// that stay as they are in every language).
inline std::vector<std::string> EnglishWords(std::string_view text,
                                             const std::set<std::string>& allowed = {})
{
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (word.size() >= 3 && !allowed.contains(word))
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
