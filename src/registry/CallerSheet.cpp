#include "registry/CallerSheet.h"

#include "common/Csv.h"
#include "common/Text.h"
#include "registry/RegistryViews.h"
#include "storage/RegistrationTables.h"
#include "storage/RowRules.h"
#include "storage/Transaction.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace px {

namespace {

// The spreadsheet's columns are the grid's: the caller table's but for CodeType, which follows
// from the code's length. A line's cells are kept by the index of their column there.
using CellIndex = std::size_t;

constexpr CellIndex IndexOf(std::string_view name)
{
    for (CellIndex c = 0; c < kCallerCellColumns.size(); ++c) {
        if (kCallerCellColumns[c].name == name)
            return c;
    }
    throw "not a caller cell"; // a compile-time error in every constant use
}

constexpr CellIndex kCodeCell = IndexOf("CodeNo");
constexpr CellIndex kNumberCell = IndexOf("CallNo");
constexpr CellIndex kEscalationCell = IndexOf("ZhuiHu");

const TableColumn<CallerRow>& ColumnOf(CellIndex cell)
{
    return *CallerColumnNamed(kCallerCellColumns[cell].name);
}

std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool SameName(const std::string& a, const char* b)
{
    return Upper(a) == Upper(b);
}

std::optional<CellIndex> ColumnNamed(const std::string& name)
{
    for (CellIndex c = 0; c < kCallerCellColumns.size(); ++c) {
        // A header names a column by its title in either language, or by its name.
        const TextId title{"Tables", ColumnOf(c).title};
        if (name == TrIn(Language::Chinese, title) || name == TrIn(Language::English, title) ||
            SameName(name, ColumnOf(c).name))
            return c;
    }
    return std::nullopt;
}

// Every column a sheet may hold, as its header may name it.
std::string ColumnNames()
{
    std::string names;
    for (CellIndex c = 0; c < kCallerCellColumns.size(); ++c)
        names += (c == 0 ? "" : ", ") + TableTitle(ColumnOf(c).title) + "/" + ColumnOf(c).name;
    return names;
}

std::string CallerPart(const std::string& code)
{
    return Upper(code.substr(0, code.size() - 1));
}

// The rows the file holds now, by upper-case feature code.
struct StoredRows
{
    std::map<std::string, CallerRow> byCode;
    std::map<std::string, int> numberOfCaller; // caller part -> its caller number
    int highestNumber = 0;
};

std::optional<StoredRows> LoadStoredRows(Database& db, const std::string& fileName,
                                         std::string& error)
{
    auto values = LoadRowsAsStored(db, CallerTable(), fileName, error);
    if (!values)
        return std::nullopt;
    StoredRows stored;
    for (CallerRow& v : *values) {
        stored.highestNumber = std::max(stored.highestNumber, v.callNo);
        if (!v.codeNo.empty())
            stored.numberOfCaller.emplace(CallerPart(v.codeNo), v.callNo);
        stored.byCode.emplace(Upper(v.codeNo), std::move(v));
    }
    return stored;
}

// The target of a new caller's keys: the lowest pager number of the file, none when that is
// pager 0 or there is no information machine (as registration does).
int DefaultDevice(Database& db, const std::string& fileName)
{
    const std::vector<InfoMachineRow> machines =
        LoadRows(db, InfoMachineTable(), fileName).asStored;
    return machines.empty() || machines.front().pager == 0 ? kNoTarget : machines.front().pager;
}

// Applies one cell to the values, as the grid takes a typed cell, under the column's rule; the
// reason when the cell cannot be taken. The feature code is the line's key and judged apart.
std::string ApplyCell(CellIndex cell, const std::string& text, CallerRow& v)
{
    if (cell == kCodeCell)
        return {};
    const TableColumn<CallerRow>& column = ColumnOf(cell);
    const std::string label = TableTitle(column.title);
    // A text our export guarded against spreadsheet formulas stands for what it guards.
    const std::string value = column.text ? UnguardedCsvText(text) : text;
    if (std::string why = TakeCallerCell(v, kCallerCellColumns[cell], value); !why.empty())
        return Fill(Tr("CallerSheet", "%1: %2"), {label, why});
    if (std::string problem = column.check(v); !problem.empty())
        return Fill(Tr("CallerSheet", "%1: %2"), {label, problem});
    return {};
}

// The names of the columns whose values differ.
std::vector<std::string> ChangedColumns(const CallerRow& before, const CallerRow& after)
{
    std::vector<std::string> changed;
    for (CellIndex c = 0; c < kCallerCellColumns.size(); ++c) {
        if (c != kCodeCell && ColumnOf(c).get(before) != ColumnOf(c).get(after))
            changed.push_back(TableTitle(ColumnOf(c).title));
    }
    return changed;
}

// Which column of the file holds which caller column (nothing for a column not ours, whose
// name goes to ignored); nothing, with the reason, for a header that names a column twice or
// lacks the feature code.
std::optional<std::vector<std::optional<CellIndex>>>
HeaderColumns(const std::vector<std::string>& header, std::vector<std::string>& ignored,
              std::string& error)
{
    std::vector<std::optional<CellIndex>> columnAt;
    std::set<CellIndex> present;
    for (const std::string& raw : header) {
        const std::string name = Trim(raw);
        const auto column = ColumnNamed(name);
        if (column && !present.insert(*column).second) {
            error = Fill(Tr("CallerSheet", "第 1 行：列 %1 出现了两次"), {name});
            return std::nullopt;
        }
        if (!column)
            ignored.push_back(name);
        columnAt.push_back(column);
    }
    if (present.empty()) {
        error = Fill(Tr("CallerSheet", "第 1 行没有呼叫器的列（%1）"), {ColumnNames()});
        return std::nullopt;
    }
    if (!present.contains(kCodeCell)) {
        error = Fill(Tr("CallerSheet", "第 1 行没有%1（CodeNo）列：各行按特征码对应"),
                     {TableTitle(ColumnOf(kCodeCell).title)});
        return std::nullopt;
    }
    return columnAt;
}

// What registration gives a new key: the key name of its key number, the first pager
// everywhere (its caller's number is given apart: the next free one for a new caller).
CallerRow NewKey(const std::string& code, const std::vector<std::string>& keyNames,
                 int defaultDevice)
{
    CallerRow values;
    values.codeNo = code;
    values.codeType = CodeTypeOf(code);
    const char digit = code.back();
    const std::size_t keyIndex =
        digit >= '1' && digit <= '9' ? static_cast<std::size_t>(digit - '1') : 0;
    values.keyName = keyIndex < keyNames.size() ? keyNames[keyIndex] : "";
    values.devices.fill(defaultDevice);
    return values;
}

// The lines of a caller list, the header first; nothing, with the reason, for a file too large,
// in neither encoding, not a spreadsheet's text or empty.
std::optional<std::vector<CsvRecord>> ReadSheet(std::string_view bytes, TextEncoding& encoding,
                                                std::string& error)
{
    if (bytes.size() > kMaxSheetBytes) {
        error = Fill(Tr("CallerSheet", "文件有 %1 字节，超过呼叫器列表最多的 %2 字节"),
                     {std::to_string(bytes.size()), std::to_string(kMaxSheetBytes)});
        return std::nullopt;
    }
    const std::optional<DecodedText> text = DecodeUtf8OrGbk(bytes, error);
    if (!text)
        return std::nullopt;
    auto records = ParseCsv(text->utf8, error);
    if (!records)
        return std::nullopt;
    if (records->empty()) {
        error = Tr("CallerSheet", "文件是空的");
        return std::nullopt;
    }
    encoding = text->encoding;
    return records;
}

SheetRow Refused(SheetRow row, std::string why)
{
    row.action = SheetAction::Refuse;
    row.reason = std::move(why);
    return row;
}

// Judges the lines of a sheet in order against the file's rows and the lines before them: a
// code seen twice, the callers numbered so far and the rows the file will hold.
class SheetJudge
{
public:
    SheetJudge(const SheetTarget& target, StoredRows stored, int defaultDevice,
               std::vector<std::optional<CellIndex>> columnAt)
        : target_(target), stored_(std::move(stored)), defaultDevice_(defaultDevice),
          columnAt_(std::move(columnAt)), nextNumber_(stored_.highestNumber + 1),
          rowsAfter_(static_cast<int>(stored_.byCode.size()))
    {}

