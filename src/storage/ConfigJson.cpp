#include "storage/ConfigJson.h"

#include "common/BoundedJson.h"
#include "common/FileIo.h"
#include "common/Gbk.h"
#include "common/Text.h"
#include "storage/ConfigFiles.h"
#include "storage/RegistrationTables.h"
#include "storage/RowRules.h"
#include "storage/Transaction.h"

#include <cctype>
#include <climits>
#include <map>
#include <nlohmann/json.hpp>

namespace px {

namespace {

using nlohmann::json;

// The key as the host tells rows apart: feature codes in either case are the same code.
std::string KeyOf(const json& value)
{
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    return value.dump();
}

// A document is an object of lists of flat rows: anything nested deeper is refused before
// it is parsed.
constexpr JsonLimits kImportLimits{kMaxConfigJsonBytes, 3};

// Reads the rows of a table as they are stored; false with the reason when a value cannot be
// written as JSON.
template <typename Row>
bool ReadRows(Database& db, const RegistrationTable<Row>& table, const std::string& name,
              json& rows, std::string& error)
{
    rows = json::array();
    std::string columns;
    for (const TableColumn<Row>& column : table.columns)
        columns += std::string(columns.empty() ? "" : ",") + column.name;
    // rowid keeps the rows in the order they were made.
    const auto result = db.Query("select " + columns + " from " + table.databaseTable +
                                     " where FileName=? order by rowid",
                                 {name});
    if (!result) {
        error = Fill(Tr("ConfigJson", "无法读取 %1：%2"),
                     {table.databaseTable, db.GetErrorDescription()});
        return false;
    }
    for (std::size_t index = 0; index < result->size(); ++index) {
        json row = json::object();
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const TableColumn<Row>& column = table.columns[c];
            const SqlValue& value = (*result)[index][c];
            const std::string field =
                std::string(table.jsonKey) + "[" + std::to_string(index) + "]." + column.name;
            if (std::holds_alternative<std::monostate>(value)) {
                row[column.name] = nullptr;
            } else if (!column.text) {
                const auto* n = std::get_if<std::int64_t>(&value);
                if (n == nullptr || *n < INT_MIN || *n > INT_MAX) {
                    error = Fill(Tr("ConfigJson", "%1：数据库中的值不是整数"), {field});
                    return false;
                }
                row[column.name] = static_cast<int>(*n);
            } else {
                const auto* text = std::get_if<std::string>(&value);
                std::string textValue = text != nullptr ? *text
                                        : std::holds_alternative<std::int64_t>(value)
                                            ? std::to_string(std::get<std::int64_t>(value))
                                            : std::string();
                if (!IsValidUtf8(textValue)) {
                    error = Fill(Tr("ConfigJson", "%1：数据库中的文字不是有效的 UTF-8"), {field});
                    return false;
                }
                row[column.name] = std::move(textValue);
            }
        }
        rows.push_back(std::move(row));
    }
    return true;
}

// The integer of a JSON value, if it is one a long long holds.
std::optional<long long> IntegerOf(const json& value)
{
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(LLONG_MAX))
            return std::nullopt;
        return static_cast<long long>(n);
    }
    if (value.is_number_integer())
        return value.get<long long>();
    return std::nullopt;
}

// Checks one row by the table's columns; on failure the error names the field.
template <typename Row>
bool CheckRow(const RegistrationTable<Row>& table, const json& row, std::size_t index,
              std::string& error)
{
    const std::string where = std::string(table.jsonKey) + "[" + std::to_string(index) + "]";
    if (!row.is_object()) {
        error = Fill(Tr("ConfigJson", "%1：一行必须是一个对象"), {where});
        return false;
    }
    for (auto it = row.begin(); it != row.end(); ++it) {
        bool known = false;
        for (const TableColumn<Row>& column : table.columns)
            known = known || it.key() == column.name;
        if (!known) {
            error = Fill(Tr("ConfigJson", "%1：未知的字段"), {where + "." + it.key()});
            return false;
        }
    }
    for (const TableColumn<Row>& column : table.columns) {
        const std::string field = where + "." + column.name;
        if (!row.contains(column.name)) {
            error = Fill(Tr("ConfigJson", "%1：缺少"), {field});
            return false;
        }
        const json& value = row.at(column.name);
        if (value.is_null()) {
            if (!column.nullable) {
                error = Fill(Tr("ConfigJson", "%1：不能为 null"), {field});
                return false;
            }
            continue;
        }
        std::string problem;
        SqlValue sql;
        if (!column.text) {
            if (!value.is_number_integer())
                problem = Fill(Tr("ConfigJson", "必须是整数，而不是 %1"), {JsonSnippet(value)});
            else if (const std::optional<long long> n = IntegerOf(value))
                sql = std::int64_t{*n};
            else
                problem = Fill(Tr("ConfigJson", "%1 超出范围"), {JsonSnippet(value)});
        } else if (value.is_string()) {
            sql = value.get<std::string>();
        } else {
            problem = Fill(Tr("ConfigJson", "必须是文字，而不是 %1"), {JsonSnippet(value)});
        }
        // The column's own rule, on a row that holds the value.
        Row probe;
        if (problem.empty() && column.set(probe, sql, problem))
            problem = column.check(probe);
        if (!problem.empty()) {
            error = Fill(Tr("ConfigJson", "%1：%2"), {field, problem});
            return false;
        }
    }
    return true;
}

