#pragma once

// How the read-back browser and pxctl show the rows a read-back brought: each table's window
// title and width, its columns with their colours, and a row's cells. Only what shows the rows
// uses this; comparing and importing work on the typed rows.

#include "common/Models.h"
#include "common/Text.h"
#include "transfer/RecordDecoding.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace px {

// The titles below are the sources of "ReadBack" texts, shown through ShownTitle.
inline std::string ShownTitle(const char* title)
{
    return Tr("ReadBack", title);
}

// A column of the read-back browser: its title and background.
struct ShownColumn
{
    const char* title;
    std::optional<Rgb> background;
};

template <typename Row> struct ReadBackView
{
    const char* title;
    int width;
    bool tinted; // whether the list's rows are tinted
    std::span<const ShownColumn> columns;
    std::vector<std::string> (*cells)(const Row& row);
};

const ReadBackView<InfoMachineRow>& InfoMachineReadBackView();
const ReadBackView<HandheldRow>& HandheldReadBackView();
const ReadBackView<CallerRow>& CallerReadBackView();

// How the rows of a table show, for code that holds its description.
inline const ReadBackView<InfoMachineRow>& ViewOf(const RegistrationTable<InfoMachineRow>&)
{
    return InfoMachineReadBackView();
}
inline const ReadBackView<HandheldRow>& ViewOf(const RegistrationTable<HandheldRow>&)
{
    return HandheldReadBackView();
}
inline const ReadBackView<CallerRow>& ViewOf(const RegistrationTable<CallerRow>&)
{
    return CallerReadBackView();
}

// Each row's cells as the read-back browser shows them.
std::vector<std::vector<std::string>> ShownCells(const ReadBackRows& rows);

} // namespace px
