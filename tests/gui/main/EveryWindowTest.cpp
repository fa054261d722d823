// Every window and dialog as a user meets it on the smallest screen the program is made for
// (the tests' screen is 1024 by 768): each enabled control takes the click aimed at it, the
// whole window can be seen, and Tab goes as the page is read; and each speaks one language,
// Chinese or English, with every control named for a screen reader.

#include "MainWindowFixture.h"
#include "gui/DialogChecks.h"
#include "gui/files/ClassicImportDialog.h"
#include "gui/files/ConfigFileDialog.h"
#include "gui/hostlink/TransferProgressDialog.h"
#include "gui/paperwork/SiteSheetPreview.h"
#include "gui/registry/CallerTypesDialog.h"
#include "gui/settings/DeviceParamsDialog.h"
#include "gui/settings/HandheldSettingsDialog.h"
#include "gui/settings/NetworkParamsDialog.h"
#include "gui/settings/ReceiverAlertsDialog.h"
#include "gui/transfer/ReadBackBrowser.h"
#include "gui/widgets/ReportDialog.h"
#include "gui/widgets/Translations.h"
#include "mock/OneLanguage.h"
#include "settings/SettingsHost.h"
#include "sim/SimHostSession.h"
#include "storage/Schema.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

namespace px {
namespace {

using test::CoveredControls;
using test::OutOfReadingOrder;
using test::OutsideTheScreen;
using test::TabChain;

struct NamedWindow
{
    std::string name;
    std::unique_ptr<QWidget> window;
    bool tabbedAsRead; // a dialog of fixed places, whose Tab order is checked
};

class EveryWindowTest : public test::MainWindowFixture
{
protected:
    void SetUp() override
    {
        // The window opens on the screen the system gives it, not a desktop's.
        screenRoom_ = QSize();
        MainWindowFixture::SetUp();
    }

    // Every dialog the window opens, made as the window makes it.
    std::vector<NamedWindow> Dialogs()
    {
        // Made again for each language, on the same database.
        if (!dataAdded_) {
            AddFile("店", 0);
            classic_.files.push_back({"乙店", 1, {}, {}});
            dataAdded_ = true;
        }
        settingsHost_ = std::make_unique<ExchangeSettingsHost>(Window().Exchange());
        ExchangeSettingsHost& settingsHost = *settingsHost_;
        std::vector<NamedWindow> dialogs;
        const auto add = [&dialogs](std::string name, QWidget* dialog, bool tabbed = false) {
            dialogs.push_back({std::move(name), std::unique_ptr<QWidget>(dialog), tabbed});
        };
        for (const FileDialogMode mode :
             {FileDialogMode::New, FileDialogMode::Open, FileDialogMode::Delete,
              FileDialogMode::SaveAs, FileDialogMode::Import})
            add("file dialog " + std::to_string(static_cast<int>(mode)),
                new ConfigFileDialog(db_, prompter_, mode), true);
        add("caller types", new CallerTypesDialog(db_, prompter_), true);
        add("classic import", new ClassicImportDialog(db_, classic_, "DADE.mdb"), true);
        for (const TableKind kind :
             {TableKind::InfoMachines, TableKind::Handhelds, TableKind::Callers})
            add("read-back browser " + std::to_string(static_cast<int>(kind)),
                new ReadBackBrowser(kind, HostModel::PX, folder_.File("none.txt"), prompter_),
                kind != TableKind::Handhelds);
        add("site sheet", new SiteSheetPreview(SiteSheet{}, [] { return QString(); }), true);
        add("report", new ReportDialog("report", "text", ReportDialog::Buttons::Close));
        add("question", new ReportDialog("question", "text", ReportDialog::Buttons::OkCancel));
        add("progress", new TransferProgressDialog(nullptr));
        add("device parameters",
            new DeviceParamsDialog(MachineParams{}, settingsHost, profile_, prompter_, db_));
        add("network parameters", new NetworkParamsDialog(settingsHost, clock_, prompter_));
        add("receiver alerts", new ReceiverAlertsDialog(Lw3Settings{}, Lw21Settings{}, settingsHost,
                                                        profile_, prompter_));
        add("handheld settings", new HandheldSettingsDialog(HandheldSettings{}, prompter_));
        return dialogs;
    }

    // Shows a window as a user meets it and says what is wrong with it.
    static void Check(const std::string& name, QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << name;
        EXPECT_EQ(CoveredControls(window), "") << name;
        EXPECT_EQ(OutsideTheScreen(window), "") << name;
        window.hide();
    }

