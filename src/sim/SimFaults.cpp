#include "sim/SimFaults.h"

#include "common/Text.h"

#include <array>
#include <charconv>
#include <limits>

namespace px {

namespace {

enum class FaultArgument
{
    None,
    Positive, // 1 and above
    Byte,     // 0 to 255
};

// What the help says of a fault: how it is written and what it does.
struct FaultHelp
{
    std::string_view usage;
    TextId meaning;
};

struct FaultName
{
    SimFault::Kind kind;
    std::string_view text;
    FaultArgument argument;
    FaultHelp help;
};

constexpr std::array<FaultName, 13> kFaultNames{{
    {SimFault::Kind::None,
     "none",
     FaultArgument::None,
     {"none", PX_TEXT("SimFault", "无故障：主机正常应答")}},
    {SimFault::Kind::Silent,
     "silent",
     FaultArgument::None,
     {"silent", PX_TEXT("SimFault", "对任何命令都不应答")}},
    {SimFault::Kind::BadChecksum,
     "bad-checksum",
     FaultArgument::None,
     {"bad-checksum", PX_TEXT("SimFault", "每个应答都带错误的校验和")}},
    {SimFault::Kind::StaleAnswer,
     "stale-answer",
     FaultArgument::None,
     {"stale-answer", PX_TEXT("SimFault", "单条命令的每个应答之前先来一个别的命令的应答")}},
    {SimFault::Kind::UnplugAt,
     "unplug-at",
     FaultArgument::Positive,
     {"unplug-at:K", PX_TEXT("SimFault", "下载数据包 K 到达时或该发回读数据包 K 时拔出")}},
    {SimFault::Kind::ShortPacket,
     "short-packet",
     FaultArgument::Positive,
     {"short-packet:K",
      PX_TEXT("SimFault", "回读数据包 K（不是最后一个）只带 20 个数据字节而不是 54 个")}},
    {SimFault::Kind::LongPacket,
     "long-packet",
     FaultArgument::Positive,
     {"long-packet:K", PX_TEXT("SimFault", "回读数据包 K 声明 L = 60，超过一份报告能装下的")}},
    {SimFault::Kind::SilentAfter,
     "silent-after",
     FaultArgument::Positive,
     {"silent-after:K", PX_TEXT("SimFault", "K 之后的回读数据包不再到来；下载得不到确认")}},
    {SimFault::Kind::Nak,
     "nak",
     FaultArgument::None,
     {"nak", PX_TEXT("SimFault", "每条命令都被拒绝：以 0xA5 而不是 0x5A 应答，什么也不保存")}},
    {SimFault::Kind::FailWrites,
     "fail-writes",
     FaultArgument::Positive,
     {"fail-writes:N", PX_TEXT("SimFault", "接下来 N 次写入主机失败")}},
    {SimFault::Kind::WrongAck,
     "wrong-ack",
     FaultArgument::None,
     {"wrong-ack", PX_TEXT("SimFault", "下载的确认写的是别的命令")}},
    {SimFault::Kind::WrongFirstReadBack,
     "wrong-first-readback",
     FaultArgument::None,
     {"wrong-first-readback", PX_TEXT("SimFault", "每次回读都先来一个别的命令的应答")}},
    {SimFault::Kind::AnswerLength,
     "answer-length",
     FaultArgument::Byte,
     {"answer-length:L",
      PX_TEXT("SimFault",
              "应答和确认声明 L 个有效载荷字节（58 装得下；59 及以上没有留给校验和的位置）")}},
}};

std::optional<int> ParseNumber(std::string_view digits, int low, int high)
{
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc{} || end != digits.data() + digits.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<SimFault> ParseSimFault(std::string_view text)
{
    const std::size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    for (const FaultName& entry : kFaultNames) {
        if (entry.text != name)
            continue;
        if (entry.argument == FaultArgument::None)
            return colon == std::string_view::npos ? std::optional(SimFault{entry.kind, 0})
                                                   : std::nullopt;
        if (colon == std::string_view::npos)
            return std::nullopt;
        const std::optional<int> number =
            entry.argument == FaultArgument::Byte
                ? ParseNumber(text.substr(colon + 1), 0, 0xFF)
                : ParseNumber(text.substr(colon + 1), 1, std::numeric_limits<int>::max());
        if (!number)
            return std::nullopt;
        return SimFault{entry.kind, *number};
    }
    return std::nullopt;
}

std::string FormatSimFault(const SimFault& fault)
{
    for (const FaultName& entry : kFaultNames) {
        if (entry.kind == fault.kind) {
            std::string text(entry.text);
            if (entry.argument != FaultArgument::None)
                text += ":" + std::to_string(fault.packet);
            return text;
        }
    }
    return "none";
}

std::vector<SimFaultHelpLine> SimFaultHelp()
{
    std::vector<SimFaultHelpLine> lines;
    lines.reserve(kFaultNames.size());
    for (const FaultName& entry : kFaultNames)
        lines.push_back({entry.help.usage, Tr(entry.help.meaning)});
    return lines;
}

} // namespace px
