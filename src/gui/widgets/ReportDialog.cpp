#include "gui/widgets/ReportDialog.h"

#include "gui/widgets/ScreenFit.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px {

ReportDialog::ReportDialog(const QString& title, const QString& text, Buttons buttons,
                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName("reportDialog");
    setWindowTitle(title);
    auto* view = new QPlainTextEdit(text, this);
    view->setReadOnly(true);
    view->setAccessibleName(title);
    auto* box = new QVBoxLayout(this);
    box->addWidget(view);
    auto* row = new QHBoxLayout;
    row->addStretch();
    const bool question = buttons == Buttons::OkCancel;
    if (question) {
        auto* ok = new QPushButton(QCoreApplication::translate("px::ReportDialog", "确定"), this);
        ok->setAccessibleName(ok->text());
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        row->addWidget(ok);
    }
    auto* close =
        new QPushButton(question ? QCoreApplication::translate("px::ReportDialog", "取消")
                                 : QCoreApplication::translate("px::ReportDialog", "关闭"),
                        this);
    close->setAccessibleName(close->text());
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    box->addLayout(row);
    resize(640, 360);
}

void ReportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FitToScreen(*this);
}

} // namespace px