    std::unique_ptr<ExchangeSettingsHost> settingsHost_;
    bool dataAdded_ = false;
    ClassicLibrary classic_; // the classic import dialog keeps a reference to it
};

// In either language: English texts are longer and must not push a control under another.
TEST_F(EveryWindowTest, EveryControlTakesItsClicksAndEveryWindowFitsTheScreen)
{
    test::ChineseAgain restore;
    AddFile("一号店", 0);
    for (const Language language : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(LanguageCode(language));
        ASSERT_TRUE(InstallLanguage(*qApp, language));
        window_.reset();
        MainWindow& w = Window();
        w.MakeFileCurrent("一号店", FileType::PX); // every control of the window enabled
        Check("main window", w);
        for (const NamedWindow& dialog : Dialogs())
            Check(dialog.name, *dialog.window);
        window_.reset();
    }
}

TEST_F(EveryWindowTest, TheDemonstrationDialogsTooOnTheirMenu)
{
    test::TempFolder sim;
    std::string error;
    ASSERT_TRUE(EnsureDatabase(DatabasePath(sim.Folder()), error)) << error;
    auto session = SimHostSession::Open(sim.Folder(), HostModel::PX, error);
    ASSERT_NE(session, nullptr) << error;
    Workspace workspace(sim.Folder(), session->Backend(), true, session.get());
    MainWindow demo(AppServices{workspace, prompter_, clock_, pump_, profile_});
    std::vector<std::string> checked;
    demo.Hooks().runDemoDialog = [&checked](QDialog& dialog) {
        checked.push_back(dialog.objectName().toStdString());
        Check(checked.back(), dialog);
        return static_cast<int>(QDialog::Rejected);
    };
    for (const char* action : {"demoPressKeyAction", "demoFaultAction"})
        demo.findChild<QAction*>(action)->trigger();
    EXPECT_EQ(checked.size(), 2u);
}

TEST_F(EveryWindowTest, EveryDialogIsTabbedInReadingOrder)
{
    for (const NamedWindow& dialog : Dialogs()) {
        if (!dialog.tabbedAsRead)
            continue;
        EXPECT_GE(TabChain(*dialog.window).size(), 2u) << dialog.name;
        EXPECT_EQ(OutOfReadingOrder(*dialog.window), "") << dialog.name;
    }
}

// A text a person reads, and where it stands.
struct ShownText
{
    QString where;
    QString text;
};

// The user data the language test puts in: a file name, shown in the window's title.
const char* const kUserData[] = {"一号店"};

// Lists whose entries are the database's values (caller type names), not the window's texts.
const char* const kDataLists[] = {"callerTypeCombo"};

// Texts that come from the core and are not yet in its catalog, so that they show in one
// language whatever the window's. Each goes once the core gives it in the program's language.
bool IsDataList(const QWidget& widget)
{
    for (const char* name : kDataLists)
        if (widget.objectName() == name)
            return true;
    return false;
}

// Qt's own parts of a control (a combo box's list, a table's headers and corner button) are
// the control's, not a person's separate stop.
bool IsPartOfAControl(const QWidget& widget, const QWidget& root)
{
    if (qobject_cast<const QHeaderView*>(&widget) != nullptr ||
        widget.objectName().startsWith("qt_"))
        return true;
    for (const QWidget* owner = widget.parentWidget(); owner != nullptr && owner != &root;
         owner = owner->parentWidget())
        if (qobject_cast<const QComboBox*>(owner) != nullptr ||
            qobject_cast<const QAbstractItemView*>(owner) != nullptr ||
            owner->objectName().startsWith("qt_"))
            return true;
    return false;
}

// The controls a person uses: buttons of every kind, edits, lists and grids, combo boxes.
bool IsControl(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
           qobject_cast<const QLineEdit*>(&widget) != nullptr ||
           qobject_cast<const QComboBox*>(&widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(&widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(&widget) != nullptr ||
           qobject_cast<const QTextEdit*>(&widget) != nullptr ||
           qobject_cast<const QMenu*>(&widget) != nullptr;
}

QString Where(const QWidget& widget)
{
    QString where = QString(widget.metaObject()->className()) + " " + widget.objectName();
    if (widget.objectName().isEmpty() && widget.parentWidget() != nullptr)
        where += "in " + widget.parentWidget()->objectName();
    return where;
}

// Every text a window shows or says of itself: titles, labels, buttons, group boxes, menus and
// their entries, tooltips, placeholders, accessible names, the header labels of its lists and
// the entries of its combo boxes. The rows of a list are data and stay out.
std::vector<ShownText> TextsOf(QWidget& root)
{
    std::vector<ShownText> texts;
    const auto add = [&texts](const QString& where, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts.push_back({where, text});
    };
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        const QString where = Where(*widget);
        if (widget->isWindow())
            add(where + " title", widget->windowTitle());
        add(where + " tooltip", widget->toolTip());
        add(where + " accessible name", widget->accessibleName());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(where, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(where, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(where, group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            add(where + " placeholder", edit->placeholderText());
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
            add(where + " placeholder", edit->placeholderText());
        if (auto* edit = qobject_cast<QTextEdit*>(widget))
            add(where + " placeholder", edit->placeholderText());
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && !IsDataList(*combo))
            for (int i = 0; i < combo->count(); ++i)
                add(where + " entry", combo->itemText(i));
        if (auto* menu = qobject_cast<QMenu*>(widget))
            add(where + " title", menu->title());
        if (auto* view = qobject_cast<QAbstractItemView*>(widget);
            view != nullptr && view->model() != nullptr && !IsPartOfAControl(*view, root))
            for (int c = 0; c < view->model()->columnCount(); ++c)
                add(where + " header",
                    view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    for (QAction* action : root.findChildren<QAction*>()) {
        add("action " + action->objectName(), action->text());
        add("action " + action->objectName() + " tooltip",
            action->toolTip() != QString(action->text()).remove('&') ? action->toolTip()
                                                                     : QString());
    }
    return texts;
}

// The controls under a window that a screen reader could not name.
QStringList Unnamed(QWidget& root)
{
    // The menu of what does not fit in the menu bar is the bar's own.
    QList<const QWidget*> qtMenus;
    for (const QToolButton* button : root.findChildren<QToolButton*>())
        if (button->objectName().startsWith("qt_") && button->menu() != nullptr)
            qtMenus << button->menu();
    QStringList unnamed;
    for (QWidget* widget : root.findChildren<QWidget*>())
        if (IsControl(*widget) && !IsPartOfAControl(*widget, root) && !qtMenus.contains(widget) &&
            widget->accessibleName().trimmed().isEmpty())
            unnamed << Where(*widget);
    return unnamed;
}

// Chinese and English, by the characters each writes with. A code, a unit or a model name
// (PX, LW2/LW1, ZR4870PX, "simulated host", wrong-first-readback) is no English sentence;
// three words are.
bool HasChinese(QString text)
{
    for (const char* data : kUserData)
        text.remove(QString::fromUtf8(data));
    return test::HasChinese(text.toStdString());
}

bool HasEnglishSentence(const QString& text)
{
    return !test::EnglishSentence(text.toStdString()).empty();
}

// What a window shows that is not in the language: each text with where it stands.
QStringList NotIn(Language language, QWidget& root)
{
    QStringList wrong;
    for (const ShownText& shown : TextsOf(root)) {
        const bool bad =
            language == Language::English ? HasChinese(shown.text) : HasEnglishSentence(shown.text);
        // Each language is offered in the language menu by its own name.
        const bool languageName =
            shown.where == "action language-zh" || shown.where == "action language-en";
        if (bad && !languageName)
            wrong << shown.where + ": " + shown.text;
    }
    return wrong;
}

TEST(LanguageCheckTest, TellsChineseFromEnglishSentences)
{
    const struct
    {
        const char* text;
        bool chinese;
        bool englishSentence;
    } cases[] = {
        {"呼叫器登记", true, false},
        {"模拟主机 (simulated host)", true, false},
        {"ZR4870PX设置系统----------[已连接设备]", true, false},
        {"Jet 4（Access 2000-2003）", true, false}, // full-width brackets are Chinese
        {"Read back network parameters", false, true},
        {"Import callers from sheet...", false, true},
        {"K, N, L stand for numbers, e.g. unplug-at:3", false, true},
        {"LW2/LW1", false, false},
        {"wrong-first-readback", false, false}, // a fault's code
        {"Add && change", false, false},
        {"PX_SystemDlg----------[No device connected]", false, true},
        {"一号店", false, false}, // the test's own data
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(HasChinese(text), c.chinese) << c.text;
        EXPECT_EQ(HasEnglishSentence(text), c.englishSentence) << c.text;
    }
}

TEST_F(EveryWindowTest, EveryWindowSpeaksOneLanguageAndNamesEveryControl)
{
    test::ChineseAgain restore;
    AddFile(kUserData[0], 0);
    for (const Language language : {Language::English, Language::Chinese}) {
        SCOPED_TRACE(LanguageCode(language));
        ASSERT_TRUE(InstallLanguage(*qApp, language));
        const auto check = [language](const std::string& name, QWidget& window) {
            EXPECT_EQ(NotIn(language, window).join("\n").toStdString(), "") << name;
            EXPECT_EQ(Unnamed(window).join(", ").toStdString(), "") << name;
        };
        window_.reset();
        MainWindow& w = Window();
        w.MakeFileCurrent(kUserData[0], FileType::PX);
        check("main window", w);
        // The texts that change with what the user chose.
        Find<QAbstractButton>("manualModeCheck")->click();
        check("main window, manual registration", w);
        for (const NamedWindow& dialog : Dialogs())
            check(dialog.name, *dialog.window);

        // The demonstration host's badge, menu and dialogs.
        test::TempFolder sim;
        std::string error;
        ASSERT_TRUE(EnsureDatabase(DatabasePath(sim.Folder()), error)) << error;
        auto session = SimHostSession::Open(sim.Folder(), HostModel::PX, error);
        ASSERT_NE(session, nullptr) << error;
        Workspace workspace(sim.Folder(), session->Backend(), true, session.get());
        MainWindow demo(AppServices{workspace, prompter_, clock_, pump_, profile_});
        check("demonstration window", demo);
        int dialogs = 0;
        demo.Hooks().runDemoDialog = [&](QDialog& dialog) {
            ++dialogs;
            check(dialog.objectName().toStdString(), dialog);
            return static_cast<int>(QDialog::Rejected);
        };
        for (const char* action : {"demoPressKeyAction", "demoFaultAction"})
            demo.findChild<QAction*>(action)->trigger();
        EXPECT_EQ(dialogs, 2);
        window_.reset();
    }
}

} // namespace
} // namespace px
