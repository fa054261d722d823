// Host maintenance and messages.

#include "cli/CliContext.h"
#include "settings/InfoMessage.h"
#include "settings/Maintenance.h"
#include "storage/RowRules.h"

#include <nlohmann/json.hpp>

namespace px::cli {

namespace {

void NoWords(const Arguments& args, const char* command)
{
    if (!args.words.empty())
        throw UsageError(Fill(Tr("Pxctl", "“%1”不带参数"), {command}));
}

int VersionCommand(Context& context, const Arguments& args)
{
    NoWords(args, "version");
    HostExchange* exchange = context.Exchange();
    if (exchange == nullptr)
        return kExitFailed;
    const Reading<std::string> version = ReadProgramVersion(*exchange);
    version.notices.ShowWith(context.Prompter());
    if (!version.value)
        return kExitFailed;
    if (context.Options().json)
        PrintJson(context, nlohmann::json{{"version", *version.value}});
    else
        context.Env().out << *version.value << '\n';
    return kExitOk;
}

int InitCommand(Context& context, const Arguments& args)
{
    NoWords(args, "init");
    HostExchange* exchange = context.Exchange();
    return exchange != nullptr ? context.Told(InitialiseHost(*exchange)) : kExitFailed;
}

int ClockCommand(Context& context, const Arguments& args)
{
    NoWords(args, "clock");
    Database* db = OpenDatabase(context);
    HostExchange* exchange = db != nullptr ? context.Exchange() : nullptr;
    if (exchange == nullptr)
        return kExitFailed;
    const auto result = CalibrateClock(*exchange, *db);
    if (!result) {
        context.Env().err << Fill(Tr("Pxctl", "%1（没有传呼号为 0 的信息机）"), {kNoClockReceiver})
                          << '\n';
        return kExitFailed;
    }
    return context.Told(*result);
}

int PreambleCommand(Context& context, const Arguments& args)
{
    NoWords(args, "preamble");
    HostExchange* exchange = context.Exchange();
    return exchange != nullptr ? context.Told(SendPreamble(*exchange)) : kExitFailed;
}

int UpgradeCommand(Context& context, const Arguments& args)
{
    if (args.words.size() != 1)
        throw UsageError(Tr("Pxctl", "“upgrade”带一个固件文件"));
    HostExchange* exchange = context.Exchange();
    return exchange != nullptr ? context.Told(UpgradeFirmware(*exchange, args.words[0]))
                               : kExitFailed;
}

int MessageCommand(Context& context, const Arguments& args)
{
    if (args.words.size() != 1)
        throw UsageError(Tr("Pxctl", "“message”带一段文字（请加引号）"));
    MessageRequest request;
    request.text = args.words[0];
    if (args.Has("to") == args.Has("address"))
        throw UsageError(Tr("Pxctl", "“message”需要 --to PAGER 或 --address ADDR，二者选一"));
    if (args.Has("to")) {
        ParseIntOr(args.Value("to"), 0, kMaxPagerNumber, "--to");
        request.pagerText = args.Value("to");
    } else {
        request.addressMode = true;
        request.addressText = args.Value("address");
        const std::string type = args.Value("type", "char");
        const std::string polarity = args.Value("polarity", "-");
        const std::string baud = args.Value("baud", "1200");
        if (type != "char" && type != "num")
            throw UsageError(Tr("Pxctl", "--type 须是 char 或 num"));
        if (polarity != "+" && polarity != "-")
            throw UsageError(Tr("Pxctl", "--polarity 须是 + 或 -"));
        if (baud != "512" && baud != "1200" && baud != "2400")
            throw UsageError(Tr("Pxctl", "--baud 须是 512、1200 或 2400"));
        request.typeIndex = type == "num" ? 1 : 0;
        request.polarityIndex = polarity == "-" ? 1 : 0;
        request.baudIndex = baud == "512" ? 0 : baud == "1200" ? 1 : 2;
    }
    HostExchange* exchange = context.Exchange();
    if (exchange == nullptr)
        return kExitFailed;
    const MessageSending sent = SendInformationMessage(*exchange, request);
    sent.notices.ShowWith(context.Prompter());
    return sent.outcome == MessageOutcome::Accepted ? kExitOk : kExitFailed;
}

} // namespace

void AddHostCommands(std::vector<CommandSpec>& commands)
{
    commands.push_back(
        {"version", "", Tr("PxctlHelp", "显示主机的程序版本"), {}, {}, VersionCommand});
    commands.push_back({"init", "", Tr("PxctlHelp", "初始化主机"), {}, {}, InitCommand});
    commands.push_back({"clock",
                        "",
                        Tr("PxctlHelp", "通过传呼号为 0 的信息机校准接收机的时钟"),
                        {},
                        {},
                        ClockCommand});
    commands.push_back({"preamble", "", Tr("PxctlHelp", "发送前导码"), {}, {}, PreambleCommand});
    commands.push_back({"upgrade",
                        "FILE.bin",
                        Tr("PxctlHelp", "下载固件映像（最多 3000000 字节）"),
                        {},
                        {},
                        UpgradeCommand});
    commands.push_back({"message",
                        "(--to PAGER | --address ADDR [--type char|num] [--polarity +|-] "
                        "[--baud 512|1200|2400]) TEXT",
                        Tr("PxctlHelp", "向一台信息机发送一段短文字（最多 48 个 GBK 字节）"),
                        {"to", "address", "type", "polarity", "baud"},
                        {},
                        MessageCommand});
}

} // namespace px::cli
