// The simulated host itself: what it holds, key presses, plugging, faults, raw reports.

#include "cli/CliContext.h"
#include "sim/SimHost.h"

#include <iomanip>
#include <nlohmann/json.hpp>

namespace px::cli {

namespace {

// A heading of the status, padded to line the values up: a Chinese character takes two
// columns.
std::string Label(const std::string& text)
{
    constexpr std::size_t kWidth = 10;
    std::size_t width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            width += byte >= 0xE0 ? 2 : 1;
    }
    return text + std::string(width < kWidth ? kWidth - width : 1, ' ');
}

// The folder's session; nothing (after a message) when the folder cannot be used.
SimHostSession* RequireSim(Context& context)
{
    if (!context.IsSimulated())
        throw UsageError(Tr("PxctlSim", "“sim”命令需要 --host sim:DIR"));
    return context.Sim();
}

std::string TableName(std::uint8_t command)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", command);
    return text;
}

// Applies a change to the host's state through its folder.
int Change(Context& context, const std::function<void(SimHostState&)>& change)
{
    SimHostSession* sim = RequireSim(context);
    if (sim == nullptr)
        return kExitFailed;
    std::string error;
    if (!sim->Modify(change, error)) {
        context.Env().err << SimulatedHostError(error) << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

int StatusCommand(Context& context, const Arguments& args)
{
    RequireWords(args, 0, "sim status");
    SimHostSession* sim = RequireSim(context);
    if (sim == nullptr)
        return kExitFailed;
    std::string error;
    if (!sim->Refresh(error)) {
        context.Env().err << SimulatedHostError(error) << '\n';
        return kExitFailed;
    }
    const SimHostState& state = sim->Host().State();
    const std::string model = state.model == HostModel::QX ? "QX" : "PX";
    std::ostream& out = context.Env().out;
    if (context.Options().json) {
        nlohmann::json tables = nlohmann::json::object();
        for (const auto& [command, bytes] : state.tables)
            tables[TableName(command)] = bytes.size();
        out << nlohmann::json{{"model", model},
                              {"plugged", state.plugged},
                              {"paced", state.paced},
                              {"version", state.version},
                              {"fault", FormatSimFault(state.fault)},
                              {"presses", state.presses.size()},
                              {"tables", tables},
                              {"messages", state.messages.size()},
                              {"lastRefusal", state.lastRefusal
                                                  ? nlohmann::json(Say(*state.lastRefusal))
                                                  : nlohmann::json(nullptr)}}
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
            << '\n';
        return kExitOk;
    }
    const auto count = [](std::size_t n) { return static_cast<long long>(n); };
    out << Label(Tr("PxctlSim", "机型")) << model << '\n'
        << Label(Tr("PxctlSim", "接入"))
        << (state.plugged ? Tr("PxctlSim", "是") : Tr("PxctlSim", "否")) << '\n'
        << Label(Tr("PxctlSim", "节奏"))
        << (state.paced ? Tr("PxctlSim", "与真实主机相同") : Tr("PxctlSim", "否，立即应答")) << '\n'
        << Label(Tr("PxctlSim", "版本")) << state.version << '\n'
        << Label(Tr("PxctlSim", "故障")) << FormatSimFault(state.fault) << '\n'
        << Label(Tr("PxctlSim", "按键"))
        << TrN("PxctlSim", "排队 %n 个", "", count(state.presses.size())) << '\n'
        << Label(Tr("PxctlSim", "信息"))
        << TrN("PxctlSim", "收到 %n 条", "", count(state.messages.size())) << '\n'
        << Label(Tr("PxctlSim", "拒绝"))
        << (state.lastRefusal ? Say(*state.lastRefusal) : Tr("PxctlSim", "没有")) << '\n'
        << Label(Tr("PxctlSim", "表")) << (state.tables.empty() ? Tr("PxctlSim", "无") : "")
        << '\n';
    for (const auto& [command, bytes] : state.tables)
        out << "  0x" << TableName(command) << "  "
            << TrN("PxctlSim", "%n 字节", "", count(bytes.size())) << '\n';
    return kExitOk;
}

int PressCommand(Context& context, const Arguments& args)
{
    if (args.words.size() != 1)
        throw UsageError(Tr("PxctlSim", "“sim press”带一个十六进制的特征码"));
    std::string error;
    const auto press = MakeKeyPress(args.words[0], args.Value("status", "55"), error);
    if (!press)
        throw UsageError(error);
    return Change(context, [&](SimHostState& state) { state.presses.push_back(*press); });
}

int UnplugCommand(Context& context, const Arguments& args)
{
    RequireWords(args, 0, "sim unplug");
    return Change(context, [](SimHostState& state) { state.plugged = false; });
}

int PlugCommand(Context& context, const Arguments& args)
{
    RequireWords(args, 0, "sim plug");
    return Change(context, [](SimHostState& state) { state.plugged = true; });
}

int PaceCommand(Context& context, const Arguments& args)
{
    if (args.words.size() != 1 || (args.words[0] != "on" && args.words[0] != "off"))
        throw UsageError(Tr("PxctlSim", "“sim pace”带 on 或 off"));
    const bool paced = args.words[0] == "on";
    return Change(context, [paced](SimHostState& state) { state.paced = paced; });
}

std::string FaultNames()
{
    std::string names;
    for (const SimFaultHelpLine& line : SimFaultHelp())
        names += (names.empty() ? "" : "|") + std::string(line.usage);
    return names;
}

std::string FaultDetails()
{
    std::string details;
    for (const SimFaultHelpLine& line : SimFaultHelp()) {
        std::string usage(line.usage);
        usage.resize(std::max<std::size_t>(usage.size() + 2, 22), ' ');
        details += usage + std::string(line.meaning) + '\n';
    }
    return details;
}

int FaultCommand(Context& context, const Arguments& args)
{
    if (args.words.size() != 1)
        throw UsageError(Tr("PxctlSim", "“sim fault”带一个故障"));
    const auto fault = ParseSimFault(args.words[0]);
    if (!fault)
        throw UsageError(
            Fill(Tr("PxctlSim", "未知的故障“%1”（%2）"), {args.words[0], FaultNames()}));
    return Change(context, [&](SimHostState& state) { state.fault = *fault; });
}

int VersionTextCommand(Context& context, const Arguments& args)
{
    if (args.words.size() != 1)
        throw UsageError(Tr("PxctlSim", "“sim version”带一段文字"));
    return Change(context, [&](SimHostState& state) { state.version = args.words[0]; });
}

// The reports of the words: each 1 to 65 bytes as hexadecimal digits, the rest of the 65 zero.
std::vector<Report> ParseReports(const std::vector<std::string>& words)
{
    if (words.empty())
        throw UsageError(Tr(
            "PxctlSim", "用法：pxctl sim send HEX...（每个是一份最多 65 字节的报告，报告号在前）"));
    std::vector<Report> reports;
    for (const std::string& word : words) {
        const auto bytes = ParseHex(word);
        if (!bytes || bytes->empty() || bytes->size() > kReportSize)
            throw UsageError(
                Fill(Tr("PxctlSim", "“%1”不是报告：须是 1 到 65 个字节，每个字节两位十六进制数字"
                                    "（65 个字节中其余的为 0）"),
                     {word.substr(0, 140)}));
        Report report{};
        std::copy(bytes->begin(), bytes->end(), report.begin());
        reports.push_back(report);
    }
    return reports;
}

// What became of one report: the lines the host logged for it.
struct SendOutcome
{
    std::vector<std::string> lines;
    bool written = false;
    bool refused = false;
};

// Writes the reports in order, taking every answer after each; stops when the host is
// unplugged, so there may be fewer outcomes than reports.
std::vector<SendOutcome> SendReports(SimHostSession& sim, const std::vector<Report>& reports)
{
    std::vector<SendOutcome> outcomes;
    sim.SetCaptureListener([&outcomes](const std::string& line) {
        if (!outcomes.empty()) {
            outcomes.back().lines.push_back(line);
            outcomes.back().refused =
                outcomes.back().refused || line.starts_with(SimHost::kRefusedTag);
        }
    });
    std::unique_ptr<HidDevice> device;
    for (const Report& report : reports) {
        outcomes.push_back({});
        const std::vector<HidDeviceInfo> devices = sim.Backend().Enumerate();
        OpenError openError = OpenError::None;
        if (!device && !devices.empty())
            device = sim.Backend().Open(devices.front().path, openError);
        if (!device) {
            outcomes.back().lines.push_back(Tr("PxctlSim", "失败：模拟主机已拔出"));
            break;
        }
        outcomes.back().written = device->Write(report);
        if (!outcomes.back().written) {
            outcomes.back().lines.push_back(Tr("PxctlSim", "失败：写入没有到达主机"));
            device.reset();
            continue;
        }
        std::array<std::uint8_t, kReportDataSize> answer{};
        while (device->Read(answer, 0) > 0) {
        }
    }
    sim.SetCaptureListener(nullptr);
    return outcomes;
}

// A capture line as sim send shows it: the log's own tag for a refusal in the program's
// language (the reason is in it already); the reports' lines as the data monitor has them.
std::string ShownLine(const std::string& line)
{
    if (line.starts_with(SimHost::kRefusedTag))
        return Fill(Tr("PxctlSim", "拒绝：%1"),
                    {std::string_view(line).substr(SimHost::kRefusedTag.size())});
    return line;
}

// One report's outcome for --json: the report, whether it was written, the host's answers and
// its refusal.
nlohmann::json OutcomeJson(const Report& report, const SendOutcome& outcome)
{
    nlohmann::json answers = nlohmann::json::array();
    nlohmann::json refused = nullptr;
    for (const std::string& line : outcome.lines) {
        if (line.starts_with(SimHost::kReadTag))
            answers.push_back(line.substr(SimHost::kReadTag.size()));
        else if (line.starts_with(SimHost::kRefusedTag))
            refused = line.substr(SimHost::kRefusedTag.size());
    }
    return {{"report", Hex(Bytes(report.begin(), report.end()))},
            {"written", outcome.written},
            {"answers", answers},
            {"refused", refused}};
}

// Each report is written to the simulated host as the tool would write it; every line the
// host logs for it (the write, its answers, its refusals) is printed.
int SendCommand(Context& context, const Arguments& args)
{
    const std::vector<Report> reports = ParseReports(args.words);
    SimHostSession* sim = RequireSim(context);
    if (sim == nullptr)
        return kExitFailed;
    const std::vector<SendOutcome> outcomes = SendReports(*sim, reports);

    bool allTaken = outcomes.size() == reports.size();
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const SendOutcome& outcome = outcomes[i];
        allTaken = allTaken && outcome.written && !outcome.refused;
        if (context.Options().json) {
            list.push_back(OutcomeJson(reports[i], outcome));
        } else {
            for (const std::string& line : outcome.lines)
                context.Env().out << ShownLine(line) << '\n';
        }
    }
    if (context.Options().json)
        context.Env().out << list.dump() << '\n';
    return allTaken ? kExitOk : kExitFailed;
}

} // namespace

