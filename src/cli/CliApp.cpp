#include "cli/CliApp.h"

#include "cli/CliContext.h"
#include "common/BuildInfo.h"
#include "common/Gbk.h"
#include "common/Hex.h"
#include "session/DataFolder.h"
#include "session/SharedOptions.h"
#include "storage/Database.h"
#include "storage/Schema.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace px::cli {

namespace {

std::vector<CommandSpec> AllCommands()
{
    std::vector<CommandSpec> commands;
    AddHostCommands(commands);
    AddSimCommands(commands);
    AddFileCommands(commands);
    AddRegistryCommands(commands);
    AddReadBackCommands(commands);
    AddSettingsCommands(commands);
    AddConfigCommands(commands);
    AddSheetCommands(commands);
    AddClassicCommands(commands);
    return commands;
}

void PrintDetails(std::ostream& out, const CommandSpec& command, const std::string& indent)
{
    std::size_t at = 0;
    while (at < command.details.size()) {
        const std::size_t end = command.details.find('\n', at);
        out << indent << command.details.substr(at, end - at) << '\n';
        at = end == std::string::npos ? end : end + 1;
    }
}

void PrintHelp(std::ostream& out, const std::vector<CommandSpec>& commands,
               const std::string& prefix)
{
    out << Fill(Tr("PxctlHelp", "用法：pxctl %1 [--lang zh|en] [--yes] [--json] COMMAND [ARGS]"),
                {kSharedOptionsSynopsis})
        << "\n\n"
        << Tr("PxctlHelp",
              "退出状态：0 成功；1 操作失败（主机拒绝或没有应答、达到上限、数据库无法使用）；\n"
              "2 命令行有误（未知的命令或选项、缺少参数或参数格式不对、数值超出范围、\n"
              "文字不是 UTF-8）。被拒绝的命令行不写入任何东西。")
        << "\n\n"
        << Tr("PxctlHelp", "命令：") << '\n';
    for (const CommandSpec& c : commands) {
        if (!prefix.empty() && std::string(c.name).rfind(prefix, 0) != 0)
            continue;
        std::string line = std::string("  ") + c.name + (c.usage.empty() ? "" : " ") + c.usage;
        out << line << '\n' << "      " << c.help << '\n';
        PrintDetails(out, c, "        ");
    }
}

Arguments ParseCommandArguments(const CommandSpec& spec, const std::vector<std::string>& words)
{
    Arguments args;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.size() > 2 && word.rfind("--", 0) == 0) {
            std::string name = word.substr(2);
            std::string value;
            const auto eq = name.find('=');
            const bool inlineValue = eq != std::string::npos;
            if (inlineValue) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
            if (spec.valueOptions.contains(name)) {
                if (!inlineValue) {
                    if (i + 1 >= words.size())
                        throw UsageError(OptionNeedsValue("--" + name));
                    value = words[++i];
                }
                args.values[name] = value;
                args.repeated[name].push_back(value);
            } else if (spec.flagOptions.contains(name) && !inlineValue) {
                args.flags.insert(name);
            } else {
                throw UsageError(Fill(Tr("Pxctl", "“%1”没有选项 --%2"), {spec.name, name}));
            }
        } else {
            args.words.push_back(word);
        }
    }
    return args;
}

} // namespace

int ParseIntOr(const std::string& text, int low, int high, const std::string& what)
{
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value < low ||
        value > high) {
        throw UsageError(Fill(Tr("Pxctl", "%1 须是 %2 到 %3 的整数，而不是“%4”"),
                              {what, std::to_string(low), std::to_string(high), text}));
    }
    return value;
}

Database* OpenDatabase(Context& context)
{
    return context.OpenedDatabase();
}

void ReportMissingFile(Context& context, Database& db, const std::string& name)
{
    context.Prompter().Message(FileNotFoundMessage(db, name));
}

std::optional<FileContext> OpenFile(Context& context, const Arguments& args)
{
    if (!args.Has("file"))
        throw UsageError(Tr("Pxctl", "需要 --file NAME"));
    Database* db = OpenDatabase(context);
    if (db == nullptr)
        return std::nullopt;
    auto file = FindConfigFile(*db, args.Value("file"));
    if (!file) {
        ReportMissingFile(context, *db, args.Value("file"));
        return std::nullopt;
    }
    return FileContext{db, std::move(*file)};
}

std::string UsageText(const std::string& usage)
{
    return Fill(Tr("Pxctl", "用法：pxctl %1"), {usage});
}

void RequireWords(const Arguments& args, std::size_t count, const std::string& usage)
{
    if (args.words.size() != count)
        throw UsageError(UsageText(usage));
}

void PrintJson(Context& context, const nlohmann::json& value)
{
    context.Env().out << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                      << '\n';
}