    // What becomes of one line: the row it adds or changes, or why it is refused.
    SheetRow Judge(const CsvRecord& record)
    {
        SheetRow row;
        row.line = record.line;
        if (record.fields.size() != columnAt_.size())
            return Refused(std::move(row), Fill(Tr("CallerSheet", "%1 个字段，第一行有 %2 个"),
                                                {std::to_string(record.fields.size()),
                                                 std::to_string(columnAt_.size())}));
        const std::map<CellIndex, std::string> cells = Cells(record);
        row.code = cells.at(kCodeCell);
        if (std::string problem = CheckCallerCode(row.code); !problem.empty())
            return Refused(std::move(row), Fill(Tr("CallerSheet", "%1: %2"),
                                                {TableTitle(ColumnOf(kCodeCell).title), problem}));
        const std::string key = Upper(row.code);
        if (const auto [seen, first] = lineOfCode_.emplace(key, row.line); !first) {
            std::string why = Fill(Tr("CallerSheet", "特征码 %1 已在第 %2 行"),
                                   {row.code, std::to_string(seen->second)});
            return Refused(std::move(row), std::move(why));
        }

        const auto existing = stored_.byCode.find(key);
        const bool added = existing == stored_.byCode.end();
        CallerRow values =
            added ? NewKey(row.code, target_.keyNames, defaultDevice_) : existing->second;
        if (!added)
            row.storedCode = existing->second.codeNo;
        if (std::string problem = ApplyCells(cells, values); !problem.empty())
            return Refused(std::move(row), std::move(problem));
        if (!added) {
            row.changed = ChangedColumns(existing->second, values);
            row.action = row.changed.empty() ? SheetAction::Unchanged : SheetAction::Change;
            row.values = std::move(values);
            return row;
        }
        const auto callNo = cells.find(kNumberCell);
        if (callNo == cells.end() || callNo->second.empty()) {
            if (std::string why = NumberNewKey(row.code, values); !why.empty())
                return Refused(std::move(row),
                               Fill(Tr("CallerSheet", "%1: %2"),
                                    {TableTitle(ColumnOf(kNumberCell).title), why}));
        }
        if (std::string full =
                CapacityMessage(CallerTable(), rowsAfter_, target_.hostModel, target_.fileType);
            !full.empty())
            return Refused(std::move(row), std::move(full));
        ++rowsAfter_;
        row.action = SheetAction::Add;
        row.values = std::move(values);
        return row;
    }

private:
    // The line's cells by caller column, trimmed; the columns not ours left out.
    std::map<CellIndex, std::string> Cells(const CsvRecord& record) const
    {
        std::map<CellIndex, std::string> cells;
        for (std::size_t i = 0; i < columnAt_.size(); ++i) {
            if (columnAt_[i])
                cells[*columnAt_[i]] = Trim(record.fields[i]);
        }
        return cells;
    }

