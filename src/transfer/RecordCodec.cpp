#include "transfer/RecordCodec.h"

#include "common/Gbk.h"
#include "common/Hex.h"
#include "common/Text.h"

namespace px {

namespace {

constexpr std::size_t kMaxCodeDigits = 14;

// Leading blanks skipped, decimal digits up to the first other character, 0 when none.
std::uint32_t LeadingNumber(const std::string& text)
{
    std::uint32_t value = 0;
    std::size_t i = text.find_first_not_of(' ');
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
    return value;
}

// A hexadecimal pair as the records read it: as far as its characters are hexadecimal digits,
// 0 when the first is not one or the pair is missing.
std::uint8_t HexPair(const std::string& text, std::size_t at)
{
    int value = 0;
    for (std::size_t i = at; i < at + 2 && i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return static_cast<std::uint8_t>(value);
}

void PutLittleEndian(RecordBytes& record, std::size_t at, int value)
{
    record[at] = static_cast<std::uint8_t>(value & 0xFF);
    record[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// A text's GBK bytes cut to the field without splitting a character.
bool PutText(RecordBytes& record, std::size_t at, std::size_t size, const std::string& text,
             TextId what, std::string& why)
{
    GbkProblem problem = GbkProblem::None;
    const auto bytes = ToGbk(text, &problem);
    if (!bytes) {
        why = GbkRefusal(
            problem, Fill(Tr("Download", "%1 \"%2\" 含有主机无法显示的字符"), {Tr(what), text}));
        return false;
    }
    const GbkBytes cut = CutGbk(*bytes, size);
    std::copy(cut.begin(), cut.end(), record.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

// A text field runs up to its 0xFF fill. A NUL ends it too: it cannot be part of a GBK text and
// would not survive the database. A name cut at the field's end inside a two-byte character
// leaves half of it, which no text can hold, so that half is dropped.
std::string FieldText(std::span<const std::uint8_t> field)
{
    std::size_t end = 0;
    while (end < field.size() && field[end] != 0xFF && field[end] != 0x00)
        ++end;
    const GbkBytes whole(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(end));
    return FromGbk(CutGbk(whole, whole.size())).value_or(std::string());
}

std::string Hex(std::span<const std::uint8_t> bytes)
{
    return HexString(bytes);
}

std::optional<RecordBytes> EncodeInfoMachine(const InfoMachineRow& row, const ReceiverTypes& types,
                                             std::string& /*why*/)
{
    RecordBytes record(30, 0);
    record[0] = static_cast<std::uint8_t>((row.pager / 256) & 0xFF);
    record[1] = static_cast<std::uint8_t>(row.pager % 256);
    const auto type = types.find(row.typeNo);
    const ReceiverType receiver = type != types.end() ? type->second : ReceiverType{};
    std::uint8_t mode = 0xF8;
    if (receiver.polarity == 1)
        mode |= 0x04;
    if (receiver.rate == 1)
        mode |= 0x01;
    else if (receiver.rate == 2)
        mode |= 0x02;
    record[2] = mode;
    record[3] = static_cast<std::uint8_t>(
        0xF0 + (receiver.machineType >= 1 && receiver.machineType <= 4 ? receiver.machineType : 0));
    record[4] = 0x02;
    const std::uint32_t value = LeadingNumber(row.address);
    record[8] = static_cast<std::uint8_t>((value >> 16) & 0xFF);
    record[9] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    record[10] = static_cast<std::uint8_t>(value & 0xFF);
    record[29] = 0xFF;
    return record;
}

std::optional<InfoMachineRow> DecodeInfoMachine(std::span<const std::uint8_t> r)
{
    InfoMachineRow row;
    row.pager = r[0] * 256 + r[1];
    row.address = std::to_string((static_cast<long>(r[8]) << 16) | (r[9] << 8) | r[10]);
    // The machine type code is the type's number (each type's MachineType is its TypeNo); a
    // code no download of ours writes stays as it is, for the rules to refuse.
    row.typeNo = r[3] & 0x07;
    return row;
}

std::optional<RecordBytes> EncodeHandheld(const HandheldRow& row, const ReceiverTypes& /*types*/,
                                          std::string& /*why*/)
{
    return RecordBytes{static_cast<std::uint8_t>(row.number & 0xFF),
                       HexPair(row.code, 0),
                       HexPair(row.code, 2),
                       0xFF,
                       0xFF,
                       0xFF};
}

std::optional<HandheldRow> DecodeHandheld(std::span<const std::uint8_t> r)
{
    if ((r[1] == 0x00 && r[2] == 0x00) || (r[1] == 0xFF && r[2] == 0xFF))
        return std::nullopt;
    return HandheldRow{r[0], Hex(r.subspan(1, 2)), {}};
}

std::optional<RecordBytes> EncodeCaller(const CallerRow& row, const ReceiverTypes& /*types*/,
                                        std::string& why)
{
    if (row.codeNo.size() > kMaxCodeDigits) {
        why = Fill(Tr("Download", "特征码 %1 超过14位，无法下载"), {row.codeNo});
        return std::nullopt;
    }
    RecordBytes record(100, 0xFF);
    record[0] = row.codeType == 0 ? 0x55 : 0x5A;
    for (std::size_t pair = 0; pair < row.codeNo.size() / 2; ++pair)
        record[1 + pair] = HexPair(row.codeNo, pair * 2);
    PutLittleEndian(record, 8, row.callNo);
    if (!PutText(record, 10, 10, row.callName, PX_TEXT("Tables", "中文名称"), why) ||
        !PutText(record, 20, 48, row.keyName, PX_TEXT("Tables", "信息内容"), why))
        return std::nullopt;
    for (std::size_t i = 0; i < row.devices.size(); ++i)
        PutLittleEndian(record, 68 + 2 * i, row.devices[i]);
    record[84] = static_cast<std::uint8_t>(row.zhuiHu & 0xFF);
    return record;
}

std::optional<CallerRow> DecodeCaller(std::span<const std::uint8_t> r)
{
    const bool shortCode = r[0] == 0x55;
    CallerRow row;
    row.codeType = shortCode ? 0 : 1;
    row.codeNo = Hex(r.subspan(1, shortCode ? 3 : 6));
    row.callNo = r[8] + r[9] * 256;
    row.callName = FieldText(r.subspan(10, 10));
    row.keyName = FieldText(r.subspan(20, 48));
    for (std::size_t k = 0; k < kCallerTargets; ++k) {
        const std::uint8_t low = r[68 + 2 * k];
        const std::uint8_t high = r[69 + 2 * k];
        row.devices[k] = low == 0xFF && high == 0xFF ? kNoTarget : low + high * 256;
    }
    row.zhuiHu = r[84];
    return row;
}

const RecordCodec<InfoMachineRow> kInfoMachineCodec = {
    .recordSize = 30,
    .downloadCommand = 0x65,
    .readBackCommand = 0x84,
    .downloadCaption = PX_TEXT("Download", "下载Bp机信息"),
    .readBackCaption = PX_TEXT("ReadBack", "读取信息机信息"),
    .recordFile = "RDevice.txt",
    .emptyMessage = PX_TEXT("Download", "Bp机信息表中没有数据！"),
    .sentMessage = {},
    .failedMessage = {},
    .missingFileMessage = PX_TEXT("ReadBack", "无法找到回读RDevice.txt文件！").source,
    .encode = EncodeInfoMachine,
    .decode = DecodeInfoMachine,
};

const RecordCodec<HandheldRow> kHandheldCodec = {
    .recordSize = 6,
    .downloadCommand = 0x68,
    .readBackCommand = 0x87,
    .downloadCaption = PX_TEXT("Download", "手持呼叫器匹配表"),
    .readBackCaption = PX_TEXT("ReadBack", "读取手持呼叫器信息"),
    .recordFile = "RSCCall.txt",
    .emptyMessage = {},
    .sentMessage = PX_TEXT("Download", "手持呼叫器匹配表设置成功！"),
    .failedMessage = PX_TEXT("Download", "手持呼叫器匹配表设置失败！"),
    .missingFileMessage = PX_TEXT("ReadBack", "无法找到回读文件RSCCall.txt文件！").source,
    .encode = EncodeHandheld,
    .decode = DecodeHandheld,
};

const RecordCodec<CallerRow> kCallerCodec = {
    .recordSize = 100,
    .downloadCommand = 0x66,
    .readBackCommand = 0x85,
    .downloadCaption = PX_TEXT("Download", "呼叫器信息"),
    .readBackCaption = PX_TEXT("ReadBack", "读取呼叫器信息"),
    .recordFile = "RCall.txt",
    .emptyMessage = {},
    .sentMessage = PX_TEXT("Download", "下载呼叫器信息成功！"),
    .failedMessage = PX_TEXT("Download", "下载呼叫器信息失败！"),
    .missingFileMessage = PX_TEXT("ReadBack", "无法找到回读文件RCall.txt文件！").source,
    .encode = EncodeCaller,
    .decode = DecodeCaller,
};

} // namespace

const RecordCodec<InfoMachineRow>& InfoMachineCodec()
{
    return kInfoMachineCodec;
}

const RecordCodec<HandheldRow>& HandheldCodec()
{
    return kHandheldCodec;
}

const RecordCodec<CallerRow>& CallerCodec()
{
    return kCallerCodec;
}

} // namespace px
