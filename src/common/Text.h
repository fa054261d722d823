#pragma once

// The texts a person reads, in the language chosen for the program. Chinese is the source
// language: every text is written in Chinese where it stands, and the catalog (built from the
// Qt Linguist files under translations/) gives it in English. The core and pxctl look texts up
// here; the window uses Qt's tr() over the same files and sets the language here too, so the
// core's messages come in the window's language.
//
// lupdate finds the texts by these spellings (see translations/README.md):
//   Tr("context", "源文本")                     a text, looked up now
//   TrN("context", "%n 个文件", "", n)          a count's text, its plural from the catalog
//   PX_TEXT("context", "源文本")                a text kept in a table, looked up by Tr(text)
//   PX_TEXT_N("context", "%n 个文件")            a count's text kept in a table, TrN(text, n)
// Arguments travel apart from the text: "特征码 %1 无法下载：%2", filled by Fill.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace px {

enum class Language
{
    Chinese,
    English,
};

// A text of a table, marked for the catalog and looked up when it is shown.
struct TextId
{
    const char* context;
    const char* source;
};

#define PX_TEXT(context, source) (::px::TextId{context, source})
#define PX_TEXT_N(context, source) (::px::TextId{context, source})

// The language texts come in from now on, for the whole program; Chinese until set.
void SetLanguage(Language language);
Language CurrentLanguage();

// The language a locale or language name stands for: anything that starts with "zh" is
// Chinese, anything else English ("C", "POSIX", "en_US.UTF-8", "de-DE"); nothing for an empty
// name.
std::optional<Language> LanguageOfLocale(std::string_view locale);
// "zh" or "en", as pxctl's --lang and the window's setting name them.
std::optional<Language> LanguageNamed(std::string_view code);
const char* LanguageCode(Language language);
// The system's language for the user (LC_ALL, LC_MESSAGES, LANG; Windows' display language);
// English when nothing says.
Language SystemLanguage();

// The text in the current language: the source in Chinese, the catalog's translation in
// English (the source itself where the catalog has none).
std::string Tr(const char* context, const char* source);
std::string Tr(TextId text);
// The text in the given language, whatever the program's: for reading back a name typed in
// either language.
std::string TrIn(Language language, TextId text);
// A count's text, "%n" replaced by n, in the form the language uses for n. The comment is
// lupdate's, to tell apart two texts of the same source; usually empty.
std::string TrN(const char* context, const char* source, const char* comment, long long n);
// A count's text marked with PX_TEXT_N, in the given language.
std::string TrNIn(Language language, TextId text, long long n);

// The pattern with %1, %2, ... replaced by the arguments in order; a % not followed by a digit
// that names an argument stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);
std::string Fill(std::string_view pattern, std::span<const std::string> arguments);

} // namespace px
