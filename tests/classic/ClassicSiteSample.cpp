// The classic site library of the import tests, for checking an installed or unpacked program
// end to end (under Wine on Windows builds):
//   classic_site_sample write LIBRARY.mdb
//       writes the library (Jet 4) with the test Jet writer;
//   classic_site_sample check DATABASE.db
//       checks that the program's database holds every row the library holds for its files, in
//       its order, with every value as the writer put it in (a NULL text as empty). Every
//       difference is named; the status is 0 only when there is none.

#include "classic/SiteLibrary.h"
#include "common/System.h"
#include "common/Utf8Path.h"
#include "storage/Database.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace px::test {
namespace {

// The text a value has in either database: integers in decimal, NULL text as empty.
std::string Text(const JetValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "1" : "0";
    if (const auto* real = std::get_if<double>(&value))
        return std::to_string(*real);
    return {};
}

std::string Text(const SqlValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value))
        return std::to_string(*real);
    return {};
}

int Write(const std::string& path)
{
    std::string error;
    if (!WriteJetDatabase(SiteLibrary(), PathFromUtf8(path), &error)) {
        std::fprintf(stderr, "classic_site_sample: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

// Every row of a table that names a file, as the library holds it and as the database does.
int CheckTable(Database& db, const JetTable& table, const std::vector<std::string>& files)
{
    const auto fileColumn = std::find_if(table.columns.begin(), table.columns.end(),
                                         [](const JetColumn& c) { return c.name == "FileName"; });
    if (fileColumn == table.columns.end())
        return 0; // global tables are not imported
    const auto fileAt = static_cast<std::size_t>(fileColumn - table.columns.begin());

    std::string columns;
    for (const JetColumn& column : table.columns)
        columns += (columns.empty() ? "" : ",") + column.name;
    std::string places;
    SqlParams params;
    for (const std::string& file : files) {
        places += places.empty() ? "?" : ",?";
        params.emplace_back(file);
    }
    const auto got = db.Query("select " + columns + " from " + table.name + " where FileName in (" +
                                  places + ") order by rowid",
                              params);
    if (!got) {
        std::fprintf(stderr, "%s: %s\n", table.name.c_str(), db.GetErrorDescription().c_str());
        return 1;
    }
    std::vector<const std::vector<JetValue>*> want;
    for (const auto& row : table.rows)
        if (std::find(files.begin(), files.end(), Text(row[fileAt])) != files.end())
            want.push_back(&row);

    int differences = 0;
    if (got->size() != want.size()) {
        std::fprintf(stderr, "%s: %zu rows, the library holds %zu\n", table.name.c_str(),
                     got->size(), want.size());
        ++differences;
    }
    for (std::size_t r = 0; r < std::min(got->size(), want.size()); ++r)
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const std::string expected = Text((*want[r])[c]);
            const std::string actual = Text((*got)[r][c]);
            if (expected != actual && ++differences <= 20)
                std::fprintf(stderr, "%s row %zu %s: \"%s\", the library holds \"%s\"\n",
                             table.name.c_str(), r + 1, table.columns[c].name.c_str(),
                             actual.c_str(), expected.c_str());
        }
    std::printf("%s: %zu rows compared\n", table.name.c_str(), want.size());
    return differences;
}

int Check(const std::string& path)
{
    Database db;
    if (!db.Open(path)) {
        std::fprintf(stderr, "classic_site_sample: cannot open %s: %s\n", path.c_str(),
                     db.GetErrorDescription().c_str());
        return 1;
    }
    const JetDatabase library = SiteLibrary();
    std::vector<std::string> files;
    for (const auto& row : library.tables.front().rows)
        files.push_back(Text(row.front()));
    int differences = 0;
    for (const JetTable& table : library.tables)
        differences += CheckTable(db, table, files);
    if (differences > 0)
        std::fprintf(stderr, "classic_site_sample: %d differences\n", differences);
    return differences > 0 ? 1 : 0;
}

} // namespace
} // namespace px::test

int main(int argc, char* argv[])
{
    px::sys::PrepareConsole();
    const std::vector<std::string> args = px::sys::ProgramArguments(argc, argv);
    if (args.size() == 2 && args[0] == "write")
        return px::test::Write(args[1]);
    if (args.size() == 2 && args[0] == "check")
        return px::test::Check(args[1]);
    std::fprintf(stderr, "usage: classic_site_sample write LIBRARY.mdb | check DATABASE.db\n");
    return 2;
}
