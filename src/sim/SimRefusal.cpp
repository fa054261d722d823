#include "sim/SimRefusal.h"

#include "common/BoundedJson.h"
#include "common/Hex.h"

#include <array>
#include <charconv>
#include <iterator>

namespace px {

namespace {

using Kind = SimRefusalKind;

// Each kind: its name in the state file, its words, how many arguments it takes and which of
// them, if any, is the count its words agree with (%n).
struct KindText
{
    Kind kind;
    const char* name;
    TextId text;
    std::size_t args;
    int countArg;
};

// clang-format off
constexpr KindText kKinds[] = {
    {Kind::ReportId, "report-id", PX_TEXT("SimRefusal", "报告号为 %1，应为 0x00"), 1, -1},
    {Kind::ReportMarker, "report-marker", PX_TEXT("SimRefusal", "报告以 %1 %2 开头，应为 0x55 0xAA"), 2, -1},
    {Kind::StartByte, "start-byte", PX_TEXT("SimRefusal", "起始字节为 %1，应为 0x01"), 1, -1},
    {Kind::FrameTooLong, "frame-too-long", PX_TEXT("SimRefusal", "%1 声明 %2 个负载字节，多于 58"), 2, -1},
    {Kind::Checksum, "checksum", PX_TEXT("SimRefusal", "%1 的校验和为 %2，应为 %3"), 3, -1},
    {Kind::UnknownCommand, "unknown-command", PX_TEXT("SimRefusal", "未知命令 %1"), 1, -1},
    {Kind::AfterFrame, "after-frame", PX_TEXT("SimRefusal", "%1 报告在帧之后的第 %2 字节为 %3，应为 %4"), 4, -1},
    {Kind::PayloadSize, "payload-size", PX_TEXT_N("SimRefusal", "%1 带 %n 个负载字节，应为 %3"), 3, 1},
    {Kind::PayloadNotEmpty, "payload-not-empty", PX_TEXT_N("SimRefusal", "%1 带 %n 个负载字节，应为没有"), 2, 1},
    {Kind::Payload, "payload", PX_TEXT("SimRefusal", "%1 的负载：%2"), 2, -1},
    {Kind::NetworkFrame, "network-frame", PX_TEXT("SimRefusal", "%1 的帧不是 1 包中的第 1 包"), 1, -1},
    {Kind::ShortPacket, "short-packet", PX_TEXT_N("SimRefusal", "%1 下载的包只有 %n 个字节，少于 5"), 2, 1},
    {Kind::Packet, "packet", PX_TEXT("SimRefusal", "%1 下载第 %2/%3 包"), 3, -1},
    {Kind::NoPacketsAnnounced, "no-packets-announced", PX_TEXT("SimRefusal", "%1：没有声明包数"), 1, -1},
    {Kind::PacketCount, "packet-count", PX_TEXT_N("SimRefusal", "%1 下载声明了 %n 个包，应为 %3"), 3, 1},
    {Kind::PacketCountRange, "packet-count-range", PX_TEXT_N("SimRefusal", "%1 下载声明了 %n 个包，应为 %3 到 %4"), 4, 1},
    {Kind::WithoutFirstPacket, "without-first-packet", PX_TEXT("SimRefusal", "%1，之前没有第 1 包"), 1, -1},
    {Kind::AfterRefusedPacket, "after-refused-packet", PX_TEXT("SimRefusal", "%1 属于已被拒绝的传输"), 1, -1},
    {Kind::InsideOtherTransfer, "inside-other-transfer", PX_TEXT("SimRefusal", "%1 在 %2 的传输之中"), 2, -1},
    {Kind::AfterAnnouncedCount, "after-announced-count", PX_TEXT_N("SimRefusal", "%1，而已声明的是 %n 个包"), 2, 1},
    {Kind::OutOfOrder, "out-of-order", PX_TEXT("SimRefusal", "%1 在第 %2 包之后"), 2, -1},
    {Kind::ShortData, "short-data", PX_TEXT_N("SimRefusal", "%1 带 %n 个数据字节；只有最后一包可以少于 54"), 2, 1},
    {Kind::ReadBackTooLong, "read-back-too-long", PX_TEXT("SimRefusal", "回读 %1 的 %2 字节需要的包数超出两个字节所能计数"), 2, -1},
    {Kind::RecordSize, "record-size", PX_TEXT_N("SimRefusal", "%1 记录为 %n 个字节，应为 %3"), 3, 1},
    {Kind::DownloadTooLong, "download-too-long", PX_TEXT("SimRefusal", "%1 下载为 %2 字节，多于 %3"), 3, -1},
    {Kind::TableSize, "table-size", PX_TEXT_N("SimRefusal", "%1 表为 %n 个字节，应为 %3 的倍数"), 3, 1},
    {Kind::Record, "record", PX_TEXT("SimRefusal", "%1 记录：%2"), 2, -1},
    {Kind::NumberedRecord, "numbered-record", PX_TEXT("SimRefusal", "%1 第 %2 条记录：%3"), 3, -1},
    {Kind::ByteIs, "byte-is", PX_TEXT("SimRefusal", "第 %1 字节为 %2"), 2, -1},
    {Kind::ByteExpected, "byte-expected", PX_TEXT("SimRefusal", "第 %1 字节为 %2，应为 %3"), 3, -1},
    {Kind::ByteExpectedIn, "byte-expected-in", PX_TEXT("SimRefusal", "第 %1 字节为 %2，第 %4-%5 字节应为 %3"), 5, -1},
    {Kind::ByteOneOf, "byte-one-of", PX_TEXT("SimRefusal", "第 %1 字节为 %2，应为 %3 之一"), 3, -1},
    {Kind::ByteRange, "byte-range", PX_TEXT("SimRefusal", "第 %1 字节为 %2，应为 %3 到 %4"), 4, -1},
    {Kind::NumberRange, "number-range", PX_TEXT("SimRefusal", "第 %1-%2 字节为 %3，应为 %4 到 %5"), 5, -1},
    {Kind::Digit, "digit", PX_TEXT("SimRefusal", "第 %1 字节为 %2，应为数字 '0' 到 '%3'"), 3, -1},
    {Kind::FrequencyForm, "frequency-form", PX_TEXT("SimRefusal", "第 %1-%2 字节不是六个数字加 0xFF（%3）"), 3, -1},
    {Kind::FrequencyRange, "frequency-range", PX_TEXT("SimRefusal", "第 %1-%2 字节为 %3 kHz，应为 230000 到 930000"), 3, -1},
    {Kind::AddressRange, "address-range", PX_TEXT("SimRefusal", "第 0-2 字节为地址 %1，应为 8 到 2097152"), 1, -1},
};
// clang-format on

constexpr bool InKindOrder()
{
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        if (static_cast<std::size_t>(kKinds[i].kind) != i)
            return false;
    }
    return std::size(kKinds) == static_cast<std::size_t>(Kind::AddressRange) + 1;
}
static_assert(InKindOrder(), "one entry per kind, in the enum's order");

// A record refusal around a frequency's around a byte's: no refusal nests deeper.
constexpr int kMaxDepth = 4;

const KindText& TextOf(Kind kind)
{
    return kKinds[static_cast<std::size_t>(kind)];
}

std::optional<long long> CountIn(const SimRefusal& arg)
{
    long long n = 0;
    const std::string& text = arg.value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (arg.kind || text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        n < 0)
        return std::nullopt;
    return n;
}

std::optional<SimRefusal> Read(const nlohmann::json& json, std::size_t maxValue, int depth,
                               std::string& error)
{
    if (json.is_string()) {
        if (json.get_ref<const std::string&>().size() > maxValue) {
            error = Fill(Tr("SimRefusal", "拒绝的原因超过 %1 字节"), {std::to_string(maxValue)});
            return std::nullopt;
        }
        return RefusalValue(json.get<std::string>());
    }
    if (!json.is_object() || json.size() != 2 || !json.contains("kind") || !json.contains("args") ||
        !json["kind"].is_string() || !json["args"].is_array()) {
        error = Tr("SimRefusal", "拒绝的原因既不是字符串，也不是只带 \"kind\" 和 \"args\" 的对象");
        return std::nullopt;
    }
    if (depth >= kMaxDepth) {
        error = Fill(Tr("SimRefusal", "拒绝的原因嵌套超过 %1 层"), {std::to_string(kMaxDepth)});
        return std::nullopt;
    }
    const std::string& name = json["kind"].get_ref<const std::string&>();
    const KindText* found = nullptr;
    for (const KindText& text : kKinds) {
        if (name == text.name)
            found = &text;
    }
    if (found == nullptr) {
        error = Fill(Tr("SimRefusal", "未知的拒绝种类 %1"), {JsonSnippet(json["kind"])});
        return std::nullopt;
    }
    const nlohmann::json& args = json["args"];
    if (args.size() != found->args) {
        const auto wanted = static_cast<long long>(found->args);
        error = Fill(TrN("SimRefusal", "拒绝种类 %1 要 %n 个参数，而不是 %2", "", wanted),
                     {name, std::to_string(args.size())});
        return std::nullopt;
    }
    SimRefusal refusal{found->kind, {}, {}};
    for (const nlohmann::json& arg : args) {
        std::optional<SimRefusal> read = Read(arg, maxValue, depth + 1, error);
        if (!read)
            return std::nullopt;
        refusal.args.push_back(std::move(*read));
    }
    if (found->countArg >= 0 && !CountIn(refusal.args[static_cast<std::size_t>(found->countArg)])) {
        error = Fill(Tr("SimRefusal", "拒绝种类 %1 的第 %2 个参数不是个数"),
                     {name, std::to_string(found->countArg + 1)});
        return std::nullopt;
    }
    return refusal;
}

} // namespace

