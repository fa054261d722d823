#include "transfer/RecordDecoding.h"

#include "common/Gbk.h"
#include "common/Utf8Path.h"

#include <fstream>
#include <iterator>

namespace px {

ReadBackRows ReadBackRows::Decode(TableKind kind, std::span<const std::uint8_t> bytes)
{
    return WithTable(kind, [&](const auto& table) {
        return ReadBackRows(DecodeRecords(CodecOf(table), bytes));
    });
}

std::size_t ReadBackRows::Count() const
{
    return std::visit([](const auto& rows) { return rows.size(); }, rows_);
}

std::optional<ReadBackRows> ReadRecordFile(TableKind kind, const std::string& path)
{
    if (!GbkAvailable())
        return std::nullopt;
    std::ifstream file(PathFromUtf8(path), std::ios::binary);
    if (!file)
        return std::nullopt;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    return ReadBackRows::Decode(kind, bytes);
}

} // namespace px
