#pragma once

// How the host keeps the rows of each registration table: the size of a record, the commands
// that download and read back the table, the read-back's record file, what a download says,
// and a row's record both ways. The tables themselves (columns, rules, storage) are described
// in storage/RegistrationTables.h; this is their side on the wire.

#include "common/Text.h"
#include "storage/RegistrationTables.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace px {

using RecordBytes = std::vector<std::uint8_t>;

template <typename Row> struct RecordCodec
{
    std::size_t recordSize;
    std::uint8_t downloadCommand;
    std::uint8_t readBackCommand;
    TextId downloadCaption;
    TextId readBackCaption;
    const char* recordFile; // the read-back's file in the data folder
    // What a download says: an empty table (no source: it ends silently), a success and a
    // failure (no source: the progress window alone tells the outcome).
    TextId emptyMessage;
    TextId sentMessage;
    TextId failedMessage;
    // What a read-back that left no record file says: the source of a "ReadBack" text, shown
    // through MissingFileMessage.
    const char* missingFileMessage;
    // One row as the host stores it; nothing, with the reason, when the record would change a
    // value (a code longer than the record, a text the host cannot show).
    std::optional<RecordBytes> (*encode)(const Row& row, const ReceiverTypes& types,
                                         std::string& why);
    // A record as a row; nothing for a slot the host holds empty. Texts need the GBK converter.
    std::optional<Row> (*decode)(std::span<const std::uint8_t> record);
};

const RecordCodec<InfoMachineRow>& InfoMachineCodec();
const RecordCodec<HandheldRow>& HandheldCodec();
const RecordCodec<CallerRow>& CallerCodec();

// The records of the table a row type belongs to.
template <typename Row> const RecordCodec<Row>& CodecOf();
template <> inline const RecordCodec<InfoMachineRow>& CodecOf<InfoMachineRow>()
{
    return InfoMachineCodec();
}
template <> inline const RecordCodec<HandheldRow>& CodecOf<HandheldRow>()
{
    return HandheldCodec();
}
template <> inline const RecordCodec<CallerRow>& CodecOf<CallerRow>()
{
    return CallerCodec();
}

// The records of a table, for code that holds its description.
template <typename Row> const RecordCodec<Row>& CodecOf(const RegistrationTable<Row>& /*table*/)
{
    return CodecOf<Row>();
}

// What a read-back of the table that left no record file says, in the program's language.
template <typename Row> std::string MissingFileMessage(const RecordCodec<Row>& codec)
{
    return Tr("ReadBack", codec.missingFileMessage);
}

// A row as a download and a read-back would bring it back: what the host's record keeps of it
// (a remark is not kept, an address loses its leading zeros, a text is cut to its field).
// Nothing, with the reason, for a row no download can send.
template <typename Row>
std::optional<Row> AsTheHostKeepsIt(const Row& row, const ReceiverTypes& types, std::string& why)
{
    const RecordCodec<Row>& codec = CodecOf<Row>();
    const auto record = codec.encode(row, types, why);
    if (!record)
        return std::nullopt;
    auto kept = codec.decode(*record);
    if (!kept)
        why = Tr("Download", "主机会把它当作空位");
    return kept;
}

} // namespace px