SimRefusal RefusalValue(std::string value)
{
    return SimRefusal{std::nullopt, std::move(value), {}};
}

SimRefusal RefusalByte(std::uint8_t byte)
{
    return RefusalValue("0x" + HexString(std::array<std::uint8_t, 1>{byte}));
}

SimRefusal Refusal(SimRefusalKind kind, std::vector<SimRefusal> args)
{
    return SimRefusal{kind, {}, std::move(args)};
}

std::string SayIn(Language language, const SimRefusal& refusal)
{
    if (!refusal.kind)
        return refusal.value;
    const KindText& text = TextOf(*refusal.kind);
    std::vector<std::string> args;
    args.reserve(refusal.args.size());
    for (const SimRefusal& arg : refusal.args)
        args.push_back(SayIn(language, arg));
    const auto countAt = static_cast<std::size_t>(text.countArg);
    const std::string pattern =
        text.countArg >= 0 && countAt < refusal.args.size()
            ? TrNIn(language, text.text, CountIn(refusal.args[countAt]).value_or(0))
            : TrIn(language, text.text);
    return Fill(pattern, args);
}

std::string Say(const SimRefusal& refusal)
{
    return SayIn(CurrentLanguage(), refusal);
}

nlohmann::json RefusalJson(const SimRefusal& refusal)
{
    if (!refusal.kind)
        return refusal.value;
    nlohmann::json args = nlohmann::json::array();
    for (const SimRefusal& arg : refusal.args)
        args.push_back(RefusalJson(arg));
    return {{"kind", TextOf(*refusal.kind).name}, {"args", std::move(args)}};
}

std::optional<SimRefusal> RefusalFromJson(const nlohmann::json& json, std::size_t maxValue,
                                          std::string& error)
{
    return Read(json, maxValue, 0, error);
}

} // namespace px
