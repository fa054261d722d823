// Whole configuration files: JSON export and import, and verifying what the host holds.

#include "cli/CliContext.h"
#include "storage/ConfigJson.h"
#include "storage/RegistrationTables.h"
#include "transfer/Verify.h"

#include <nlohmann/json.hpp>

namespace px::cli {

namespace {

int ExportCommand(Context& context, const Arguments& args)
{
    if (args.words.size() != 2)
        throw UsageError(UsageText("export NAME FILE.json"));
    auto db = OpenDatabase(context);
    if (!db)
        return kExitFailed;
    std::string error;
    const auto document = ExportConfigFile(*db, args.words[0], error);
    if (!document || !WriteConfigJsonFile(args.words[1], *document, error)) {
        context.Prompter().Message(error);
        return kExitFailed;
    }
    return kExitOk;
}

int ImportCommand(Context& context, const Arguments& args)
{
    if (args.words.size() != 1)
        throw UsageError(UsageText("import FILE.json [--as NAME]"));
    std::string error;
    const auto text = ReadConfigJsonFile(args.words[0], error);
    if (!text) {
        context.Env().err << error << '\n' << Tr("Pxctl", "什么也没有导入") << '\n';
        return kExitFailed;
    }
    auto db = OpenDatabase(context);
    if (!db)
        return kExitFailed;
    std::string name;
    switch (ImportConfigFile(*db, *text, args.Value("as"), context.Options().yes, error, &name)) {
    case JsonImportResult::Imported:
        context.Env().err << Fill(Tr("Pxctl", "已导入“%1”"), {name}) << '\n';
        return kExitOk;
    case JsonImportResult::Invalid:
        context.Env().err << args.words[0] << ": " << error << '\n'
                          << Tr("Pxctl", "什么也没有导入") << '\n';
        return kExitFailed;
    case JsonImportResult::Exists:
        context.Env().err << Fill(Tr("Pxctl", "%1；要替换它请用 --yes，或用 --as NAME 另起名字"),
                                  {error})
                          << '\n';
        return kExitFailed;
    case JsonImportResult::Failed:
        context.Env().err << Fill(Tr("Pxctl", "数据库拒绝了导入（%1）；什么也没有导入"), {error})
                          << '\n';
        return kExitFailed;
    }
    return kExitFailed;
}

int VerifyCommand(Context& context, const Arguments& args)
{
    if (args.words.size() != 1)
        throw UsageError(UsageText("verify NAME"));
    auto db = OpenDatabase(context);
    HostExchange* exchange = db ? context.Exchange() : nullptr;
    if (exchange == nullptr)
        return kExitFailed;
    const Reading<std::vector<Difference>> verified =
        VerifyConfigFile(*exchange, *db, args.words[0]);
    verified.notices.ShowWith(context.Prompter());
    if (!verified.value)
        return kExitFailed;
    const std::vector<Difference>& differences = *verified.value;
    std::ostream& out = context.Env().out;
    if (context.Options().json) {
        nlohmann::json list = nlohmann::json::array();
        for (const Difference& d : differences)
            list.push_back({{"table", d.table},
                            {"key", d.key},
                            {"kind", KindName(d.kind)},
                            {"field", d.field}, // the column's title as the core keeps it
                            {"file", d.fileValue},
                            {"host", d.hostValue}});
        PrintJson(context, nlohmann::json{{"match", differences.empty()}, {"differences", list}});
    } else if (differences.empty()) {
        out << Fill(Tr("Pxctl", "主机上的内容与“%1”一致"), {args.words[0]}) << '\n';
    } else {
        for (const Difference& d : differences) {
            out << d.table << ' ' << d.key << ": " << KindText(d.kind);
            if (d.kind == Difference::Kind::Different)
                out << ' '
                    << Fill(Tr("Pxctl", "%1：文件为“%2”，主机为“%3”"),
                            {TableTitle(d.field.c_str()), d.fileValue, d.hostValue});
            else if (d.kind == Difference::Kind::CannotSend)
                out << ": " << d.fileValue;
            out << '\n';
        }
    }
    return differences.empty() ? kExitOk : kExitFailed;
}

} // namespace

void AddConfigCommands(std::vector<CommandSpec>& commands)
{
    commands.push_back({"export",
                        "NAME FILE.json",
                        Tr("PxctlHelp", "把一个配置文件连同它的所有行写成 JSON"),
                        {},
                        {},
                        ExportCommand});
    commands.push_back({"import",
                        "FILE.json [--as NAME]",
                        Tr("PxctlHelp", "从 JSON 建立一个配置文件（已有的名字须加 --yes）"),
                        {"as"},
                        {},
                        ImportCommand});
    commands.push_back(
        {"verify",
         "NAME",
         Tr("PxctlHelp", "回读三张表并列出与 NAME 的每处不同；完全一致时退出状态才为 0"),
         {},
         {},
         VerifyCommand});
}

} // namespace px::cli
