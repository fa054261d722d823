#include "gui/files/ClassicImportDialog.h"

#include "gui/widgets/TabOrder.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace px {

namespace {

enum Column
{
    kName,
    kModel,
    kFirstCount, // one column per registration table, in the order ForEachTable gives them
    kAction = kFirstCount + 3,
    kColumns,
};

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// A row count as the catalog's plural takes it.
int Count(std::uint64_t rows)
{
    return static_cast<int>(std::min<std::uint64_t>(rows, std::numeric_limits<int>::max()));
}

QString Quoted(const std::string& text)
{
    return QCoreApplication::translate("px::ClassicImportDialog", "“%1”").arg(Q(text));
}

QString ModelText(int deviceType)
{
    return deviceType == 0   ? QString("PX")
           : deviceType == 1 ? QString("QX")
                             : QString::number(deviceType);
}

// What will happen to a file, as the window says it.
QString ActionText(const PlannedFile& file)
{
    switch (file.verdict) {
    case FileVerdict::Import:
        return QCoreApplication::translate("px::ClassicImportDialog", "导入");
    case FileVerdict::Renamed:
        return QCoreApplication::translate("px::ClassicImportDialog", "改名为%1导入")
            .arg(Quoted(file.targetName));
    case FileVerdict::NotChosen:
        return QCoreApplication::translate("px::ClassicImportDialog", "不导入（未勾选）");
    case FileVerdict::NameExists:
        return QCoreApplication::translate("px::ClassicImportDialog", "跳过：本机已有同名文件");
    case FileVerdict::ListedTwice:
        return QCoreApplication::translate("px::ClassicImportDialog",
                                           "不能导入：旧版数据库中有两个同名文件");
    case FileVerdict::Unreadable:
        return QCoreApplication::translate("px::ClassicImportDialog",
                                           "不能导入：文件名或型号无法读取");
    case FileVerdict::BadName:
        return QCoreApplication::translate("px::ClassicImportDialog", "不能导入：文件名不可用");
    case FileVerdict::BadModel:
        return QCoreApplication::translate("px::ClassicImportDialog",
                                           "不能导入：型号 %1 既不是PX也不是QX")
            .arg(file.deviceType);
    case FileVerdict::RowsRefused: {
        const int rows = static_cast<int>(file.refused.size());
        return QCoreApplication::translate("px::ClassicImportDialog", "不能导入：%n 行有问题", "",
                                           rows);
    }
    }
    return {};
}

bool Refused(const PlannedFile& file)
{
    return file.action == PlannedAction::Refused;
}

// Where a refused row stands: its table, and its place and key where the reading gives them.
QString RefusalPlace(const QString& table, const PlannedRefusal& refusal, const QString& keyTitle)
{
    const QString place = QString::number(refusal.place);
    const QString key = Q(refusal.key);
    if (refusal.place > 0 && !refusal.key.empty())
        return QCoreApplication::translate("px::ClassicImportDialog", "%1表 第%2行（%3 %4）")
            .arg(table, place, keyTitle, key);
    if (refusal.place > 0)
        return QCoreApplication::translate("px::ClassicImportDialog", "%1表 第%2行")
            .arg(table, place);
    if (!refusal.key.empty())
        return QCoreApplication::translate("px::ClassicImportDialog", "%1表（%2 %3）")
            .arg(table, keyTitle, key);
    return QCoreApplication::translate("px::ClassicImportDialog", "%1表").arg(table);
}

// What is wrong with a refused row: the column at fault by its title, or the table's count.
QString RefusalFault(const PlannedRefusal& refusal, const QString& column, const QString& keyTitle,
                     int tableRows)
{
    switch (refusal.kind) {
    case RefusalKind::Unreadable:
        return QCoreApplication::translate("px::ClassicImportDialog", "%1无法读取").arg(column);
    case RefusalKind::Rule:
        return QCoreApplication::translate("px::ClassicImportDialog", "%1%2不符合规则")
            .arg(column, Quoted(refusal.value));
    case RefusalKind::Duplicate:
        return QCoreApplication::translate("px::ClassicImportDialog", "%1重复").arg(keyTitle);
    case RefusalKind::Capacity:
        return QCoreApplication::translate("px::ClassicImportDialog", "共 %n 行，%1", "", tableRows)
            .arg(Q(refusal.reason));
    }
    return {};
}

// A row that keeps its file out, as the window says it: where it is and what is wrong; the
// reason word for word in its tooltip.
QString RefusalText(const PlannedRefusal& refusal, const PlannedFile& file)
{
    QString text;
    std::size_t t = 0;
    ForEachTable([&](const auto& table) {
        const std::size_t index = t++;
        if (refusal.table != table.databaseTable)
            return;
        QString column;
        for (const auto& c : table.columns)
            if (refusal.column == c.name)
                column = Q(TableTitle(c.title));
        const QString keyTitle = Q(KeyTitle(table));
        text = QCoreApplication::translate("px::ClassicImportDialog", "%1：%2")
                   .arg(RefusalPlace(Q(TableTitle(table.rowsTitle)), refusal, keyTitle),
                        RefusalFault(refusal, column, keyTitle, file.rows[index]));
    });
    return text;
}

// The classic tables that are read but not imported, by what the window calls them.
QString GlobalTableTitle(const std::string& name)
{
    if (name == "T_CallType")
        return QCoreApplication::translate("px::ClassicImportDialog", "呼叫器类型");
    if (name == "T_KeyName")
        return QCoreApplication::translate("px::ClassicImportDialog", "信息内容");
    if (name == "T_Type")
        return QCoreApplication::translate("px::ClassicImportDialog", "接收机类型");
    return Q(name);
}

QString RowsTitleOf(const std::string& databaseTable)
{
    QString title = Q(databaseTable);
    ForEachTable([&](const auto& table) {
        if (databaseTable == table.databaseTable)
            title = Q(TableTitle(table.rowsTitle));
    });
    return title;
}

// The tables not imported and the rows of no file, one line each.
QString NotesText(const ClassicLibrary& library)
{
    QStringList globals;
    for (const ClassicGlobalTable& table : library.globals)
        if (table.present)
            globals << QCoreApplication::translate("px::ClassicImportDialog", "%1表 %n 行", "",
                                                   Count(table.rows))
                           .arg(GlobalTableTitle(table.name));
    // A list's separator as the language writes it.
    const QString comma = QCoreApplication::translate("px::ClassicImportDialog", "、");
    QString text;
    if (!globals.isEmpty())
        text = QCoreApplication::translate("px::ClassicImportDialog", "%1：不导入，保留本机的。")
                   .arg(globals.join(comma));
    QStringList orphans;
    for (const ClassicOrphans& group : library.orphans)
        orphans << (group.why.empty() ? QCoreApplication::translate("px::ClassicImportDialog",
                                                                    "%1表 %n 行（文件名%2）", "",
                                                                    Count(group.rows))
                                            .arg(RowsTitleOf(group.table), Quoted(group.fileName))
                                      : QCoreApplication::translate("px::ClassicImportDialog",
                                                                    "%1表 %n 行（文件名无法读取）",
                                                                    "", Count(group.rows))
                                            .arg(RowsTitleOf(group.table)));
    if (!orphans.isEmpty())
        text += (text.isEmpty() ? "" : "\n") +
                QCoreApplication::translate("px::ClassicImportDialog",
                                            "不属于任何配置文件的登记，不导入：%1。")
                    .arg(orphans.join(comma));
    return text;
}

QString SummaryText(const ClassicLibrary& library, const QString& source)
{
    const QString version =
        library.version == JetVersion::Jet3
            ? QCoreApplication::translate("px::ClassicImportDialog",
                                          "Jet 3（Access 97），文字按代码页 %1 读取")
                  .arg(library.codePage)
            : QCoreApplication::translate("px::ClassicImportDialog", "Jet 4（Access 2000-2003）");
    const int files = static_cast<int>(library.files.size());
    const QString summary = QCoreApplication::translate(
        "px::ClassicImportDialog",
        "旧版数据库：%1\n%2，共 %n 个配置文件。勾选要导入的文件；不能导入的文件下列出原因。", "",
        files);
    return summary.arg(source, version);
}

} // namespace

