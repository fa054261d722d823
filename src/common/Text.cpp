#include "common/Text.h"

#include "common/System.h"
#include "common/TextCatalog.h"

#include <atomic>
#include <cctype>
#include <string>
#include <unordered_map>

namespace px {

namespace {

std::atomic<Language> gLanguage{Language::Chinese};

// The catalog by context and source, made on first use.
const std::unordered_map<std::string, const catalog::Entry*>& English()
{
    static const auto byKey = [] {
        std::unordered_map<std::string, const catalog::Entry*> map;
        map.reserve(catalog::kEnglishSize);
        for (std::size_t i = 0; i < catalog::kEnglishSize; ++i) {
            const catalog::Entry& entry = catalog::kEnglish[i];
            map.emplace(std::string(entry.context) + '\x04' + entry.source, &entry);
        }
        return map;
    }();
    return byKey;
}

const catalog::Entry* Find(const char* context, const char* source)
{
    const auto& map = English();
    const auto it = map.find(std::string(context) + '\x04' + source);
    return it != map.end() ? it->second : nullptr;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

void SetLanguage(Language language)
{
    gLanguage.store(language);
}

Language CurrentLanguage()
{
    return gLanguage.load();
}

std::optional<Language> LanguageOfLocale(std::string_view locale)
{
    if (locale.empty())
        return std::nullopt;
    return Lower(locale.substr(0, 2)) == "zh" ? Language::Chinese : Language::English;
}

std::optional<Language> LanguageNamed(std::string_view code)
{
    const std::string lower = Lower(code);
    if (lower == "zh")
        return Language::Chinese;
    if (lower == "en")
        return Language::English;
    return std::nullopt;
}

const char* LanguageCode(Language language)
{
    return language == Language::Chinese ? "zh" : "en";
}

Language SystemLanguage()
{
    return LanguageOfLocale(sys::UserLanguage()).value_or(Language::English);
}

std::string Tr(const char* context, const char* source)
{
    return TrIn(CurrentLanguage(), TextId{context, source});
}

std::string Tr(TextId text)
{
    return Tr(text.context, text.source);
}

std::string TrIn(Language language, TextId text)
{
    if (language == Language::English) {
        if (const catalog::Entry* entry = Find(text.context, text.source))
            return entry->one;
    }
    return text.source;
}

std::string TrN(const char* context, const char* source, const char* /*comment*/, long long n)
{
    return TrNIn(CurrentLanguage(), TextId{context, source}, n);
}

std::string TrNIn(Language language, TextId text, long long n)
{
    std::string form = text.source;
    if (language == Language::English) {
        if (const catalog::Entry* entry = Find(text.context, text.source))
            form = n == 1 ? entry->one : entry->other;
    }
    const std::string number = std::to_string(n);
    for (std::size_t at = form.find("%n"); at != std::string::npos;
         at = form.find("%n", at + number.size()))
        form.replace(at, 2, number);
    return form;
}

namespace {

// The pattern with %1..%9 replaced by argument(1)..; a % not followed by a digit that names an
// argument stays as it is.
template <typename Argument>
std::string FillWith(std::string_view pattern, std::size_t count, Argument argument)
{
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < count) {
                text += argument(index);
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

} // namespace

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    return FillWith(pattern, arguments.size(),
                    [&](std::size_t i) { return *(arguments.begin() + i); });
}

std::string Fill(std::string_view pattern, std::span<const std::string> arguments)
{
    return FillWith(pattern, arguments.size(),
                    [&](std::size_t i) -> const std::string& { return arguments[i]; });
}

} // namespace px