std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    return HexString(bytes);
}

std::string SimulatedHostError(const std::string& why)
{
    return Fill(Tr("Pxctl", "模拟主机：%1"), {why});
}

// ---------------------------------------------------------------------------------------------

namespace {

// The shared options with the default data folder filled in when none was named.
SharedOptions WithDataFolder(SharedOptions options, Environment& env)
{
    if (options.dataDir.empty() && env.defaultDataFolder)
        options.dataDir = env.defaultDataFolder();
    return options;
}

} // namespace

Context::Context(Environment& env, GlobalOptions options)
    : env_(env), options_(std::move(options)), prompter_(env.err, options_.yes),
      progress_(env.err, env.terminal), workspace_(WithDataFolder(options_.shared, env))
{}

Context::~Context() = default;

std::optional<std::string> Context::DataFolder()
{
    if (workspace_.Options().dataDir.empty()) {
        env_.err << Tr("Pxctl", "找不到也无法建立数据文件夹；请用 --data-dir 指定") << '\n';
        return std::nullopt;
    }
    std::string error;
    if (!workspace_.PrepareFolder(error)) {
        env_.err << error << '\n';
        return std::nullopt;
    }
    return workspace_.DataFolder();
}

Database* Context::OpenedDatabase()
{
    if (databaseChecked_)
        return &workspace_.Db();
    if (!DataFolder())
        return nullptr;
    Database& db = workspace_.Db();
    db.SetBusyTimeout(env_.databaseBusyMs);
    if (!workspace_.Open()) {
        const auto failure = db.TakeFailure();
        env_.err << DescribeDatabaseFailure(failure.value_or(DatabaseFailure{}), db.Path()) << '\n';
        return nullptr;
    }
    std::string error;
    if (!CheckDatabase(db, error)) {
        env_.err << error << '\n';
        return nullptr;
    }
    databaseChecked_ = true;
    return &db;
}

SimHostSession* Context::Sim()
{
    if (!IsSimulated())
        return nullptr;
    std::string error;
    SimHostSession* sim = workspace_.Sim(error);
    if (sim == nullptr)
        env_.err << SimulatedHostError(error) << '\n';
    return sim;
}

HostModel Context::HostModelNow()
{
    HostExchange* exchange = Exchange();
    if (exchange == nullptr)
        return HostModel::None;
    exchange->Link().FindHost();
    return exchange->Link().GetHostModel();
}

HostExchange* Context::Exchange()
{
    if (exchange_)
        return exchange_.get();
    const auto folder = DataFolder();
    if (!folder)
        return nullptr;
    std::string error;
    HidBackend* backend = workspace_.Backend(error);
    if (backend == nullptr) {
        env_.err << SimulatedHostError(error) << '\n';
        return nullptr;
    }
    link_ = std::make_unique<HostLink>(*backend, env_.clock, pump_);
    exchange_ = std::make_unique<HostExchange>(*link_, env_.clock, monitor_, progress_, *folder);
    lock_ = exchange_->Begin();
    return exchange_.get();
}

bool Context::Finish(int status)
{
    // Whatever the link or the exchange still has to tell (a host found but not opened while
    // the model was asked, say) is told before the command ends.
    if (exchange_)
        exchange_->TakeNotices().ShowWith(prompter_);
    Database& db = workspace_.Db();
    if (status != kExitOk && db.IsOpen()) {
        if (const auto failure = db.TakeFailure())
            env_.err << DescribeDatabaseFailure(*failure, db.Path()) << '\n';
    }
    std::string error;
    if (!workspace_.FlushSimulatedHost(error)) {
        env_.err << SimulatedHostError(error) << '\n';
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

namespace {

// A command line's global options, and the words left for the command in order.
struct CommandLine
{
    GlobalOptions options;
    std::vector<std::string> rest;
    bool help = false;
    bool version = false; // --version, which ends the reading
};

CommandLine ReadCommandLine(const std::vector<std::string>& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!IsValidUtf8(args[i]) || args[i].find('\0') != std::string::npos)
            throw UsageError(Fill(Tr("Pxctl", "第 %1 个参数不是有效的 UTF-8 文字；什么也没有做"),
                                  {std::to_string(i + 1)}));
    }
    CommandLine line;
    bool commandSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Options with a value are global only before the command: after it they are the
        // command's own (file new NAME --model qx).
        if (IsSharedOption(word) && !commandSeen) {
            if (i + 1 >= args.size())
                throw UsageError(OptionNeedsValue(word));
            if (const auto refused = TakeSharedOption(line.options.shared, word, args[++i]))
                throw UsageError(*refused);
        } else if (word == "--yes") {
            line.options.yes = true;
        } else if (word == "--json") {
            line.options.json = true;
        } else if (word == "--lang" && !commandSeen) {
            if (i + 1 >= args.size())
                throw UsageError(OptionNeedsValue(word));
            line.options.language = LanguageNamed(args[++i]);
            if (!line.options.language)
                throw UsageError(Tr("Pxctl", "--lang 须是 zh 或 en"));
            SetLanguage(*line.options.language);
        } else if (word == "--help" || word == "-h") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
            return line;
        } else {
            commandSeen = commandSeen || word.rfind("--", 0) != 0;
            line.rest.push_back(word);
        }
    }
    return line;
}

