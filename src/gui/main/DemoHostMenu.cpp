#include "gui/main/DemoHostMenu.h"

#include "common/FileIo.h"
#include "gui/main/WindowContext.h"
#include "sim/SimHostSession.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace px {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// A small dialog's name, title and form.
QFormLayout* SetUpForm(QDialog& dialog, const char* name, const QString& title)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    return new QFormLayout(&dialog);
}

// 确定 and 取消 under a small form.
QDialogButtonBox* AddButtons(QDialog& dialog, QFormLayout& form)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* ok = buttons->addButton(QCoreApplication::translate("px::DemoHostMenu", "确定"),
                                  QDialogButtonBox::AcceptRole);
    ok->setObjectName("confirmButton");
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QCoreApplication::translate("px::DemoHostMenu", "取消"),
                                      QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancelButton");
    cancel->setAccessibleName(cancel->text());
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form.addRow(buttons);
    return buttons;
}

} // namespace

DemoHostMenu::DemoHostMenu(SimHostSession& session, WindowContext& context, QWidget* window)
    : QObject(window), session_(session), context_(context), badge_(new QToolButton(window)),
      menu_(new QMenu(window))
{
    badge_->setObjectName("simulatedHostBadge");
    badge_->setText(tr("模拟主机"));
    badge_->setAccessibleName(tr("模拟主机"));
    badge_->setToolTip(tr("演示模式：模拟主机的按键、插拔、故障和通信记录"));
    badge_->setStyleSheet("QToolButton { color: rgb(160, 40, 40); padding: 0 8px; border: none; }");
    badge_->setPopupMode(QToolButton::InstantPopup);
    badge_->setMenu(menu_);
    menu_->setObjectName("demoHostMenu");
    menu_->setAccessibleName(tr("模拟主机"));
    const auto add = [this](const char* name, const QString& text, void (DemoHostMenu::*slot)()) {
        QAction* action = menu_->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
    };
    add("demoPressKeyAction", tr("按键..."), &DemoHostMenu::PressKey);
    menu_->addSeparator();
    add("demoUnplugAction", tr("拔出"), &DemoHostMenu::Unplug);
    add("demoPlugAction", tr("插入"), &DemoHostMenu::Plug);
    add("demoFaultAction", tr("故障..."), &DemoHostMenu::ArmFault);
    menu_->addSeparator();
    add("demoShowLogAction", tr("查看记录"), &DemoHostMenu::ShowLog);
}

void DemoHostMenu::Apply(const QString& done, bool ok, const std::string& error)
{
    if (ok)
        context_.notify(tr("模拟主机：%1").arg(done));
    else
        context_.prompter().Message(
            tr("模拟主机的文件夹无法使用：\n%1").arg(Q(error)).toStdString());
}

void DemoHostMenu::PressKey()
{
    QDialog dialog(context_.window);
    QFormLayout* form = SetUpForm(dialog, "demoKeyPressDialog", tr("模拟按键"));
    auto* code = new QLineEdit(&dialog);
    code->setObjectName("keyCodeEdit");
    code->setPlaceholderText(tr("如 123451"));
    code->setAccessibleName(tr("特征码(十六进制)"));
    auto* status = new QComboBox(&dialog);
    status->setObjectName("keyStatusBox");
    status->setAccessibleName(tr("状态"));
    status->addItem(tr("55 呼叫器按键"), "55");
    status->addItem(tr("66 手持呼叫器"), "66");
    status->addItem(tr("5A 其他"), "5A");
    form->addRow(code->accessibleName(), code);
    form->addRow(status->accessibleName(), status);
    AddButtons(dialog, *form);
    if (context_.hooks.runDemoDialog(dialog) != QDialog::Accepted)
        return;
    std::string error;
    const auto press = MakeKeyPress(code->text().trimmed().toStdString(),
                                    status->currentData().toString().toStdString(), error);
    if (!press) {
        context_.prompter().Message(tr("没有按键：%1").arg(Q(error)).toStdString());
        return;
    }
    const bool ok =
        session_.Modify([&](SimHostState& state) { state.presses.push_back(*press); }, error);
    Apply(tr("已按下 %1，等待主机被询问").arg(code->text().trimmed().toUpper()), ok, error);
}

void DemoHostMenu::Unplug()
{
    std::string error;
    const bool ok = session_.Unplug(error);
    Apply(tr("已拔出"), ok, error);
}

void DemoHostMenu::Plug()
{
    std::string error;
    const bool ok = session_.Plug(error);
    Apply(tr("已插入"), ok, error);
}

void DemoHostMenu::ArmFault()
{
    QDialog dialog(context_.window);
    QFormLayout* form = SetUpForm(dialog, "demoFaultDialog", tr("模拟故障"));
    auto* fault = new QComboBox(&dialog);
    fault->setObjectName("faultBox");
    fault->setEditable(true);
    fault->setAccessibleName(tr("故障"));
    auto* meaning = new QLabel(&dialog);
    meaning->setObjectName("faultMeaning");
    meaning->setWordWrap(true);
    for (const SimFaultHelpLine& line : SimFaultHelp())
        fault->addItem(Q(std::string(line.usage)), Q(std::string(line.meaning)));
    fault->setCurrentText(Q(FormatSimFault(session_.Host().State().fault)));
    const auto explain = [fault, meaning] {
        const int index = fault->findText(fault->currentText());
        meaning->setText(index >= 0 ? fault->itemData(index).toString()
                                    : tr("K、N、L 换成数字，如 unplug-at:3"));
    };
    connect(fault, &QComboBox::currentTextChanged, &dialog, explain);
    explain();
    form->addRow(fault->accessibleName(), fault);
    form->addRow(meaning);
    AddButtons(dialog, *form);
    if (context_.hooks.runDemoDialog(dialog) != QDialog::Accepted)
        return;
    const QString text = fault->currentText().trimmed();
    const auto parsed = ParseSimFault(text.toStdString());
    if (!parsed) {
        context_.prompter().Message(
            tr("没有这种故障：%1\n（K、N、L 换成数字，如 unplug-at:3）").arg(text).toStdString());
        return;
    }
    std::string error;
    const bool ok = session_.Modify([&](SimHostState& state) { state.fault = *parsed; }, error);
    Apply(parsed->kind == SimFault::Kind::None ? tr("已清除故障") : tr("已设置故障 %1").arg(text),
          ok, error);
}

void DemoHostMenu::ShowLog()
{
    const std::string path = session_.CaptureLogPath();
    std::string error;
    const auto tail = ReadFileTail(path, kLogViewBytes, error);
    if (!tail) {
        context_.prompter().Message(tr("无法读取通信记录：\n%1").arg(Q(error)).toStdString());
        return;
    }
    context_.hooks.showReport(tr("通信记录: %1").arg(Q(path)),
                              tail->empty() ? tr("还没有通信记录。") : Q(*tail));
}

} // namespace px