// Checks the rows of a table: each row, no key twice, no more rows than the model holds.
template <typename Row>
bool CheckTable(const RegistrationTable<Row>& table, const json& rows, const Capacity& capacity,
                const std::string& model, std::string& error)
{
    const int limit = capacity.*table.capacity;
    if (rows.size() > static_cast<std::size_t>(limit)) {
        error = Fill(Tr("ConfigJson", "%1：%2 行，超过 %3 文件最多的 %4 行"),
                     {table.jsonKey, std::to_string(rows.size()), model, std::to_string(limit)});
        return false;
    }
    const char* keyColumn = table.columns.front().name;
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!CheckRow(table, rows[i], i, error))
            return false;
        const json& key = rows[i].at(keyColumn);
        const auto [it, added] = seen.emplace(KeyOf(key), i);
        if (!added) {
            error = Fill(Tr("ConfigJson", "%1：%2 已在 %3 中"),
                         {std::string(table.jsonKey) + "[" + std::to_string(i) + "]." + keyColumn,
                          JsonSnippet(key),
                          std::string(table.jsonKey) + "[" + std::to_string(it->second) + "]"});
            return false;
        }
    }
    return true;
}

SqlValue ToSql(const json& value)
{
    if (value.is_null())
        return std::monostate{};
    if (value.is_number_integer())
        return std::int64_t{*IntegerOf(value)};
    return value.get<std::string>();
}

} // namespace

std::optional<std::string> ReadConfigJsonFile(const std::string& path, std::string& error)
{
    return ReadFileUpTo(path, kMaxConfigJsonBytes, error);
}

bool WriteConfigJsonFile(const std::string& path, const std::string& document, std::string& error)
{
    return WriteFileWhole(path, document + "\n", error);
}

std::optional<std::string> ExportConfigFile(Database& db, const std::string& name,
                                            std::string& error)
{
    const auto file = FindConfigFile(db, name);
    if (!file) {
        error = FileNotFoundMessage(db, name);
        return std::nullopt;
    }
    if (!IsValidUtf8(name)) {
        error = Tr("ConfigJson", "配置文件的名称不是有效的 UTF-8");
        return std::nullopt;
    }
    json document = {
        {"format", kConfigJsonFormat}, {"name", name}, {"model", FileModelName(file->deviceType)}};
    bool read = true;
    ForEachTable([&](const auto& table) {
        read = read && ReadRows(db, table, name, document[table.jsonKey], error);
    });
    if (!read)
        return std::nullopt;
    return document.dump(2);
}

