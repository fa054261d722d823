#include "gui/main/FileCommands.h"

#include "classic/ClassicImport.h"
#include "common/FileIo.h"
#include "gui/files/ClassicImportDialog.h"
#include "gui/files/ConfigFileDialog.h"
#include "gui/paperwork/SiteSheetPreview.h"
#include "paperwork/HostFacts.h"
#include "registry/CallerSheet.h"
#include "registry/RegistryViews.h"
#include "storage/ConfigFiles.h"
#include "storage/ConfigJson.h"
#include "transfer/Verify.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QWidget>
#include <chrono>
#include <future>

namespace px {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string S(const QString& text)
{
    return text.toStdString();
}

// What a caller list import will do, as the user reads it before saying OK.
QString PreviewText(const SheetPreview& preview)
{
    // A list's separators as the language writes them.
    const QString colon = QCoreApplication::translate("px::FileCommands", "：");
    const QString comma = QCoreApplication::translate("px::FileCommands", "、");
    QString text = QCoreApplication::translate("px::FileCommands", "编码：%1")
                       .arg(QString::fromUtf8(EncodingName(preview.encoding))) +
                   "\n";
    for (const std::string& name : preview.ignoredColumns)
        text += QCoreApplication::translate("px::FileCommands", "忽略的列：%1").arg(Q(name)) + "\n";
    text += QCoreApplication::translate("px::FileCommands",
                                        "新增 %1 行，修改 %2 行，不变 %3 行，拒绝 %4 行")
                .arg(preview.Count(SheetAction::Add))
                .arg(preview.Count(SheetAction::Change))
                .arg(preview.Count(SheetAction::Unchanged))
                .arg(preview.Count(SheetAction::Refuse)) +
            "\n\n";
    for (const SheetRow& row : preview.rows) {
        static const char* const kActions[] = {QT_TRANSLATE_NOOP("px::FileCommands", "新增"),
                                               QT_TRANSLATE_NOOP("px::FileCommands", "修改"),
                                               QT_TRANSLATE_NOOP("px::FileCommands", "不变"),
                                               QT_TRANSLATE_NOOP("px::FileCommands", "拒绝")};
        text += QCoreApplication::translate("px::FileCommands", "第%1行  %2  %3")
                    .arg(QString::number(row.line), Q(row.code),
                         QCoreApplication::translate("px::FileCommands",
                                                     kActions[static_cast<int>(row.action)]));
        if (row.action == SheetAction::Refuse)
            text += colon + Q(row.reason);
        for (std::size_t i = 0; i < row.changed.size(); ++i)
            text += (i == 0 ? colon : comma) + Q(row.changed[i]);
        text += '\n';
    }
    return text;
}

} // namespace

FileCommands::FileCommands(WindowContext& context, QObject* parent)
    : QObject(parent), context_(context)
{}

bool FileCommands::Tell(const FileOutcome& outcome)
{
    if (!outcome.message.empty())
        context_.prompter().Message(outcome.message);
    return outcome.Done();
}

void FileCommands::NewFile()
{
    Workspace& workspace = context_.workspace;
    if (!workspace.Open())
        return;
    // The dialog makes the file, or says why it cannot.
    ConfigFileDialog dialog(workspace.Db(), context_.prompter(), FileDialogMode::New,
                            context_.window, context_.hostModel());
    if (context_.hooks.runFileDialog(dialog) != QDialog::Accepted)
        return;
    emit fileChosen(dialog.FileName(), dialog.DeviceType());
}

void FileCommands::OpenFile()
{
    Workspace& workspace = context_.workspace;
    if (!workspace.Open())
        return;
    ConfigFileDialog dialog(workspace.Db(), context_.prompter(), FileDialogMode::Open,
                            context_.window);
    if (context_.hooks.runFileDialog(dialog) != QDialog::Accepted)
        return;
    // The type made current is the radio buttons' as they stood when the file was chosen.
    const std::string name = dialog.FileName();
    if (Tell(CheckOpenFile(context_.hostModel(), name, dialog.DeviceType(), workspace.FileName())))
        emit fileChosen(name, dialog.DeviceType());
}

void FileCommands::DeleteFiles()
{
    Workspace& workspace = context_.workspace;
    if (!workspace.Open())
        return;
    ConfigFileDialog dialog(workspace.Db(), context_.prompter(), FileDialogMode::Delete,
                            context_.window);
    context_.hooks.runFileDialog(dialog);
    // The file being edited may be gone: then none is, as at start, rather than rows being
    // edited under a name no file has.
    const std::string current = workspace.FileName();
    if (!current.empty() && !FindConfigFile(workspace.Db(), current) &&
        !workspace.Db().TakeFailure()) {
        emit fileClosed();
        context_.notify(tr("文件 %1 已删除，当前没有打开的文件").arg(Q(current)));
    }
}