ClassicImportDialog::ClassicImportDialog(Database& db, ClassicLibrary library,
                                         const QString& source, QWidget* parent)
    : QDialog(parent), db_(db), library_(std::move(library))
{
    setObjectName("classicImportDialog");
    setWindowTitle(tr("导入旧版数据库"));
    auto* box = new QVBoxLayout(this);
    auto* summary = new QLabel(SummaryText(library_, source), this);
    summary->setWordWrap(true);
    box->addWidget(summary);

    files_ = new QTreeWidget(this);
    files_->setObjectName("classicFileList");
    files_->setColumnCount(kColumns);
    files_->setAccessibleName(tr("配置文件"));
    QStringList titles{tr("配置文件"), tr("型号")};
    ForEachTable([&](const auto& table) { titles << Q(TableTitle(table.rowsTitle)); });
    titles << tr("导入结果");
    files_->setHeaderLabels(titles);
    for (int c = kFirstCount; c < kAction; ++c)
        files_->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    files_->setRootIsDecorated(true);
    files_->setUniformRowHeights(true);
    box->addWidget(files_, 1);

    auto* conflict = new QGroupBox(tr("本机已有同名文件时"), this);
    auto* choices = new QHBoxLayout(conflict);
    skip_ = new QRadioButton(tr("跳过，保留本机的文件"), conflict);
    skip_->setObjectName("skipExistingButton");
    skip_->setAccessibleName(skip_->text());
    rename_ = new QRadioButton(tr("改名导入（名称后加 (2)、(3)…）"), conflict);
    rename_->setObjectName("renameExistingButton");
    rename_->setAccessibleName(rename_->text());
    skip_->setChecked(true);
    choices->addWidget(skip_);
    choices->addWidget(rename_);
    choices->addStretch();
    box->addWidget(conflict);

    auto* notes = new QLabel(NotesText(library_), this);
    notes->setObjectName("classicNotes");
    notes->setWordWrap(true);
    notes->setVisible(!notes->text().isEmpty());
    box->addWidget(notes);
    outcome_ = new QLabel(this);
    outcome_->setObjectName("classicOutcome");
    outcome_->setWordWrap(true);
    box->addWidget(outcome_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    import_ = new QPushButton(this);
    import_->setObjectName("importButton");
    import_->setDefault(true);
    cancel_ = new QPushButton(tr("取消"), this);
    cancel_->setObjectName("cancelButton");
    cancel_->setAccessibleName(cancel_->text());
    buttons->addWidget(import_);
    buttons->addWidget(cancel_);
    box->addLayout(buttons);

    FillFiles();
    connect(files_, &QTreeWidget::itemChanged, this, [this] {
        if (!filling_)
            Replan();
    });
    connect(skip_, &QRadioButton::toggled, this, [this] { Replan(); });
    connect(import_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    resize(880, 560);
    box->activate();
    OrderTabsByPlace(this);
}

void ClassicImportDialog::FillFiles()
{
    // Every file chosen at first: the plan then says which can come in.
    plan_ = PlanClassicImport(db_, library_, {std::nullopt, ConflictPolicy::Skip});
    filling_ = true;
    for (const PlannedFile& file : plan_.files) {
        auto* item = new QTreeWidgetItem(files_);
        // A name that cannot be read shows as such; its tooltip says where and why.
        const QString missing =
            file.verdict == FileVerdict::Unreadable ? tr("（无法读取）") : tr("（无名称）");
        item->setText(kName, file.name.empty() ? missing : Q(file.name));
        item->setText(kModel, ModelText(file.deviceType));
        for (std::size_t t = 0; t < file.rows.size(); ++t) {
            item->setText(kFirstCount + static_cast<int>(t), QString::number(file.rows[t]));
            item->setTextAlignment(kFirstCount + static_cast<int>(t),
                                   Qt::AlignRight | Qt::AlignVCenter);
        }
        // A file that cannot come in cannot be ticked.
        if (Refused(file)) {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            item->setCheckState(kName, Qt::Unchecked);
            item->setToolTip(kAction, Q(file.detail.empty() ? file.note : file.detail));
        } else {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(kName, Qt::Checked);
        }
        for (const PlannedRefusal& refusal : file.refused) {
            auto* row = new QTreeWidgetItem(item);
            row->setText(kName, RefusalText(refusal, file));
            row->setToolTip(kName, Q(refusal.reason));
            row->setFirstColumnSpanned(true);
        }
        item->setExpanded(Refused(file));
        items_.push_back(item);
    }
    filling_ = false;
    files_->header()->setStretchLastSection(true);
    files_->header()->setSectionResizeMode(kName, QHeaderView::Interactive);
    // The counts and the model a little apart, so that their numbers do not run together.
    for (int c = 0; c < kAction; ++c) {
        files_->resizeColumnToContents(c);
        if (c != kName)
            files_->setColumnWidth(c, files_->columnWidth(c) + 12);
    }
    files_->setColumnWidth(kName, std::max(files_->columnWidth(kName), 160));
    if (!items_.empty())
        files_->setCurrentItem(items_.front());
    ShowPlan();
}

void ClassicImportDialog::Replan()
{
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->checkState(kName) == Qt::Checked)
            chosen.push_back(library_.files[i].name);
    plan_ = PlanClassicImport(
        db_, library_,
        {std::move(chosen), rename_->isChecked() ? ConflictPolicy::Rename : ConflictPolicy::Skip});
    ShowPlan();
}

void ClassicImportDialog::ShowPlan()
{
    filling_ = true;
    for (std::size_t i = 0; i < items_.size() && i < plan_.files.size(); ++i)
        items_[i]->setText(kAction, ActionText(plan_.files[i]));
    filling_ = false;
    const int count = plan_.FilesToImport();
    import_->setText(tr("导入 %n 个文件", "", count));
    import_->setAccessibleName(import_->text());
    import_->setEnabled(plan_.outcome.Ok() && count > 0);
    // Our database unreadable is said here; no file to import shows on the button.
    const bool failed = !plan_.outcome.Ok() && plan_.outcome.status != ClassicStatus::Nothing;
    outcome_->setText(failed ? tr("无法导入：%1").arg(Q(plan_.outcome.message)) : QString());
    outcome_->setVisible(failed);
}

} // namespace px
