#include "classic/ClassicImport.h"

#include "common/Text.h"
#include "storage/ConfigFiles.h"
#include "storage/RowRules.h"
#include "storage/Transaction.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace px {

namespace {

// The key as the host tells rows apart: feature codes in either case are the same code.
std::string HostKey(std::string key)
{
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

std::string ValueText(const SqlValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    return {};
}

// Every row of a file's table that cannot come in: values that do not decode, the column
// rules, a key twice, rows beyond the model's capacity.
template <typename Row>
void JudgeRows(const RegistrationTable<Row>& table, const ClassicRows<Row>& rows, FileType model,
               std::vector<PlannedRefusal>& refused)
{
    const auto refuse = [&](std::uint64_t place, std::string key, std::string column,
                            RefusalKind kind, std::string reason, std::string value = {}) {
        refused.push_back({table.databaseTable, place, std::move(key), std::move(column), kind,
                           std::move(reason), std::move(value)});
    };
    for (const UnreadRow& row : rows.unreadable)
        refuse(row.place, {}, row.column, RefusalKind::Unreadable, row.why);
    std::set<std::string> seen;
    for (const ClassicRow<Row>& row : rows.rows) {
        const std::string key = table.key(row.row);
        if (BrokenRule<Row> broken = FirstBrokenRule(table, row.row); broken.column != nullptr)
            refuse(row.place, key, broken.column->name, RefusalKind::Rule,
                   std::move(broken.problem), ValueText(broken.column->get(row.row)));
        else if (!seen.insert(HostKey(key)).second)
            refuse(row.place, key, {}, RefusalKind::Duplicate,
                   Fill(Tr("ClassicImport", "%1 %2 出现了两次"), {KeyTitle(table), key}));
    }
    if (rows.Count() > CapacityOf(table, HostModel::None, model))
        refuse(0, {}, {}, RefusalKind::Capacity,
               CapacityMessage(table, rows.Count(), HostModel::None, model));
}

// How the preview counts a table's rows: "3 信息机".
std::string RowCount(TableKind kind, long long count)
{
    switch (kind) {
    case TableKind::InfoMachines:
        return TrN("ClassicImport", "%n 信息机", "", count);
    case TableKind::Handhelds:
        return TrN("ClassicImport", "%n 手持呼叫器", "", count);
    case TableKind::Callers:
        break;
    }
    return TrN("ClassicImport", "%n 呼叫器", "", count);
}

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

std::string RenamedTo(const std::string& name, int n)
{
    return name + " (" + std::to_string(n) + ")";
}

// The file as the library gives it, before its name is compared with ours.
PlannedFile JudgeFile(const ClassicFile& file, bool chosen, bool listedTwice)
{
    PlannedFile planned;
    planned.name = file.name;
    planned.targetName = file.name;
    planned.deviceType = file.deviceType;
    planned.model = file.deviceType == 1 ? FileType::QX : FileType::PX;
    std::size_t t = 0;
    ForEachTable([&](const auto& table) {
        using Row = typename std::decay_t<decltype(table)>::RowType;
        planned.rows[t++] = file.Rows<Row>().Count();
        JudgeRows(table, file.Rows<Row>(), planned.model, planned.refused);
    });
    const std::string nameProblem =
        file.name.empty() ? Tr("ClassicImport", "名称为空") : CheckStoredText(file.name);
    const auto refuse = [&](FileVerdict verdict, std::string detail, std::string note) {
        planned.action = PlannedAction::Refused;
        planned.verdict = verdict;
        planned.detail = std::move(detail);
        planned.note = std::move(note);
    };
    // A file that cannot come in says why whether it was chosen or not: the window leaves it
    // unticked, and its refused rows are listed under it either way.
    if (!file.unreadable.empty()) {
        refuse(FileVerdict::Unreadable, file.unreadable,
               Fill(Tr("ClassicImport", "无法读取：%1"), {file.unreadable}));
    } else if (listedTwice) {
        refuse(FileVerdict::ListedTwice, {}, Tr("ClassicImport", "旧版数据库两次列出这个名称"));
    } else if (!nameProblem.empty()) {
        refuse(FileVerdict::BadName, nameProblem,
               Fill(Tr("ClassicImport", "名称：%1"), {nameProblem}));
    } else if (file.deviceType != 0 && file.deviceType != 1) {
        refuse(FileVerdict::BadModel, {},
               Fill(Tr("ClassicImport", "DeviceType %1 既不是 0（PX）也不是 1（QX）"),
                    {std::to_string(file.deviceType)}));
    } else if (!planned.refused.empty()) {
        const auto refusedRows = static_cast<long long>(planned.refused.size());
        refuse(FileVerdict::RowsRefused, {},
               TrN("ClassicImport", "%n 行无法导入", "", refusedRows));
    } else if (!chosen) {
        planned.action = PlannedAction::Skip;
        planned.verdict = FileVerdict::NotChosen;
        planned.note = Tr("ClassicImport", "未选择");
    }
    return planned;
}

// What happens to a file that may come in when a file of its name exists here.
void MeetNameHere(PlannedFile& planned, ConflictPolicy policy, const std::set<std::string>& taken,
                  const std::set<std::string>& libraryNames)
{
    planned.note = Tr("ClassicImport", "这里已有同名的配置文件");
    switch (policy) {
    case ConflictPolicy::Skip:
        planned.action = PlannedAction::Skip;
        planned.verdict = FileVerdict::NameExists;
        return;
    case ConflictPolicy::Rename: {
        // A name free here, and not one the library brings itself.
        int n = 2;
        while (taken.contains(RenamedTo(planned.name, n)) ||
               libraryNames.contains(RenamedTo(planned.name, n)))
            ++n;
        planned.targetName = RenamedTo(planned.name, n);
        planned.verdict = FileVerdict::Renamed;
        planned.note = Tr("ClassicImport", "这里已有同名的配置文件：改名");
        return;
    }
    case ConflictPolicy::Refuse:
        planned.action = PlannedAction::Conflict;
        planned.verdict = FileVerdict::NameExists;
        return;
    }
}

// The files of our database by name; nothing, with the outcome, when it cannot be read.
std::optional<std::set<std::string>> NamesHere(Database& db, ClassicOutcome& outcome)
{
    const auto existing = db.Query("select FileName from T_FileName");
    if (!existing) {
        outcome = {ClassicStatus::Failed, Fill(Tr("ClassicImport", "无法读取这里的配置文件：%1"),
                                               {db.GetErrorDescription()})};
        db.TakeFailure(); // said in the outcome
        return std::nullopt;
    }
    std::set<std::string> taken;
    for (const auto& row : *existing) {
        if (const auto* name = std::get_if<std::string>(&row[0]))
            taken.insert(*name);
    }
    return taken;
}

// Where a refused row stands, by the stored names: its table, and its place and key where the
// reading gives them.
std::string RefusalPlace(const PlannedRefusal& refusal)
{
    const std::string place = std::to_string(refusal.place);
    if (refusal.place > 0 && !refusal.key.empty())
        return Fill(Tr("ClassicImport", "%1 第 %2 行（%3）"), {refusal.table, place, refusal.key});
    if (refusal.place > 0)
        return Fill(Tr("ClassicImport", "%1 第 %2 行"), {refusal.table, place});
    if (!refusal.key.empty())
        return Fill(Tr("ClassicImport", "%1（%2）"), {refusal.table, refusal.key});
    return refusal.table;
}

} // namespace

int ClassicPlan::FilesToImport() const
{
    return static_cast<int>(std::count_if(files.begin(), files.end(), [](const PlannedFile& f) {
        return f.action == PlannedAction::Import;
    }));
}

ClassicPlan PlanClassicImport(Database& db, const ClassicLibrary& library,
                              const ClassicImportOptions& options)
{
    ClassicPlan plan;
    auto taken = NamesHere(db, plan.outcome);
    if (!taken)
        return plan;
    std::set<std::string> libraryNames;
    for (const ClassicFile& file : library.files)
        if (file.unreadable.empty())
            libraryNames.insert(file.name);
    for (const std::string& wanted : options.only.value_or(std::vector<std::string>())) {
        if (!libraryNames.contains(wanted)) {
            plan.outcome = {
                ClassicStatus::NoTables,
                Fill(Tr("ClassicImport", "旧版数据库中没有配置文件 %1"), {Quoted(wanted)})};
            return plan;
        }
    }

    std::set<std::string> seen;
    std::string conflicts;
    for (const ClassicFile& file : library.files) {
        const bool chosen = !options.only || std::find(options.only->begin(), options.only->end(),
                                                       file.name) != options.only->end();
        const bool listedTwice = file.unreadable.empty() && !seen.insert(file.name).second;
        PlannedFile planned = JudgeFile(file, chosen, listedTwice);
        if (planned.action == PlannedAction::Import && taken->contains(file.name)) {
            MeetNameHere(planned, options.onConflict, *taken, libraryNames);
            if (planned.action == PlannedAction::Conflict)
                conflicts += (conflicts.empty() ? "" : ", ") + Quoted(file.name);
        }
        if (planned.action == PlannedAction::Import)
            taken->insert(planned.targetName);
        plan.files.push_back(std::move(planned));
    }
    if (!conflicts.empty())
        plan.outcome = {ClassicStatus::Conflict,
                        Fill(Tr("ClassicImport", "这里已有这些名称的配置文件：%1；请选择 "
                                                 "--on-conflict skip 或 rename"),
                             {conflicts})};
    else if (plan.FilesToImport() == 0)
        plan.outcome = {ClassicStatus::Nothing,
                        Tr("ClassicImport", "没有可以导入的配置文件：每个都被拒绝或未选择")};
    return plan;
}

ClassicOutcome ApplyClassicImport(Database& db, const ClassicLibrary& library,
                                  const ClassicPlan& plan)
{
    if (!plan.outcome.Ok())
        return plan.outcome;
    if (plan.files.size() != library.files.size())
        return {ClassicStatus::Failed,
                Tr("ClassicImport", "导入计划与数据库不符；没有导入任何内容")};
    Transaction transaction(db);
    const auto failed = [&](const std::string& what) {
        ClassicOutcome outcome{ClassicStatus::Failed, Fill(Tr("ClassicImport", "%1：%2"),
                                                           {what, db.GetErrorDescription()})};
        db.TakeFailure(); // said in the outcome
        return outcome;
    };
    if (!transaction.Began())
        return failed(Tr("ClassicImport", "无法写入数据库"));
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const PlannedFile& planned = plan.files[i];
        if (planned.action != PlannedAction::Import)
            continue;
        if (FindConfigFile(db, planned.targetName))
            return {ClassicStatus::Conflict,
                    Fill(Tr("ClassicImport", "这里刚刚出现了名为 %1 的配置文件；没有导入任何内容"),
                         {Quoted(planned.targetName)})};
        if (!InsertConfigFile(db, planned.targetName, planned.model))
            return failed(Fill(Tr("ClassicImport", "无法添加 %1"), {Quoted(planned.targetName)}));
        const ClassicFile& file = library.files[i];
        bool ok = true;
        ForEachTable([&](const auto& table) {
            using Row = typename std::decay_t<decltype(table)>::RowType;
            std::vector<Row> rows;
            for (const ClassicRow<Row>& row : file.Rows<Row>().rows)
                rows.push_back(row.row);
            ok = ok && InsertRows(db, table, planned.targetName, std::span<const Row>(rows));
        });
        if (!ok)
            return failed(
                Fill(Tr("ClassicImport", "无法添加 %1 的各行"), {Quoted(planned.targetName)}));
    }
    if (!transaction.Commit())
        return failed(Tr("ClassicImport", "无法保存导入的内容"));
    const int imported = plan.FilesToImport();
    return {ClassicStatus::Ok, TrN("ClassicImport", "导入了 %n 个配置文件", "", imported)};
}