void AddSimCommands(std::vector<CommandSpec>& commands)
{
    static const std::string faultUsage = FaultNames();
    commands.push_back({"sim status",
                        "",
                        Tr("PxctlHelp", "机型、是否接入、保存的表及其大小、最近一次拒绝"),
                        {},
                        {},
                        StatusCommand});
    commands.push_back({"sim press",
                        "CODEHEX [--status 55|5A|66]",
                        Tr("PxctlHelp", "排入一次按键：作为下一个 0xD4 请求的应答"),
                        {"status"},
                        {},
                        PressCommand});
    commands.push_back({"sim unplug", "", Tr("PxctlHelp", "拔出模拟主机"), {}, {}, UnplugCommand});
    commands.push_back({"sim plug", "", Tr("PxctlHelp", "接入模拟主机"), {}, {}, PlugCommand});
    commands.push_back({"sim pace",
                        "on|off",
                        Tr("PxctlHelp", "让主机在数据包之间像真实主机那样停顿（on，默认）或不停顿"
                                        "（off：传输立即结束）"),
                        {},
                        {},
                        PaceCommand});
    commands.push_back({"sim fault",
                        faultUsage.c_str(),
                        Tr("PxctlHelp", "设置一个故障（一次一个）："),
                        {},
                        {},
                        FaultCommand,
                        FaultDetails()});
    commands.push_back(
        {"sim send",
         "HEX...",
         Tr("PxctlHelp", "向模拟主机写入原始报告（65 字节，报告号在前；缺少的字节为 0），"
                         "并显示它的应答或拒绝"),
         {},
         {},
         SendCommand});
    commands.push_back(
        {"sim version", "TEXT", Tr("PxctlHelp", "主机报告的版本文字"), {}, {}, VersionTextCommand});
}

} // namespace px::cli