void FileCommands::SaveFileAs()
{
    Workspace& workspace = context_.workspace;
    if (!Tell(RequireCurrentFile(workspace.FileName())) || !workspace.Open())
        return;
    ConfigFileDialog dialog(workspace.Db(), context_.prompter(), FileDialogMode::SaveAs,
                            context_.window);
    if (context_.hooks.runFileDialog(dialog) != QDialog::Accepted)
        return;
    Tell(CopyConfigFile(workspace.Db(), dialog.FileName(), dialog.DeviceType(),
                        workspace.FileName(), workspace.Type()));
}

void FileCommands::ExportJson()
{
    Workspace& workspace = context_.workspace;
    Prompter& prompter = context_.prompter();
    if (!Tell(RequireCurrentFile(workspace.FileName())) || !workspace.Open())
        return;
    const QString path = context_.chooseFile("*.json", true);
    if (path.isEmpty())
        return;
    std::string error;
    const auto document = ExportConfigFile(workspace.Db(), workspace.FileName(), error);
    if (!document) {
        prompter.Message(S(tr("无法导出 %1：\n%2").arg(Q(workspace.FileName()), Q(error))));
        return;
    }
    if (!WriteConfigJsonFile(path.toStdString(), *document, error)) {
        prompter.Message(S(tr("无法写入文件 %1").arg(path)));
        return;
    }
    prompter.Message(S(tr("已导出 %1 到 %2").arg(Q(workspace.FileName()), path)));
}

void FileCommands::ImportJson()
{
    Workspace& workspace = context_.workspace;
    Prompter& prompter = context_.prompter();
    const QString path = context_.chooseFile("*.json", false);
    if (path.isEmpty() || !workspace.Open())
        return;
    std::string error;
    const auto text = ReadConfigJsonFile(path.toStdString(), error);
    if (!text) {
        prompter.Message(S(tr("无法读取文件 %1：\n%2").arg(path, Q(error))));
        return;
    }
    std::string name;
    JsonImportResult result = ImportConfigFile(workspace.Db(), *text, "", false, error, &name);
    if (result == JsonImportResult::Exists &&
        prompter.AskOkCancel(S(tr("%1，确定要覆盖吗？").arg(Q(error))), S(tr("提示"))))
        result = ImportConfigFile(workspace.Db(), *text, "", true, error, &name);
    switch (result) {
    case JsonImportResult::Imported:
        context_.notify(tr("已导入配置文件 %1").arg(Q(name)));
        break;
    case JsonImportResult::Invalid:
        prompter.Message(S(tr("文件内容有误，没有导入任何数据：\n%1").arg(Q(error))));
        break;
    case JsonImportResult::Failed:
        prompter.Message(S(tr("导入失败，没有导入任何数据：\n%1").arg(Q(error))));
        break;
    case JsonImportResult::Exists:
        break;
    }
}

void FileCommands::VerifyWithHost()
{
    Workspace& workspace = context_.workspace;
    if (!Tell(RequireCurrentFile(workspace.FileName())) || !workspace.Open())
        return;
    std::optional<std::vector<Difference>> differences;
    context_.runHostCommand([&] {
        Reading<std::vector<Difference>> verified =
            VerifyConfigFile(context_.exchange, workspace.Db(), workspace.FileName());
        verified.notices.ShowWith(context_.prompter());
        differences = std::move(verified.value);
    });
    if (!differences)
        return;
    QString text;
    if (differences->empty())
        text = tr("主机中的数据与文件 %1 一致。").arg(Q(workspace.FileName()));
    for (const Difference& d : *differences) {
        text += Q(d.table + " " + d.key + ": " + KindName(d.kind));
        if (d.kind == Difference::Kind::Different)
            text +=
                " " +
                tr("%1: 文件 \"%2\", 主机 \"%3\"").arg(Q(d.field), Q(d.fileValue), Q(d.hostValue));
        else if (d.kind == Difference::Kind::CannotSend)
            text += Q(": " + d.fileValue);
        text += '\n';
    }
    context_.hooks.showReport(tr("与主机核对: %1").arg(Q(workspace.FileName())), text);
}

void FileCommands::ImportCallerSheet()
{
    Workspace& workspace = context_.workspace;
    Prompter& prompter = context_.prompter();
    if (!Tell(RequireCurrentFile(workspace.FileName())) || !workspace.Open())
        return;
    const QString path = context_.chooseFile("*.csv", false);
    if (path.isEmpty())
        return;
    std::string error;
    const auto bytes = ReadFileUpTo(path.toStdString(), kMaxSheetBytes, error);
    const SheetTarget target{workspace.FileName(), workspace.Type(), context_.hostModel(),
                             LoadKeyNames(workspace.Db())};
    const auto preview =
        bytes ? PreviewCallerSheet(workspace.Db(), target, *bytes, error) : std::nullopt;
    if (!preview) {
        prompter.Message(S(tr("无法导入呼叫器表格，没有写入任何数据：\n%1").arg(Q(error))));
        return;
    }
    const QString title = tr("从表格导入呼叫器: %1").arg(Q(workspace.FileName()));
    if (!preview->AllAccepted()) {
        context_.hooks.showReport(title, tr("有行被拒绝，没有写入任何数据。请修改表格后再导入。") +
                                             "\n\n" + PreviewText(*preview));
        return;
    }
    if (!context_.hooks.confirmReport(title, PreviewText(*preview)))
        return;
    if (!ApplyCallerSheet(workspace.Db(), workspace.FileName(), *preview, error)) {
        prompter.Message(S(tr("导入失败，没有写入任何数据：\n%1").arg(Q(error))));
        return;
    }
    emit callersChanged();
    context_.notify(tr("已导入 %n 条呼叫器记录到文件 %1（新增 %2，修改 %3，未变 %4）", "",
                       static_cast<int>(preview->rows.size()))
                        .arg(Q(workspace.FileName()),
                             QString::number(preview->Count(SheetAction::Add)),
                             QString::number(preview->Count(SheetAction::Change)),
                             QString::number(preview->Count(SheetAction::Unchanged))));
}

