#include "storage/RegistrationTables.h"

#include "common/Text.h"
#include "storage/CallerCells.h"
#include "storage/ConfigFiles.h"

#include <cstdio>
#include <limits>

namespace px {

namespace {

// --- columns -------------------------------------------------------------------------------------

bool TakeInt(const SqlValue& value, long long ifNull, long long& out, std::string& why)
{
    if (std::holds_alternative<std::monostate>(value)) {
        out = ifNull;
        return true;
    }
    if (const auto* n = std::get_if<std::int64_t>(&value)) {
        out = *n;
        return true;
    }
    why = Fill(Tr("Tables", "\"%1\" 不是整数"),
               {std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                           : std::string("?")});
    return false;
}

// Every rule's range lies within an int's.
bool FitsInt(long long n, std::string& why)
{
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
        return true;
    why = Fill(Tr("Tables", "%1 超出范围"), {std::to_string(n)});
    return false;
}

bool TakeText(const SqlValue& value, std::string& out, std::string& why)
{
    if (std::holds_alternative<std::monostate>(value)) {
        out.clear();
        return true;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        out = *text;
        return true;
    }
    if (const auto* n = std::get_if<std::int64_t>(&value)) {
        out = std::to_string(*n);
        return true;
    }
    why = Tr("Tables", "此处应为文字，却是数字");
    return false;
}

// An integer column held in a member, its rule, and what a NULL stands for.
constexpr bool kNullable = true;
constexpr bool kRequired = false;

template <typename Row, int Row::*Member, std::string (*Rule)(long long), int IfNull = 0>
constexpr TableColumn<Row> IntColumn(const char* name, TextId title, bool nullable)
{
    return {.name = name,
            .title = title.source,
            .text = false,
            .nullable = nullable,
            .get = [](const Row& row) -> SqlValue { return std::int64_t{row.*Member}; },
            .set =
                [](Row& row, const SqlValue& value, std::string& why) {
                    long long n = 0;
                    if (!TakeInt(value, IfNull, n, why) || !FitsInt(n, why))
                        return false;
                    row.*Member = static_cast<int>(n);
                    return true;
                },
            .check = [](const Row& row) { return Rule(row.*Member); }};
}

template <typename Row, std::string Row::*Member, std::string (*Rule)(std::string_view)>
constexpr TableColumn<Row> TextColumn(const char* name, TextId title, bool nullable)
{
    return {.name = name,
            .title = title.source,
            .text = true,
            .nullable = nullable,
            .get = [](const Row& row) -> SqlValue { return row.*Member; },
            .set = [](Row& row, const SqlValue& value,
                      std::string& why) { return TakeText(value, row.*Member, why); },
            .check = [](const Row& row) { return Rule(row.*Member); }};
}

// A caller key's target K (DeviceNo1..8). A NULL reads as 0, as every integer column's does;
// the program itself always stores kNoTarget for none.
template <std::size_t K>
constexpr TableColumn<CallerRow> TargetColumn(const char* name, TextId title)
{
    return {.name = name,
            .title = title.source,
            .text = false,
            .nullable = kNullable,
            .get = [](const CallerRow& row) -> SqlValue { return std::int64_t{row.devices[K]}; },
            .set =
                [](CallerRow& row, const SqlValue& value, std::string& why) {
                    long long n = 0;
                    if (!TakeInt(value, 0, n, why) || !FitsInt(n, why))
                        return false;
                    row.devices[K] = static_cast<int>(n);
                    return true;
                },
            .check = [](const CallerRow& row) { return CheckTargetPager(row.devices[K]); }};
}

// --- the descriptions
// ------------------------------------------------------------------------------

constexpr TableColumn<InfoMachineRow> kInfoMachineColumns[] = {
    IntColumn<InfoMachineRow, &InfoMachineRow::pager, CheckPagerNumber>(
        "DeviceNo", PX_TEXT("Tables", "传呼号"), kRequired),
    TextColumn<InfoMachineRow, &InfoMachineRow::address, CheckAddress>(
        "Address", PX_TEXT("Tables", "地址码"), kRequired),
    TextColumn<InfoMachineRow, &InfoMachineRow::remark, CheckStoredText>(
        "Remark", PX_TEXT("Tables", "备注"), kNullable),
    IntColumn<InfoMachineRow, &InfoMachineRow::typeNo, CheckReceiverType>(
        "TypeNo", PX_TEXT("Tables", "类型"), kRequired),
};

constexpr TableColumn<HandheldRow> kHandheldColumns[] = {
    IntColumn<HandheldRow, &HandheldRow::number, CheckHandheldNumber>(
        "DeviceNo", PX_TEXT("Tables", "编号"), kRequired),
    TextColumn<HandheldRow, &HandheldRow::code, CheckHandheldCode>(
        "Address", PX_TEXT("Tables", "地址码"), kRequired),
    TextColumn<HandheldRow, &HandheldRow::remark, CheckStoredText>(
        "Remark", PX_TEXT("Tables", "备注"), kNullable),
};

constexpr TableColumn<CallerRow> kCallerColumns[] = {
    TextColumn<CallerRow, &CallerRow::codeNo, CheckCallerCode>(
        "CodeNo", PX_TEXT("Tables", "特征码"), kRequired),
    IntColumn<CallerRow, &CallerRow::callNo, CheckCallerNumber>(
        "CallNo", PX_TEXT("Tables", "呼叫器号"), kNullable),
    // Names travel to the host: the host's texts only.
    TextColumn<CallerRow, &CallerRow::callName, CheckHostText>(
        "CallName", PX_TEXT("Tables", "中文名称"), kNullable),
    TextColumn<CallerRow, &CallerRow::keyName, CheckHostText>(
        "KeyName", PX_TEXT("Tables", "信息内容"), kNullable),
    TargetColumn<0>("DeviceNo1", PX_TEXT("Tables", "信息机1")),
    TargetColumn<1>("DeviceNo2", PX_TEXT("Tables", "信息机2")),
    TargetColumn<2>("DeviceNo3", PX_TEXT("Tables", "信息机3")),
    TargetColumn<3>("DeviceNo4", PX_TEXT("Tables", "信息机4")),
    TargetColumn<4>("DeviceNo5", PX_TEXT("Tables", "中级主管1")),
    TargetColumn<5>("DeviceNo6", PX_TEXT("Tables", "中级主管2")),
    TargetColumn<6>("DeviceNo7", PX_TEXT("Tables", "高级主管1")),
    TargetColumn<7>("DeviceNo8", PX_TEXT("Tables", "高级主管2")),
    IntColumn<CallerRow, &CallerRow::zhuiHu, CheckEscalation>(
        "ZhuiHu", PX_TEXT("Tables", "追呼类型"), kRequired),
    IntColumn<CallerRow, &CallerRow::codeType, CheckCodeType>(
        "CodeType", PX_TEXT("Tables", "特征码类型"), kNullable),
};

const RegistrationTable<InfoMachineRow> kInfoMachineTable = {
    .kind = TableKind::InfoMachines,
    .databaseTable = "T_Device1",
    .orderBy = "DeviceNo",
    .jsonKey = "infoMachines",
    .cliName = "im",
    .rowsTitle = PX_TEXT("Tables", "信息机").source,
    .keyTitle = PX_TEXT("TableKeys", "传呼号").source,
    .capacityFull = PX_TEXT("Tables", "最多可以输入%1个信息机！"),
    .capacity = &Capacity::infoMachines,
    .columns = kInfoMachineColumns,
    .key = [](const InfoMachineRow& row) { return std::to_string(row.pager); },
};

const RegistrationTable<HandheldRow> kHandheldTable = {
    .kind = TableKind::Handhelds,
    .databaseTable = "T_Device2",
    .orderBy = "DeviceNo",
    .jsonKey = "handhelds",
    .cliName = "handhelds",
    .rowsTitle = PX_TEXT("Tables", "手持呼叫器").source,
    .keyTitle = PX_TEXT("TableKeys", "手持呼叫器").source,
    .capacityFull = PX_TEXT("Tables", "最多可以输入%1个手持呼叫器！"),
    .capacity = &Capacity::handhelds,
    .columns = kHandheldColumns,
    .key = [](const HandheldRow& row) { return std::to_string(row.number); },
};

const RegistrationTable<CallerRow> kCallerTable = {
    .kind = TableKind::Callers,
    .databaseTable = "T_Device3",
    .orderBy = "CodeNo",
    .jsonKey = "callers",
    .cliName = "callers",
    .rowsTitle = PX_TEXT("Tables", "呼叫器").source,
    .keyTitle = PX_TEXT("TableKeys", "特征码").source,
    .capacityFull = PX_TEXT("Tables", "最多可以输入%1个呼叫器！"),
    .capacity = &Capacity::callerRows,
    .columns = kCallerColumns,
    .key = [](const CallerRow& row) { return row.codeNo; },
};

// Rows are written only for a file that exists.
constexpr const char* kFileExists = "exists (select 1 from T_FileName where FileName=?)";

template <typename Row> std::string ColumnList(const RegistrationTable<Row>& table)
{
    std::string list;
    for (const TableColumn<Row>& column : table.columns)
        list += std::string(list.empty() ? "" : ",") + column.name;
    return list;
}

} // namespace

const RegistrationTable<InfoMachineRow>& InfoMachineTable()
{
    return kInfoMachineTable;
}

const RegistrationTable<HandheldRow>& HandheldTable()
{
    return kHandheldTable;
}

const RegistrationTable<CallerRow>& CallerTable()
{
    return kCallerTable;
}

std::optional<TableKind> TableNamed(std::string_view cliName)
{
    std::optional<TableKind> found;
    ForEachTable([&](const auto& table) {
        if (cliName == table.cliName)
            found = table.kind;
    });
    return found;
}

template <typename Row>
StoredRows<Row> LoadRows(Database& db, const RegistrationTable<Row>& table,
                         const std::string& fileName)
{
    StoredRows<Row> stored;
    const auto result = db.Query("select " + ColumnList(table) + " from " + table.databaseTable +
                                     " where FileName=? order by " + table.orderBy,
                                 {fileName});
    if (!result)
        return stored;
    stored.read = true;
    for (const std::vector<SqlValue>& values : *result) {
        Row row;
        std::string problem;
        for (std::size_t c = 0; c < table.columns.size() && problem.empty(); ++c) {
            std::string why;
            if (!table.columns[c].set(row, values[c], why))
                problem = Fill(Tr("Tables", "%1 %2"), {table.columns[c].name, why});
        }
        const bool taken = problem.empty();
        if (taken) {
            stored.asStored.push_back(row);
            problem = CheckRow(table, row);
        }
        if (problem.empty()) {
            stored.rows.push_back(std::move(row));
            continue;
        }
        // The key as stored, even when it is what is wrong.
        const std::string keyText = RowKeyText(values[0]);
        stored.refused.push_back({keyText, problem});
        if (!taken)
            stored.unreadable.push_back({keyText, problem});
    }
    return stored;
}

template <typename Row>
bool CopyRows(Database& db, const RegistrationTable<Row>& table, const std::string& from,
              const std::string& to)
{
    const std::string columns = ColumnList(table);
    return db.Execute(std::string("insert into ") + table.databaseTable + " (" + columns +
                          ",FileName) select " + columns + ",? from " + table.databaseTable +
                          " where FileName=? and " + kFileExists + " order by " + table.orderBy,
                      {to, from, to});
}

template bool CopyRows(Database&, const RegistrationTable<InfoMachineRow>&, const std::string&,
                       const std::string&);
template bool CopyRows(Database&, const RegistrationTable<HandheldRow>&, const std::string&,
                       const std::string&);
template bool CopyRows(Database&, const RegistrationTable<CallerRow>&, const std::string&,
                       const std::string&);

std::optional<ReceiverTypes> LoadReceiverTypes(Database& db)
{
    const auto result = db.Query("select TypeNo,MachineType,Rate,Polarity from T_Type");
    if (!result)
        return std::nullopt;
    ReceiverTypes types;
    const auto number = [](const SqlValue& value) {
        const auto* n = std::get_if<std::int64_t>(&value);
        return n != nullptr ? static_cast<int>(*n) : 0;
    };
    for (const std::vector<SqlValue>& row : *result)
        types[number(row[0])] = {number(row[1]), number(row[2]), number(row[3])};
    return types;
}

template StoredRows<InfoMachineRow> LoadRows(Database&, const RegistrationTable<InfoMachineRow>&,
                                             const std::string&);
template StoredRows<HandheldRow> LoadRows(Database&, const RegistrationTable<HandheldRow>&,
                                          const std::string&);
template StoredRows<CallerRow> LoadRows(Database&, const RegistrationTable<CallerRow>&,
                                        const std::string&);
namespace {

// Why the last statement failed, as the user is told.
std::string FailureOf(Database& db)
{
    const auto failure = db.TakeFailure();
    return DescribeDatabaseFailure(failure.value_or(DatabaseFailure{0, db.GetLastErrorString()}),
                                   db.Path());
}

template <typename Row> std::string KeyColumn(const RegistrationTable<Row>& table)
{
    return table.columns.front().name;
}

} // namespace

std::string RowKeyText(const SqlValue& key)
{
    if (const auto* text = std::get_if<std::string>(&key))
        return *text;
    if (const auto* number = std::get_if<std::int64_t>(&key))
        return std::to_string(*number);
    return {};
}

template <typename Row>
std::string InsertRow(Database& db, const RegistrationTable<Row>& table,
                      const std::string& fileName, const Row& row)
{
    if (std::string why = CheckRow(table, row); !why.empty())
        return why;
    std::string marks;
    SqlParams params;
    for (const TableColumn<Row>& column : table.columns) {
        marks += "?,";
        params.push_back(column.get(row));
    }
    params.emplace_back(fileName);
    params.emplace_back(fileName);
    if (!db.Execute(std::string("insert into ") + table.databaseTable + " (" + ColumnList(table) +
                        ",FileName) select " + marks + "? where " + kFileExists,
                    params))
        return FailureOf(db);
    return db.GetRecordsAffected() > 0 ? std::string() : NoSuchFileMessage(fileName);
}

template <typename Row>
std::string UpdateRow(Database& db, const RegistrationTable<Row>& table,
                      const std::string& fileName, const SqlValue& storedKey, const Row& row)
{
    const std::optional<Row> stored = FindRow(db, table, fileName, storedKey);
    if (!stored)
        return Fill(Tr("Tables", "%1 %2 已不在文件中"), {KeyTitle(table), RowKeyText(storedKey)});
    std::string assignments;
    SqlParams params;
    for (const TableColumn<Row>& column : table.columns) {
        const SqlValue value = column.get(row);
        if (value != column.get(*stored)) {
            if (std::string why = column.check(row); !why.empty())
                return why;
        }
        assignments += std::string(assignments.empty() ? "" : ",") + column.name + "=?";
        params.push_back(value);
    }
    const SqlValue key = KeyOf(table, row);
    if (key != storedKey && FindRow(db, table, fileName, key))
        return Fill(Tr("Tables", "%1 %2 已在文件中"), {KeyTitle(table), RowKeyText(key)});
    params.emplace_back(storedKey);
    params.emplace_back(fileName);
    params.emplace_back(fileName);
    if (!db.Execute(std::string("update ") + table.databaseTable + " set " + assignments +
                        " where " + KeyColumn(table) + "=? and FileName=? and " + kFileExists,
                    params))
        return FailureOf(db);
    return db.GetRecordsAffected() > 0 ? std::string() : NoSuchFileMessage(fileName);
}

template <typename Row>
std::optional<Row> FindRow(Database& db, const RegistrationTable<Row>& table,
                           const std::string& fileName, const SqlValue& key)
{
    const auto result = db.Query("select " + ColumnList(table) + " from " + table.databaseTable +
                                     " where " + KeyColumn(table) + "=? and FileName=?",
                                 {key, fileName});
    if (!result || result->empty())
        return std::nullopt;
    Row row;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        std::string why;
        if (!table.columns[c].set(row, result->front()[c], why))
            return std::nullopt;
    }
    return row;
}