std::vector<std::string> DescribeClassicPlan(const ClassicLibrary& library, const ClassicPlan& plan)
{
    std::vector<std::string> lines;
    const auto fileCount = static_cast<long long>(library.files.size());
    lines.push_back(Fill(Tr("ClassicImport", "旧版数据库：%1，%2"),
                         {library.version == JetVersion::Jet3
                              ? Fill(Tr("ClassicImport", "Jet 3（Access 97），文字的代码页为 %1"),
                                     {std::to_string(library.codePage)})
                              : Tr("ClassicImport", "Jet 4（Access 2000-2003）"),
                          TrN("ClassicImport", "%n 个配置文件", "", fileCount)}));
    for (const PlannedFile& file : plan.files) {
        std::string counts;
        std::size_t t = 0;
        ForEachTable([&](const auto& table) {
            counts += (counts.empty() ? "" : Tr("ClassicImport", "、")) +
                      RowCount(table.kind, static_cast<long long>(file.rows[t++]));
        });
        std::string what;
        switch (file.action) {
        case PlannedAction::Import:
            what = file.targetName == file.name
                       ? Tr("ClassicImport", "导入")
                       : Fill(Tr("ClassicImport", "导入为 %1"), {Quoted(file.targetName)});
            break;
        case PlannedAction::Skip:
            what = Fill(Tr("ClassicImport", "跳过（%1）"), {file.note});
            break;
        case PlannedAction::Refused:
            what = Fill(Tr("ClassicImport", "拒绝（%1）"), {file.note});
            break;
        case PlannedAction::Conflict:
            what = Fill(Tr("ClassicImport", "冲突（%1）"), {file.note});
            break;
        }
        lines.push_back(Fill(Tr("ClassicImport", "%1 %2：%3：%4"),
                             {Quoted(file.name), FileModelName(file.model), counts, what}));
        for (const PlannedRefusal& refusal : file.refused) {
            const std::string place = RefusalPlace(refusal);
            lines.push_back("    " +
                            (refusal.column.empty()
                                 ? Fill(Tr("ClassicImport", "%1：%2"), {place, refusal.reason})
                                 : Fill(Tr("ClassicImport", "%1：%2：%3"),
                                        {place, refusal.column, refusal.reason})));
        }
    }
    for (const ClassicGlobalTable& table : library.globals) {
        const auto rows = static_cast<long long>(table.rows);
        lines.push_back(
            Fill(Tr("ClassicImport", "%1：%2"),
                 {table.name, table.present
                                  ? TrN("ClassicImport", "%n 行，未导入（保留这里的）", "", rows)
                                  : Tr("ClassicImport", "不存在")}));
    }
    for (const ClassicOrphans& group : library.orphans) {
        const auto rows = static_cast<long long>(group.rows);
        lines.push_back(
            group.why.empty()
                ? Fill(TrN("ClassicImport",
                           "%1：%n 行名称为 %2，不属于数据库中的任何配置文件：未导入", "", rows),
                       {group.table, Quoted(group.fileName)})
                : Fill(
                      TrN("ClassicImport", "%1：%n 行的 FileName 无法读取（%2）：未导入", "", rows),
                      {group.table, group.why}));
    }
    return lines;
}

} // namespace px