void FileCommands::ExportCallerSheet()
{
    Workspace& workspace = context_.workspace;
    Prompter& prompter = context_.prompter();
    if (!Tell(RequireCurrentFile(workspace.FileName())) || !workspace.Open())
        return;
    const QString path = context_.chooseFile("*.csv", true);
    if (path.isEmpty())
        return;
    // GBK is what spreadsheet programs in a Chinese locale open without asking; a list GBK
    // cannot hold goes out as UTF-8.
    std::string error;
    auto sheet =
        px::ExportCallerSheet(workspace.Db(), workspace.FileName(), TextEncoding::Gbk, error);
    if (!sheet)
        sheet = px::ExportCallerSheet(workspace.Db(), workspace.FileName(),
                                      TextEncoding::Utf8WithBom, error);
    if (!sheet || !WriteFileWhole(path.toStdString(), *sheet, error)) {
        prompter.Message(S(tr("无法导出呼叫器表格：\n%1").arg(Q(error))));
        return;
    }
    prompter.Message(S(tr("已导出呼叫器到 %1").arg(path)));
}

void FileCommands::PrintSiteSheet()
{
    Workspace& workspace = context_.workspace;
    Prompter& prompter = context_.prompter();
    if (!Tell(RequireCurrentFile(workspace.FileName())) || !workspace.Open())
        return;
    std::string error;
    auto sheet = LoadSiteSheet(workspace.Db(), workspace.FileName(),
                               QDate::currentDate().toString("yyyy-MM-dd").toStdString(), error);
    if (!sheet) {
        prompter.Message(error);
        return;
    }
    // The host's version and settings when one is connected now.
    if (context_.link.IsConnected() || context_.link.GetHostModel() != HostModel::None)
        context_.runHostCommand([&] {
            Reading<HostFacts> facts = ReadHostFacts(context_.exchange, context_.services.profile);
            facts.notices.ShowWith(prompter);
            sheet->host = std::move(facts.value);
        });
    context_.hooks.previewSheet(*sheet);
}

void FileCommands::ImportClassicDatabase()
{
    Workspace& workspace = context_.workspace;
    Prompter& prompter = context_.prompter();
    if (readingClassic_ || !workspace.Open())
        return;
    const QString path = context_.hooks.chooseFile("*.mdb", false);
    if (path.isEmpty())
        return;
    // The reader runs in a process of its own; the window keeps answering while it reads.
    const ClassicReadOptions options{context_.services.classicReaderProgram, std::nullopt};
    ClassicLibrary library;
    readingClassic_ = true;
    auto reading = std::async(std::launch::async, [&] {
        return ReadClassicLibrary(path.toStdString(), options, library);
    });
    // Until it ends, whatever else happens: the reading uses what this frame holds.
    while (reading.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        context_.services.pump.PumpMessages();
    readingClassic_ = false;
    if (const ClassicOutcome read = reading.get(); !read.Ok()) {
        prompter.Message(S(tr("无法导入旧版数据库，没有写入任何数据：\n%1").arg(Q(read.message))));
        return;
    }
    // The preview plans again as the user ticks files and chooses what to do with a name that
    // exists here; OK applies the plan it shows.
    ClassicImportDialog dialog(workspace.Db(), std::move(library), QDir::toNativeSeparators(path),
                               context_.window);
    if (context_.hooks.runClassicImportDialog(dialog) != QDialog::Accepted)
        return;
    const ClassicPlan& plan = dialog.Plan();
    const ClassicOutcome applied = ApplyClassicImport(workspace.Db(), dialog.Library(), plan);
    if (!applied.Ok()) {
        prompter.Message(S(tr("导入失败，没有写入任何数据：\n%1").arg(Q(applied.message))));
        return;
    }
    QStringList names;
    for (const PlannedFile& file : plan.files)
        if (file.action == PlannedAction::Import)
            names << Q(file.targetName);
    context_.notify(tr("已从旧版数据库导入 %n 个配置文件：%1", "", static_cast<int>(names.size()))
                        .arg(names.join(tr("、"))));
}

} // namespace px
