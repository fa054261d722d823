// Runs GUI tests without a display.

#include "common/System.h"
#include "common/Utf8Path.h"
#include "gui/widgets/Translations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
#if defined(Q_OS_WIN)
    // The offscreen platform on Windows does not ask Windows for fonts: it reads the folder
    // given here (scripts/windows.sh puts a Chinese font there, beside the tests).
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        const std::filesystem::path fonts = px::sys::ExecutablePath().parent_path() / "fonts";
        qputenv("QT_QPA_FONTDIR", QByteArray::fromStdString(px::Utf8FromPath(fonts)));
    }
#endif
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray runtime = QDir::tempPath().toUtf8() + "/px-test-runtime";
        QDir().mkpath(QString::fromUtf8(runtime));
        QFile::setPermissions(QString::fromUtf8(runtime),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    // Offscreen, on the smallest screen the program is made for: 1024 by 768. Qt cuts the
    // platform's arguments at every ':', a Windows drive's too, so the file is named within the
    // runtime folder, which is the current one while the platform starts.
    const QString previousFolder = QDir::currentPath();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString screens =
            "screens-" + QString::number(QCoreApplication::applicationPid()) + ".json";
        QDir::setCurrent(QString::fromUtf8(qgetenv("XDG_RUNTIME_DIR")));
        QFile file(screens);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024,
                           "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toUtf8());
    }
    QApplication app(argc, argv);
    QDir::setCurrent(previousFolder);
    // As the program does: a test sees the texts a user sees, in the language the texts are
    // written in unless it chooses another.
    px::InstallLanguage(app, px::Language::Chinese);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
