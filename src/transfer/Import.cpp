#include "transfer/Import.h"

#include "common/Text.h"
#include "storage/Transaction.h"
#include "transfer/RecordCodec.h"

namespace px {

namespace {

// How the import's question counts a table's rows: "3个设备".
std::string RowCount(TableKind kind, long long count)
{
    if (kind == TableKind::Handhelds)
        return TrN("Import", "%n个记录", "", count);
    return TrN("Import", "%n个设备", "", count);
}

template <typename Row>
ImportResult ImportTable(Database& db, const std::vector<Row>& rows, HostModel hostModel,
                         const std::string& fileName, FileType chosenType, bool overwriteConfirmed)
{
    const RegistrationTable<Row>& table = TableOf<Row>();
    const bool fits = chosenType == FileType::QX
                          ? hostModel == HostModel::QX
                          : hostModel == HostModel::PX || hostModel == HostModel::QX;
    if (!fits) {
        return {ImportOutcome::ModelMismatch,
                Tr("Import", "连接的机器型号与文件类型不匹配，请检查重试！")};
    }
    if (!db.IsOpen())
        return {ImportOutcome::NoDatabase, {}};
    QueryResult rs(db);
    if (!rs.Open(db, "select * from T_FileName where FileName=?", {fileName}))
        return {ImportOutcome::NoDatabase, {}};
    const bool isNew = rs.IsEof();
    const auto createFile = [&] {
        return db.Execute("Insert into T_FileName (FileName,DeviceType) values (?,?)",
                          {fileName, std::int64_t{StoredFileType(chosenType)}});
    };
    if (rows.empty()) {
        // Nothing to write but the new file itself.
        if (isNew && !createFile()) {
            return {ImportOutcome::Failed,
                    Fill(Tr("Import", "无法建立文件 %1，没有写入任何数据！"), {fileName})};
        }
        return {ImportOutcome::EmptyList, {}};
    }

    if (!overwriteConfirmed) {
        const int existing = CountRows(db, table, fileName).value_or(0);
        return {ImportOutcome::NeedsConfirmation,
                Fill(Tr("Import", "当前数据库中存在%1，确定要用当前显示的%2覆盖？"),
                     {RowCount(table.kind, existing),
                      RowCount(table.kind, static_cast<long long>(rows.size()))})};
    }

    Transaction transaction(db);
    if (!transaction.Began()) {
        return {ImportOutcome::Failed, Tr("Import", "数据库忙，没有写入任何数据，请稍后重试！")};
    }
    // A new file is created with its rows, so it never exists without them.
    bool ok = (!isNew || createFile()) && DeleteRows(db, table, fileName);
    std::size_t failedRow = 0;
    std::string refusal;
    for (std::size_t i = 0; ok && i < rows.size(); ++i) {
        // A row the host holds is not always one the file may keep (a type code no download
        // writes, an escalation past 2): refused with its reason rather than stored as another.
        refusal = InsertRow(db, table, fileName, rows[i]);
        if (!refusal.empty()) {
            ok = false;
            failedRow = i + 1;
        }
    }
    if (ok && transaction.Commit())
        return {ImportOutcome::Imported, {}};
    if (failedRow == 0)
        return {ImportOutcome::Failed,
                Fill(Tr("Import", "写入数据库失败，文件 %1 保持原样！"), {fileName})};
    if (refusal.empty())
        return {ImportOutcome::Failed,
                Fill(Tr("Import", "写入数据库失败（第%1行），文件 %2 保持原样！"),
                     {std::to_string(failedRow), fileName})};
    return {ImportOutcome::Failed,
            Fill(Tr("Import", "写入数据库失败（第%1行：%2），文件 %3 保持原样！"),
                 {std::to_string(failedRow), refusal, fileName})};
}

} // namespace

ImportResult ImportRows(Database& db, const ReadBackRows& rows, HostModel hostModel,
                        const std::string& fileName, FileType chosenType, bool overwriteConfirmed)
{
    return std::visit(
        [&](const auto& typed) {
            return ImportTable(db, typed, hostModel, fileName, chosenType, overwriteConfirmed);
        },
        rows.Typed());
}

} // namespace px