    // Takes the cells into the values; the reason at the first that cannot be taken. An empty
    // caller number or escalation keeps what the row has or gets by default.
    static std::string ApplyCells(const std::map<CellIndex, std::string>& cells, CallerRow& values)
    {
        for (const auto& [column, cell] : cells) {
            if ((column == kNumberCell || column == kEscalationCell) && cell.empty())
                continue;
            if (std::string problem = ApplyCell(column, cell, values); !problem.empty())
                return problem;
        }
        return {};
    }

    // A new key without a caller number takes its caller's, or the next free one for a caller
    // the file does not know yet; the reason when that number is out of range.
    std::string NumberNewKey(const std::string& code, CallerRow& values)
    {
        const auto [it, added] = stored_.numberOfCaller.emplace(CallerPart(code), nextNumber_);
        if (added)
            ++nextNumber_;
        values.callNo = it->second;
        return CheckCallerNumber(values.callNo);
    }

    const SheetTarget& target_;
    StoredRows stored_;
    int defaultDevice_;
    std::vector<std::optional<CellIndex>> columnAt_;
    std::map<std::string, int> lineOfCode_; // upper-case code -> its first line
    int nextNumber_;
    int rowsAfter_;
};

} // namespace

const char* SheetActionName(SheetAction action)
{
    switch (action) {
    case SheetAction::Add:
        return "add";
    case SheetAction::Change:
        return "change";
    case SheetAction::Unchanged:
        return "unchanged";
    case SheetAction::Refuse:
        return "refused";
    }
    return "";
}