namespace {

// What a document says of its file: the name it is stored under and its model ("px", "qx").
struct DocumentHeader
{
    std::string name;
    std::string model;
};

// The document's format, its fields, name (asName when given) and model; nothing, with the
// reason, when one is wrong.
std::optional<DocumentHeader> ReadHeader(const json& document, const std::string& asName,
                                         std::string& error)
{
    if (!document.is_object()) {
        error = Tr("ConfigJson", "不是 JSON 对象");
        return std::nullopt;
    }
    if (!document.contains("format")) {
        error = Fill(Tr("ConfigJson", "%1：缺少"), {"format"});
        return std::nullopt;
    }
    if (document["format"] != kConfigJsonFormat) {
        error = Fill(Tr("ConfigJson", "format：%1 不是已知的格式（本程序读取 %2）"),
                     {JsonSnippet(document["format"]), std::to_string(kConfigJsonFormat)});
        return std::nullopt;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        bool table = false;
        ForEachTable([&](const auto& t) { table = table || key == t.jsonKey; });
        if (key != "format" && key != "name" && key != "model" && !table) {
            error = Fill(Tr("ConfigJson", "%1：未知的字段"), {key});
            return std::nullopt;
        }
    }
    for (const char* key : {"name", "model"}) {
        if (!document.contains(key) || !document[key].is_string()) {
            error = Fill(Tr("ConfigJson", "%1：缺少或不是文字"), {key});
            return std::nullopt;
        }
    }
    DocumentHeader header{asName.empty() ? document["name"].get<std::string>() : asName,
                          document["model"].get<std::string>()};
    if (header.model != "px" && header.model != "qx") {
        error = Fill(Tr("ConfigJson", "model：%1 既不是 px 也不是 qx"),
                     {JsonSnippet(document["model"])});
        return std::nullopt;
    }
    if (header.name.empty()) {
        error = Tr("ConfigJson", "name：为空");
        return std::nullopt;
    }
    if (const std::string problem = CheckStoredText(header.name); !problem.empty()) {
        error = Fill(Tr("ConfigJson", "%1：%2"), {"name", problem});
        return std::nullopt;
    }
    return header;
}

// Every table's list, each row by its columns' rules and the model's capacity; false, with the
// reason, at the first that is wrong.
bool CheckTables(const json& document, const std::string& model, std::string& error)
{
    const Capacity capacity = CapacityFor(model == "qx");
    bool valid = true;
    ForEachTable([&](const auto& table) {
        if (!valid)
            return;
        if (!document.contains(table.jsonKey) || !document[table.jsonKey].is_array()) {
            error = Fill(Tr("ConfigJson", "%1：缺少或不是列表"), {table.jsonKey});
            valid = false;
            return;
        }
        valid = CheckTable(table, document[table.jsonKey], capacity, model, error);
    });
    return valid;
}

// Stores the document's file in the transaction the caller holds: its model, and its rows in
// place of any the file had.
bool WriteDocument(Database& db, const json& document, const DocumentHeader& header, bool exists)
{
    const std::string& name = header.name;
    const std::int64_t type = StoredFileType(header.model == "qx" ? FileType::QX : FileType::PX);
    bool ok =
        exists
            ? db.Execute("update T_FileName set DeviceType=? where FileName=?", {type, name})
            : db.Execute("insert into T_FileName (FileName,DeviceType) values (?,?)", {name, type});
    ForEachTable([&](const auto& table) {
        if (!ok)
            return;
        ok = db.Execute(std::string("delete from ") + table.databaseTable + " where FileName=?",
                        {name});
        std::string columns;
        std::string marks;
        for (const auto& column : table.columns) {
            columns += std::string(column.name) + ",";
            marks += "?,";
        }
        // The values as the document holds them, NULLs included.
        const std::string insert = std::string("insert into ") + table.databaseTable + " (" +
                                   columns + "FileName) values (" + marks + "?)";
        for (const json& row : document[table.jsonKey]) {
            if (!ok)
                return;
            SqlParams params;
            for (const auto& column : table.columns)
                params.push_back(ToSql(row.at(column.name)));
            params.emplace_back(name);
            ok = db.Execute(insert, params);
        }
    });
    return ok;
}

} // namespace

JsonImportResult ImportConfigFile(Database& db, const std::string& text, const std::string& asName,
                                  bool replace, std::string& error, std::string* importedName)
{
    const std::optional<json> document = ParseBoundedJson(text, kImportLimits, error);
    if (!document)
        return JsonImportResult::Invalid;
    const std::optional<DocumentHeader> header = ReadHeader(*document, asName, error);
    if (!header || !CheckTables(*document, header->model, error))
        return JsonImportResult::Invalid;

    const bool exists = FindConfigFile(db, header->name).has_value();
    if (exists && !replace) {
        error = Fill(Tr("ConfigJson", "已有名为 \"%1\" 的配置文件"), {header->name});
        return JsonImportResult::Exists;
    }
    Transaction transaction(db);
    if (!transaction.Began()) {
        error = db.GetErrorDescription();
        return JsonImportResult::Failed;
    }
    if (WriteDocument(db, *document, *header, exists) && transaction.Commit()) {
        if (importedName != nullptr)
            *importedName = header->name;
        return JsonImportResult::Imported;
    }
    error = db.GetErrorDescription();
    db.TakeFailure(); // said in error
    return JsonImportResult::Failed;
}

} // namespace px