// The command with the longest name that the words start with, and how many words its name
// takes; nullptr when none.
const CommandSpec* LongestCommand(const std::vector<CommandSpec>& commands,
                                  const std::vector<std::string>& words, std::size_t& used)
{
    const CommandSpec* spec = nullptr;
    used = 0;
    for (const CommandSpec& c : commands) {
        std::vector<std::string> nameWords;
        std::string name = c.name;
        for (std::size_t at = 0; at != std::string::npos;) {
            const auto space = name.find(' ', at);
            nameWords.push_back(name.substr(at, space == std::string::npos ? space : space - at));
            at = space == std::string::npos ? space : space + 1;
        }
        if (nameWords.size() <= words.size() &&
            std::equal(nameWords.begin(), nameWords.end(), words.begin()) &&
            nameWords.size() > used) {
            spec = &c;
            used = nameWords.size();
        }
    }
    return spec;
}

// Runs a command in the environment its options give it.
int RunCommand(const CommandSpec& spec, const Arguments& arguments, Environment& env,
               const GlobalOptions& options)
{
    // A data folder given on the command line keeps its own settings, as the window does.
    std::unique_ptr<Profile> folderProfile;
    if (!options.shared.dataDir.empty() && env.folderProfile)
        folderProfile = env.folderProfile(options.shared.dataDir);
    Environment commandEnv{env.out,
                           env.err,
                           env.terminal,
                           folderProfile ? *folderProfile : env.profile,
                           env.clock,
                           env.defaultDataFolder,
                           env.folderProfile,
                           env.sheetProgram,
                           env.classicReaderProgram,
                           env.databaseBusyMs,
                           env.language};
    Context context(commandEnv, options);
    int status = spec.handler(context, arguments);
    if (!context.Finish(status) && status == kExitOk)
        status = kExitFailed;
    return status;
}

// The language of one run, and the program's own back after it: the window and the tests run
// pxctl's commands in their own process.
class RunLanguage
{
public:
    explicit RunLanguage(Language language) : before_(CurrentLanguage()) { SetLanguage(language); }
    ~RunLanguage() { SetLanguage(before_); }
    RunLanguage(const RunLanguage&) = delete;
    RunLanguage& operator=(const RunLanguage&) = delete;

private:
    Language before_;
};

} // namespace

int Run(const std::vector<std::string>& args, Environment& env)
{
    const RunLanguage language(env.language);
    try {
        const CommandLine line = ReadCommandLine(args);
        // Made now that --lang has been read: the help comes in the language chosen.
        const std::vector<CommandSpec> commands = AllCommands();
        if (line.version) {
            env.out << "pxctl " << kProgramVersion << '\n';
            return kExitOk;
        }
        const std::vector<std::string>& rest = line.rest;
        std::size_t used = 0;
        const CommandSpec* spec = LongestCommand(commands, rest, used);
        if (spec == nullptr) {
            if (line.help || rest.empty()) {
                PrintHelp(line.help ? env.out : env.err, commands, rest.empty() ? "" : rest[0]);
                return line.help ? kExitOk : kExitUsage;
            }
            // Before any command a word that starts with a dash is an option pxctl lacks.
            if (rest[0].rfind('-', 0) == 0)
                throw UsageError(UnknownOption(rest[0]));
            throw UsageError(Fill(Tr("Pxctl", "未知的命令“%1”"), {rest[0]}));
        }
        if (line.help) {
            const std::string synopsis =
                spec->usage.empty() ? spec->name : spec->name + ' ' + spec->usage;
            env.out << Fill(Tr("PxctlHelp", "用法：pxctl %1"), {synopsis}) << '\n'
                    << spec->help << '\n';
            PrintDetails(env.out, *spec, "  ");
            return kExitOk;
        }
        const Arguments arguments = ParseCommandArguments(
            *spec,
            std::vector<std::string>(rest.begin() + static_cast<std::ptrdiff_t>(used), rest.end()));
        return RunCommand(*spec, arguments, env, line.options);
    } catch (const UsageError& error) {
        env.err << "pxctl: " << error.Text() << '\n'
                << Tr("Pxctl", "（参见 pxctl --help）") << '\n';
        return kExitUsage;
    }
}

} // namespace px::cli