template <typename Row>
std::optional<int> CountRows(Database& db, const RegistrationTable<Row>& table,
                             const std::string& fileName)
{
    const auto result =
        db.Query(std::string("select count(*) from ") + table.databaseTable + " where FileName=?",
                 {fileName});
    if (!result || result->empty())
        return std::nullopt;
    const auto* count = std::get_if<std::int64_t>(&result->front().front());
    return count != nullptr ? std::optional<int>(static_cast<int>(*count)) : std::nullopt;
}

template <typename Row>
bool DeleteRow(Database& db, const RegistrationTable<Row>& table, const std::string& fileName,
               const SqlValue& key)
{
    return db.Execute(std::string("delete from ") + table.databaseTable + " where " +
                          KeyColumn(table) + "=? and FileName=?",
                      {key, fileName});
}

template <typename Row>
bool DeleteRows(Database& db, const RegistrationTable<Row>& table, const std::string& fileName)
{
    return db.Execute(std::string("delete from ") + table.databaseTable + " where FileName=?",
                      {fileName});
}

#define PX_REGISTRATION_WRITES(Row)                                                                \
    template std::string InsertRow(Database&, const RegistrationTable<Row>&, const std::string&,   \
                                   const Row&);                                                    \
    template std::string UpdateRow(Database&, const RegistrationTable<Row>&, const std::string&,   \
                                   const SqlValue&, const Row&);                                   \
    template std::optional<Row> FindRow(Database&, const RegistrationTable<Row>&,                  \
                                        const std::string&, const SqlValue&);                      \
    template std::optional<int> CountRows(Database&, const RegistrationTable<Row>&,                \
                                          const std::string&);                                     \
    template bool DeleteRow(Database&, const RegistrationTable<Row>&, const std::string&,          \
                            const SqlValue&);                                                      \
    template bool DeleteRows(Database&, const RegistrationTable<Row>&, const std::string&);
PX_REGISTRATION_WRITES(InfoMachineRow)
PX_REGISTRATION_WRITES(HandheldRow)
PX_REGISTRATION_WRITES(CallerRow)
#undef PX_REGISTRATION_WRITES

} // namespace px
