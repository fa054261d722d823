#pragma once

// Why the simulated host refused a report, kept apart from its words: what kind of refusal it
// is and its arguments, each a plain value ("0x63", "17") or a refusal of its own ("0x63
// record 2: byte 4 is 5, expected 0 to 1" is a record refusal around a byte one). The host
// keeps refusals in this form, in memory and in its state file (under each kind's stable
// name), and they are put into words where a person reads them, in the reader's language: a
// refusal a Chinese window left in a shared folder reads in English in an English pxctl.

#include "common/Text.h"

#include <concepts>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace px {

enum class SimRefusalKind : std::uint8_t
{
    // The frame
    ReportId,
    ReportMarker,
    StartByte,
    FrameTooLong,
    Checksum,
    UnknownCommand,
    AfterFrame,
    // A single command's payload
    PayloadSize,
    PayloadNotEmpty,
    Payload,
    // Downloads
    NetworkFrame,
    ShortPacket,
    Packet,
    NoPacketsAnnounced,
    PacketCount,
    PacketCountRange,
    WithoutFirstPacket,
    AfterRefusedPacket,
    InsideOtherTransfer,
    AfterAnnouncedCount,
    OutOfOrder,
    ShortData,
    ReadBackTooLong,
    RecordSize,
    DownloadTooLong,
    TableSize,
    Record,
    NumberedRecord,
    // A record's content
    ByteIs,
    ByteExpected,
    ByteExpectedIn,
    ByteOneOf,
    ByteRange,
    NumberRange,
    Digit,
    FrequencyForm,
    FrequencyRange,
    AddressRange,
};

struct SimRefusal
{
    // Nothing for a plain value, whose text is `value`. A refusal recorded as text alone (a
    // state file from before refusals were kept apart from their words) is a plain value too.
    std::optional<SimRefusalKind> kind;
    std::string value;
    std::vector<SimRefusal> args;

    bool operator==(const SimRefusal&) const = default;
};

// A plain value, and a refusal of a kind with its arguments (as many as the kind takes).
SimRefusal RefusalValue(std::string value);
template <std::integral Number> SimRefusal RefusalValue(Number number)
{
    return RefusalValue(std::to_string(number));
}
SimRefusal RefusalByte(std::uint8_t byte);
SimRefusal Refusal(SimRefusalKind kind, std::vector<SimRefusal> args);

// The refusal in words, in the program's language or in the one given.
std::string Say(const SimRefusal& refusal);
std::string SayIn(Language language, const SimRefusal& refusal);

// The language-free form the state file keeps: a plain value is a string, a refusal
// {"kind": "payload-size", "args": [...]}.
nlohmann::json RefusalJson(const SimRefusal& refusal);
// Reads that form back: a known kind with as many arguments as it takes, no deeper than a
// refusal can nest, no value longer than maxValue bytes. Nothing, with the reason, otherwise.
std::optional<SimRefusal> RefusalFromJson(const nlohmann::json& json, std::size_t maxValue,
                                          std::string& error);

} // namespace px