std::string SheetActionText(SheetAction action)
{
    switch (action) {
    case SheetAction::Add:
        return Tr("CallerSheet", "添加");
    case SheetAction::Change:
        return Tr("CallerSheet", "修改");
    case SheetAction::Unchanged:
        return Tr("CallerSheet", "不变");
    case SheetAction::Refuse:
        return Tr("CallerSheet", "拒绝");
    }
    return {};
}

int SheetPreview::Count(SheetAction action) const
{
    return static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [action](const SheetRow& r) { return r.action == action; }));
}

std::optional<SheetPreview> PreviewCallerSheet(Database& db, const SheetTarget& target,
                                               std::string_view bytes, std::string& error)
{
    SheetPreview preview;
    const auto records = ReadSheet(bytes, preview.encoding, error);
    if (!records)
        return std::nullopt;
    const auto columnAt = HeaderColumns(records->front().fields, preview.ignoredColumns, error);
    if (!columnAt)
        return std::nullopt;
    auto stored = LoadStoredRows(db, target.fileName, error);
    if (!stored)
        return std::nullopt;
    SheetJudge judge(target, std::move(*stored), DefaultDevice(db, target.fileName), *columnAt);
    for (std::size_t r = 1; r < records->size(); ++r)
        preview.rows.push_back(judge.Judge((*records)[r]));
    return preview;
}

bool ApplyCallerSheet(Database& db, const std::string& fileName, const SheetPreview& preview,
                      std::string& error)
{
    if (!preview.AllAccepted()) {
        // A count given as a call hangs lupdate: it is named first.
        const int refused = preview.Count(SheetAction::Refuse);
        error = TrN("CallerSheet", "%n 行被拒绝；没有写入任何内容", "", refused);
        return false;
    }
    Transaction transaction(db);
    if (!transaction.Began()) {
        error = db.GetErrorDescription();
        return false;
    }
    std::string why;
    for (const SheetRow& row : preview.rows) {
        if (row.action == SheetAction::Change)
            why = UpdateRow(db, CallerTable(), fileName, row.storedCode, row.values);
        else if (row.action == SheetAction::Add)
            why = InsertRow(db, CallerTable(), fileName, row.values);
        if (!why.empty())
            break;
    }
    if (why.empty() && transaction.Commit())
        return true;
    error = Fill(Tr("CallerSheet", "%1；没有写入任何内容"),
                 {why.empty() ? db.GetErrorDescription() : why});
    return false;
}

std::optional<std::string> ExportCallerSheet(Database& db, const std::string& fileName,
                                             TextEncoding encoding, std::string& error)
{
    auto stored = LoadStoredRows(db, fileName, error);
    if (!stored)
        return std::nullopt;
    std::vector<std::string> header;
    header.reserve(kCallerCellColumns.size());
    for (CellIndex c = 0; c < kCallerCellColumns.size(); ++c)
        header.push_back(TableTitle(ColumnOf(c).title));
    std::string text = CsvLine(header);
    for (const auto& [key, v] : stored->byCode) {
        const CallerCellTexts cells = CallerCells(v);
        std::vector<std::string> fields(cells.begin(), cells.end());
        // Texts a spreadsheet would take for a formula go out behind an apostrophe.
        for (CellIndex c = 0; c < fields.size(); ++c) {
            if (c != kCodeCell && ColumnOf(c).text)
                fields[c] = GuardedCsvText(fields[c]);
        }
        for (const std::string& field : fields) {
            if (!IsValidUtf8(field)) {
                error = Fill(Tr("CallerSheet", "特征码 %1：数据库中的文字不是 UTF-8"), {v.codeNo});
                return std::nullopt;
            }
        }
        text += CsvLine(fields);
    }
    if (encoding != TextEncoding::Gbk)
        return "\xEF\xBB\xBF" + text;
    GbkProblem problem = GbkProblem::None;
    const auto gbk = ToGbk(text, &problem);
    if (!gbk) {
        error =
            GbkRefusal(problem, Tr("CallerSheet", "列表中有文字无法用 GBK 写出；请导出为 UTF-8"));
        return std::nullopt;
    }
    return std::string(gbk->begin(), gbk->end());
}

} // namespace px
