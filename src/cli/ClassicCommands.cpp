// Importing a site library from the classic tool's Jet database.

#include "classic/ClassicImport.h"
#include "cli/CliContext.h"

namespace px::cli {

namespace {

ConflictPolicy PolicyNamed(const std::string& name)
{
    if (name == "skip")
        return ConflictPolicy::Skip;
    if (name == "rename")
        return ConflictPolicy::Rename;
    if (name == "refuse")
        return ConflictPolicy::Refuse;
    throw UsageError(Tr("Pxctl", "--on-conflict 须是 skip、rename 或 refuse"));
}

int ImportClassicCommand(Context& context, const Arguments& args)
{
    RequireWords(args, 1, "import-classic OLD.mdb");
    ClassicReadOptions read{context.Env().classicReaderProgram, std::nullopt};
    if (args.Has("code-page"))
        read.codePage = static_cast<std::uint16_t>(
            ParseIntOr(args.Value("code-page"), 1, 65535, "--code-page"));
    ClassicImportOptions options;
    options.onConflict = PolicyNamed(args.Value("on-conflict", "refuse"));
    if (args.Has("only"))
        options.only = args.All("only");

    ClassicLibrary library;
    if (const ClassicOutcome outcome = ReadClassicLibrary(args.words[0], read, library);
        !outcome.Ok()) {
        context.Prompter().Message(args.words[0] + ": " + outcome.message);
        return kExitFailed;
    }
    Database* db = OpenDatabase(context);
    if (db == nullptr)
        return kExitFailed;
    const ClassicPlan plan = PlanClassicImport(*db, library, options);
    for (const std::string& line : DescribeClassicPlan(library, plan))
        context.Env().out << line << '\n';
    if (!plan.outcome.Ok()) {
        context.Prompter().Message(Fill(Tr("Pxctl", "%1；什么也没有导入"), {plan.outcome.message}));
        return kExitFailed;
    }
    if (args.Has("dry-run")) {
        const long long files = plan.FilesToImport();
        context.Env().err << TrN("Pxctl", "试运行：将导入 %n 个配置文件；什么也没有写入", "", files)
                          << '\n';
        return kExitOk;
    }
    const ClassicOutcome applied = ApplyClassicImport(*db, library, plan);
    context.Prompter().Message(applied.message);
    return applied.Ok() ? kExitOk : kExitFailed;
}

} // namespace

void AddClassicCommands(std::vector<CommandSpec>& commands)
{
    commands.push_back(
        {"import-classic",
         "OLD.mdb [--dry-run] [--only NAME]... [--on-conflict skip|rename|refuse] [--code-page N]",
         Tr("PxctlHelp", "导入旧版工具 Jet 数据库（.mdb）中的配置文件：先显示预览，再把每个文件"
                         "完整导入或完全不导入"),
         {"only", "on-conflict", "code-page"},
         {"dry-run"},
         ImportClassicCommand,
         Tr("PxctlHelp",
            "--only NAME（可重复）只导入这些文件；--on-conflict 决定名字在这里已有的文件怎样处理"
            "（默认的 refuse 什么也不导入）；--code-page N 按代码页 N 读取 Access 97 的文字，"
            "而不按文件自己标明的代码页（中文为 936）。文件不是 Jet "
            "数据库、已损坏、有别的密码保护、"
            "是空的、太大，或者什么也无法导入时（试运行也一样），退出状态为 1。")});
}

} // namespace px::cli
