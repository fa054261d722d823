#include "transfer/TableDownload.h"

#include "common/Text.h"

namespace px {

namespace {

template <typename Row>
TableRecords Collect(Database& db, const RegistrationTable<Row>& table, const std::string& fileName)
{
    TableRecords records;
    const auto types = LoadReceiverTypes(db);
    StoredRows<Row> stored = LoadRows(db, table, fileName);
    if (!types || !stored.read)
        return records;
    records.read = true;
    records.rows = stored.Count();
    records.refused = std::move(stored.refused);
    for (const Row& row : stored.rows) {
        std::string why;
        if (const auto record = CodecOf(table).encode(row, *types, why))
            records.records.insert(records.records.end(), record->begin(), record->end());
        else
            records.refused.push_back({table.key(row), why});
    }
    return records;
}

} // namespace

TableRecords CollectRecords(Database& db, TableKind kind, const std::string& fileName)
{
    return WithTable(kind, [&](const auto& table) { return Collect(db, table, fileName); });
}

DownloadReport DownloadTable(HostExchange& exchange, Database& db, TableKind kind,
                             const std::string& fileName)
{
    return WithTable(kind, [&](const auto& table) {
        const auto& codec = CodecOf(table);
        DownloadReport report;
        const TableRecords records = Collect(db, table, fileName);
        if (!records.read) {
            report.outcome = DownloadOutcome::NoDatabase;
            return report;
        }
        if (records.rows == 0) {
            report.outcome = DownloadOutcome::Empty;
            if (codec.emptyMessage.source != nullptr)
                report.notices.Add(Tr(codec.emptyMessage));
            return report;
        }
        if (!records.refused.empty()) {
            const RefusedRow& row = records.refused.front();
            std::string text =
                Fill(Tr("Download", "%1 %2 无法下载：%3"), {KeyTitle(table), row.key, row.reason});
            if (codec.failedMessage.source != nullptr)
                text += "\n" + Tr(codec.failedMessage);
            report.outcome = DownloadOutcome::Failed;
            report.notices.Add(std::move(text));
            return report;
        }
        // The records go straight from memory: nothing outlives the command.
        const bool sent =
            exchange.Download(codec.downloadCommand, records.records, Tr(codec.downloadCaption));
        report.outcome = sent ? DownloadOutcome::Sent : DownloadOutcome::Failed;
        const TextId said = sent ? codec.sentMessage : codec.failedMessage;
        report.notices =
            exchange.Conclude(sent, codec.sentMessage.source != nullptr ? Tr(said) : "").notices;
        return report;
    });
}

} // namespace px
