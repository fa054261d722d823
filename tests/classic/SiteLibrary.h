#pragma once

// A classic site library written by the test Jet writer, as the import tests and the Windows
// checks import it.

#include "classic/ClassicTables.h"
#include "common/Gbk.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace px::test {

// Two PX files and a QX file with Chinese names; 一号店 full to every PX capacity.
inline JetDatabase SiteLibrary(JetVersion version = JetVersion::Jet4)
{
    JetDatabase db;
    db.version = version;
    if (version == JetVersion::Jet3)
        db.encodeJet3Text = [](std::string_view utf8) -> std::optional<std::string> {
            const auto bytes = ToGbk(utf8);
            if (!bytes)
                return std::nullopt;
            return std::string(bytes->begin(), bytes->end());
        };
    db.tables.push_back(ClassicFileTable({{"一号店", 0}, {"二号店", 0}, {"三号店", 1}}));
    JetTable machines = ClassicMachineTable();
    for (int i = 0; i < 500; ++i)
        machines.rows.push_back({std::int64_t{i}, std::to_string(1000 + i),
                                 "前台" + std::to_string(i), "一号店", std::int64_t{i % 5}});
    machines.rows.push_back({std::int64_t{7}, "2097151", JetValue{}, "三号店", std::int64_t{3}});
    JetTable handhelds = ClassicHandheldTable();
    // Handheld numbers run 1 to 99, one short of the PX capacity.
    for (int i = 1; i <= 99; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "%04X", 0x1000 + i);
        handhelds.rows.push_back({std::int64_t{i}, std::string(code), "手持", "一号店"});
    }
    JetTable callers = ClassicCallerTable();
    for (int i = 0; i < 1999; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "%05X%X", 0x10000 + i / 5, i % 5 + 1);
        AddClassicCaller(callers, code, i / 5 + 1, "病房" + std::to_string(i / 5), "呼叫护士",
                         "一号店");
    }
    AddClassicCaller(callers, "ABCDEF123451", 1, "大厅", "结账", "二号店");
    db.tables.push_back(std::move(machines));
    db.tables.push_back(std::move(handhelds));
    db.tables.push_back(std::move(callers));
    db.tables.push_back({"T_Type",
                         {{"TypeNo", JetType::Long}, {"TypeName", JetType::Text, 20}},
                         {{std::int64_t{0}, "BX-2"}}});
    return db;
}

} // namespace px::test
