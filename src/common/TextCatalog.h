#pragma once

// The English catalog, made at build time from the Qt Linguist files (cmake/TsCatalog.cmake).

#include <cstddef>

namespace px::catalog {

struct Entry
{
    const char* context;
    const char* source;
    const char* one;   // the translation; a count's form for one
    const char* other; // a count's form for any other number; the translation again otherwise
};

extern const Entry kEnglish[];
extern const std::size_t kEnglishSize;

} // namespace px::catalog
