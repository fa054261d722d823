#include "sim/SimCommandRules.h"

#include <algorithm>
#include <initializer_list>

namespace px::simhost {

std::uint8_t OnesComplementOfSum(std::span<const std::uint8_t> bytes)
{
    unsigned sum = 0;
    for (const std::uint8_t byte : bytes)
        sum += byte;
    return static_cast<std::uint8_t>(~sum & 0xFF);
}

int BigEndian16(std::span<const std::uint8_t> bytes)
{
    return (bytes[0] << 8) | bytes[1];
}

void PutBigEndian16(std::uint8_t* out, std::size_t value)
{
    out[0] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    out[1] = static_cast<std::uint8_t>(value & 0xFF);
}

namespace {

// --- record content ---------------------------------------------------------------------------

// What is wrong with one record (or payload), relative to it: "byte 0 is 0x00, expected 0x5A".
using Kind = SimRefusalKind;

Reason FirstOf(std::initializer_list<Reason> reasons)
{
    for (const Reason& reason : reasons) {
        if (reason)
            return reason;
    }
    return std::nullopt;
}

Reason Expect(Record r, std::size_t at, std::uint8_t want)
{
    if (r[at] == want)
        return std::nullopt;
    return Refusal(Kind::ByteExpected, {RefusalValue(at), RefusalByte(r[at]), RefusalByte(want)});
}

// Bytes [from, to) all equal to want.
Reason ExpectEach(Record r, std::size_t from, std::size_t to, std::uint8_t want)
{
    for (std::size_t at = from; at < to; ++at) {
        if (r[at] != want)
            return Refusal(Kind::ByteExpectedIn,
                           {RefusalValue(at), RefusalByte(r[at]), RefusalByte(want),
                            RefusalValue(from), RefusalValue(to - 1)});
    }
    return std::nullopt;
}

Reason ExpectOneOf(Record r, std::size_t at, std::initializer_list<std::uint8_t> allowed)
{
    if (std::find(allowed.begin(), allowed.end(), r[at]) != allowed.end())
        return std::nullopt;
    std::string list;
    for (const std::uint8_t value : allowed)
        list += (list.empty() ? "" : ", ") + RefusalByte(value).value;
    return Refusal(Kind::ByteOneOf, {RefusalValue(at), RefusalByte(r[at]), RefusalValue(list)});
}

// A count or switch: a byte whose value lies in [low, high].
Reason ExpectIn(Record r, std::size_t at, int low, int high)
{
    if (r[at] >= low && r[at] <= high)
        return std::nullopt;
    return Refusal(Kind::ByteRange,
                   {RefusalValue(at), RefusalValue(r[at]), RefusalValue(low), RefusalValue(high)});
}

// A two-byte number, most significant byte first.
Reason ExpectNumber(Record r, std::size_t at, int low, int high)
{
    const int value = BigEndian16(r.subspan(at, 2));
    if (value >= low && value <= high)
        return std::nullopt;
    return Refusal(Kind::NumberRange, {RefusalValue(at), RefusalValue(at + 1), RefusalValue(value),
                                       RefusalValue(low), RefusalValue(high)});
}

// A value sent as one ASCII digit, '0' to '0' + highest.
Reason ExpectDigit(Record r, std::size_t at, int highest)
{
    if (r[at] >= '0' && r[at] <= '0' + highest)
        return std::nullopt;
    return Refusal(Kind::Digit, {RefusalValue(at), RefusalByte(r[at]), RefusalValue(highest)});
}

// A frequency: six ASCII digits, then 0xFF, within the range the tool accepts.
Reason ExpectFrequency(Record r, std::size_t at)
{
    const auto notDigits = [&](std::size_t i) {
        return Refusal(Kind::FrequencyForm,
                       {RefusalValue(at), RefusalValue(at + 6),
                        Refusal(Kind::ByteIs, {RefusalValue(i), RefusalByte(r[i])})});
    };
    int value = 0;
    for (std::size_t i = at; i < at + 6; ++i) {
        if (r[i] < '0' || r[i] > '9')
            return notDigits(i);
        value = value * 10 + (r[i] - '0');
    }
    if (r[at + 6] != 0xFF)
        return notDigits(at + 6);
    if (value < 230000 || value > 930000)
        return Refusal(Kind::FrequencyRange,
                       {RefusalValue(at), RefusalValue(at + 6), RefusalValue(value)});
    return std::nullopt;
}

Reason CheckMachineRecord(Record r)
{
    return FirstOf({Expect(r, 0, 0x5A), Expect(r, 1, 0xFF), Expect(r, 2, 0x00), Expect(r, 3, 0x11),
                    ExpectIn(r, 4, 0, 1), ExpectIn(r, 5, 1, 4), ExpectNumber(r, 6, 1, 200),
                    ExpectIn(r, 8, 0, 1), ExpectNumber(r, 9, 1, 240), ExpectIn(r, 11, 1, 99),
                    ExpectNumber(r, 12, 1, 240), ExpectIn(r, 14, 1, 99), Expect(r, 15, 0xFF),
                    ExpectIn(r, 16, 0, 1)});
}

Reason CheckFrequencyRecord(Record r)
{
    return FirstOf({Expect(r, 0, 0x5A), ExpectFrequency(r, 1), ExpectFrequency(r, 8)});
}

Reason CheckInfoMachineRecord(Record r)
{
    return FirstOf({ExpectOneOf(r, 2, {0xF8, 0xF9, 0xFA, 0xFC, 0xFD, 0xFE}),
                    ExpectOneOf(r, 3, {0xF0, 0xF1, 0xF2, 0xF3, 0xF4}), Expect(r, 4, 0x02),
                    ExpectEach(r, 5, 8, 0x00), ExpectEach(r, 11, 29, 0x00), Expect(r, 29, 0xFF)});
}

Reason CheckCallerRecord(Record r)
{
    return FirstOf({ExpectOneOf(r, 0, {0x55, 0x5A}), ExpectEach(r, 85, 100, 0xFF)});
}

Reason CheckHandheldSettingsRecord(Record r)
{
    return FirstOf(
        {ExpectIn(r, 0, 0, 1), ExpectIn(r, 1, 0, 1), ExpectIn(r, 82, 0, 1), ExpectIn(r, 83, 0, 1)});
}

Reason CheckHandheldMatchRecord(Record r)
{
    return ExpectEach(r, 3, 6, 0xFF);
}

Reason CheckNetworkRecord(Record r)
{
    if (r[0] == 0x00)
        return ExpectEach(r, 1, 40, 0xFF); // the network function is off: nothing else is sent
    return FirstOf(
        {ExpectOneOf(r, 0, {0x00, 0x01}), ExpectIn(r, 1, 1, 2), ExpectEach(r, 32, 40, 0xFF)});
}

// The interval's tens may pass '9' (the tool takes intervals up to 999); its units cannot.
Reason CheckLw21Record(Record r)
{
    return FirstOf(
        {ExpectDigit(r, 0, 9), ExpectDigit(r, 2, 9), ExpectDigit(r, 3, 7), Expect(r, 4, 0x5A)});
}

Reason CheckLw3Record(Record r)
{
    return FirstOf({ExpectDigit(r, 0, 9), ExpectDigit(r, 1, 9), ExpectDigit(r, 2, 9),
                    ExpectDigit(r, 4, 9), ExpectDigit(r, 5, 7), Expect(r, 6, 0x5A)});
}

// Three address bytes, then the time as six digits "%H%M%S", then "#时" in GBK.
Reason CheckClockPayload(Record r)
{
    return FirstOf({ExpectDigit(r, 3, 9), ExpectDigit(r, 4, 9), ExpectDigit(r, 5, 9),
                    ExpectDigit(r, 6, 9), ExpectDigit(r, 7, 9), ExpectDigit(r, 8, 9),
                    Expect(r, 9, 0x23), Expect(r, 10, 0xCA), Expect(r, 11, 0xB1)});
}

Reason CheckAddressMessage(Record r)
{
    const int address = (r[0] << 16) | (r[1] << 8) | r[2];
    if (address < 8 || address > 2097152)
        return Refusal(Kind::AddressRange, {RefusalValue(address)});
    return FirstOf({ExpectOneOf(r, 3, {0xF8, 0xF9, 0xFA, 0xFC, 0xFD, 0xFE}), ExpectIn(r, 4, 0, 1)});
}

constexpr std::array<SimCommandRule, 17> kRules{{
    {0x60, SimTransfer::Single, 0, 0, 0, 0, nullptr},                  // initialise
    {0x62, SimTransfer::Single, 0, 12, 0, 0, CheckClockPayload},       // clock
    {0x63, SimTransfer::Download, 0x83, 17, 0, 0, CheckMachineRecord}, // machine
    {0x64, SimTransfer::Download, 0, 1, kMaxImageBytes, 0, nullptr},   // firmware
    {0x65, SimTransfer::Download, 0x84, 30, kMaxTableBytes, 0, CheckInfoMachineRecord},
    {0x66, SimTransfer::Download, 0x85, 100, kMaxTableBytes, 0, CheckCallerRecord},
    {0x67, SimTransfer::Download, 0x86, 164, 0, 0, CheckHandheldSettingsRecord},
    {0x68, SimTransfer::Download, 0x87, 6, kMaxTableBytes, 0, CheckHandheldMatchRecord},
    {0x69, SimTransfer::Download, 0x88, 15, 0, 0, CheckFrequencyRecord},   // frequencies
    {0x6A, SimTransfer::NetworkFrame, 0x89, 40, 0, 0, CheckNetworkRecord}, // network
    {0x6B, SimTransfer::Download, 0x8A, 5, 0, 0, CheckLw21Record},         // LW2/LW1
    {0x6C, SimTransfer::Download, 0x8B, 7, 0, 0, CheckLw3Record},          // LW3
    {0x82, SimTransfer::Single, 0, 0, 0, 0, nullptr},                      // version
    {0xB1, SimTransfer::Single, 0, 50, 0, 3, nullptr},                     // message by number
    {0xB2, SimTransfer::Single, 0, 53, 0, 0, CheckAddressMessage},         // by address
    {0xB3, SimTransfer::Single, 0, 0, 0, 0, nullptr},                      // preamble
    {0xD4, SimTransfer::Single, 0, 0, 0, 0, nullptr},                      // key code
}};

} // namespace

const SimCommandRule* RuleFor(std::uint8_t command)
{
    for (const SimCommandRule& rule : kRules) {
        if (rule.command == command)
            return &rule;
    }
    return nullptr;
}

const SimCommandRule* RuleReadBackBy(std::uint8_t readBack)
{
    for (const SimCommandRule& rule : kRules) {
        if (rule.readBack != 0 && rule.readBack == readBack)
            return &rule;
    }
    return nullptr;
}

SimRefusal PayloadSizeReason(std::uint8_t command, std::size_t got, std::size_t expected)
{
    if (expected == 0)
        return Refusal(SimRefusalKind::PayloadNotEmpty, {RefusalByte(command), RefusalValue(got)});
    return Refusal(SimRefusalKind::PayloadSize,
                   {RefusalByte(command), RefusalValue(got), RefusalValue(expected)});
}

std::pair<std::size_t, std::size_t> PacketRange(const SimCommandRule& rule)
{
    const std::size_t most = rule.maxBytes != 0 ? rule.maxBytes : rule.size;
    return {(rule.size + kPacketData - 1) / kPacketData, (most + kPacketData - 1) / kPacketData};
}

Reason CheckDownloadSize(const SimCommandRule& rule, std::size_t size)
{
    const SimRefusal command = RefusalByte(rule.command);
    if (rule.maxBytes == 0) {
        if (size != rule.size)
            return Refusal(SimRefusalKind::RecordSize,
                           {command, RefusalValue(size), RefusalValue(rule.size)});
        return std::nullopt;
    }
    if (size > rule.maxBytes)
        return Refusal(SimRefusalKind::DownloadTooLong,
                       {command, RefusalValue(size), RefusalValue(rule.maxBytes)});
    if (size % rule.size != 0)
        return Refusal(SimRefusalKind::TableSize,
                       {command, RefusalValue(size), RefusalValue(rule.size)});
    return std::nullopt;
}

Reason CheckRecords(const SimCommandRule& rule, std::span<const std::uint8_t> data)
{
    if (rule.check == nullptr)
        return std::nullopt;
    const std::size_t records = data.size() / rule.size;
    for (std::size_t i = 0; i < records; ++i) {
        if (Reason reason = rule.check(data.subspan(i * rule.size, rule.size))) {
            if (records > 1 || rule.maxBytes != 0)
                return Refusal(
                    SimRefusalKind::NumberedRecord,
                    {RefusalByte(rule.command), RefusalValue(i + 1), std::move(*reason)});
            return Refusal(SimRefusalKind::Record, {RefusalByte(rule.command), std::move(*reason)});
        }
    }
    return std::nullopt;
}

} // namespace px::simhost

namespace px {

std::optional<std::uint8_t> ReadBackCommandFor(std::uint8_t downloadCommand)
{
    const SimCommandRule* rule = simhost::RuleFor(downloadCommand);
    if (rule == nullptr || rule->readBack == 0)
        return std::nullopt;
    return rule->readBack;
}

std::optional<std::uint8_t> DownloadCommandFor(std::uint8_t readBackCommand)
{
    const SimCommandRule* rule = simhost::RuleReadBackBy(readBackCommand);
    if (rule == nullptr)
        return std::nullopt;
    return rule->command;
}

} // namespace px
