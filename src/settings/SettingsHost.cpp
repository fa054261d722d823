#include "settings/SettingsHost.h"

#include "common/Text.h"
#include "common/Utf8Path.h"
#include "settings/NetworkParams.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace px {

namespace {

struct ReadBackRequest
{
    std::uint8_t command;
    TextId caption;
    TextId what; // for the notice after it: "已回读设备参数"
};

ReadBackRequest RequestFor(ParamReadBack kind)
{
    switch (kind) {
    case ParamReadBack::MachineParameters:
        return {0x83, PX_TEXT("Settings", "读取机器参数"), PX_TEXT("Settings", "设备参数")};
    case ParamReadBack::Frequencies:
        return {0x88, PX_TEXT("Settings", "读取频率参数"), PX_TEXT("Settings", "频率参数")};
    case ParamReadBack::Lw21:
        return {0x8A, PX_TEXT("Settings", "读取LW2/1参数"),
                PX_TEXT("Settings", "LW2/LW1接收机提示设置")};
    case ParamReadBack::Lw3:
        break;
    }
    return {0x8B, PX_TEXT("Settings", "读取LW3参数"), PX_TEXT("Settings", "LW3接收机提示设置")};
}

} // namespace

std::optional<Bytes> ReadWholeFile(const std::string& path)
{
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::optional<Bytes> ReadBackRecord(HostExchange& exchange, std::uint8_t command,
                                    std::string_view fileName, std::string_view caption)
{
    const std::string path = exchange.RecordFilePath(fileName);
    std::error_code ec;
    std::filesystem::remove(PathFromUtf8(path), ec);
    if (!exchange.ReadBack(command, path, caption))
        return std::nullopt;
    return ReadWholeFile(path);
}

Reading<Bytes> ExchangeSettingsHost::ReadBackParams(ParamReadBack kind)
{
    const ReadBackRequest request = RequestFor(kind);
    auto record = ReadBackRecord(exchange_, request.command, "machine.txt", Tr(request.caption));
    if (record && notice_)
        notice_(Fill(Tr("Settings", "已回读%1"), {Tr(request.what)}));
    return {std::move(record), exchange_.TakeNotices()};
}

Outcome ExchangeSettingsHost::SendNetwork(std::span<const std::uint8_t> record)
{
    Outcome sent = SendNetworkRecord(exchange_, record);
    if (sent.ok && notice_)
        notice_(Tr("Settings", "已设定网络参数"));
    return sent;
}

Reading<Bytes> ExchangeSettingsHost::ReadBackNetwork()
{
    auto reading = ReadBackNetworkRecord(exchange_);
    if (reading.value && notice_)
        notice_(Tr("Settings", "已回读网络参数"));
    return reading;
}

} // namespace px
