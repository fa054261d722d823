#pragma once

#include "common/Text.h"

namespace px::test {

// The program's language for one test, and back to what it was after.
class LanguageScope
{
public:
    explicit LanguageScope(Language language) : before_(CurrentLanguage())
    {
        SetLanguage(language);
    }
    ~LanguageScope() { SetLanguage(before_); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    Language before_;
};

} // namespace px::test
