#include "app/AppOptions.h"
#include "app/QtPorts.h"
#include "common/IniProfile.h"
#include "common/System.h"
#include "gui/main/DeviceWatcher.h"
#include "gui/main/MainWindow.h"
#include "gui/main/SimFolderWatcher.h"
#include "gui/widgets/Translations.h"
#include "session/DataFolder.h"
#include "session/Workspace.h"
#include "sim/SimHostSession.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// The options of the command line; nothing, with the status to end with, when the program ends
// before it starts: a wrong option, --help or --version. Read before the application object,
// so they need no display; the words come in UTF-8 whatever the system's code page.
std::optional<px::AppOptions> ReadOptions(int argc, char* argv[], int& status)
{
    QStringList arguments{"px-system"};
    for (const std::string& word : px::sys::ProgramArguments(argc, argv))
        arguments << QString::fromStdString(word);
    QString error;
    auto options = px::ParseAppOptions(arguments, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        status = 2;
        return std::nullopt;
    }
    if (!options->exitText.isEmpty()) {
        std::printf("%s\n", qPrintable(options->exitText));
        status = 0;
        return std::nullopt;
    }
    return options;
}

// Makes the data folder; false, said to the user, when there is none to work in. A database
// that cannot be opened is the window's to tell.
bool PrepareDataFolder(px::Workspace& workspace)
{
    std::string folderError;
    if (workspace.PrepareFolder(folderError))
        return true;
    if (workspace.DataFolder().empty()) {
        QMessageBox::critical(nullptr, "PX_System",
                              // The reason says what could not be made, and where.
                              QString::fromStdString(folderError));
        return false;
    }
    std::fprintf(stderr, "database: %s\n", folderError.c_str());
    return true;
}

// Tells the window when the host comes and goes: the simulated host's folder when there is
// one, else the system's device notices. The folder's watcher is returned to be kept.
std::unique_ptr<px::SimFolderWatcher> WatchHost(px::MainWindow& window, px::SimHostSession* sim,
                                                px::DeviceWatcher& watcher)
{
    if (sim == nullptr) {
        QObject::connect(&watcher, &px::DeviceWatcher::deviceArrived, &window,
                         &px::MainWindow::OnDeviceArrival);
        QObject::connect(&watcher, &px::DeviceWatcher::deviceRemoved, &window,
                         &px::MainWindow::OnDeviceRemoval);
        return nullptr;
    }
    auto folderWatcher = std::make_unique<px::SimFolderWatcher>(
        *sim, px::MainWindow::kDetectionIntervalMs, [](const std::string& simError) {
            std::fprintf(stderr, "simulated host: %s\n", simError.c_str());
        });
    sim->Backend().SetDeviceListener([&window](bool added) {
        if (added)
            window.OnDeviceArrival();
        else
            window.OnDeviceRemoval();
    });
    return folderWatcher;
}

} // namespace

int main(int argc, char* argv[])
{
    int status = 0;
    // The system's language for what the options say, before the window has its own.
    px::SetLanguage(px::SystemLanguage());
    const auto options = ReadOptions(argc, argv, status);
    if (!options)
        return status;

    QApplication app(argc, argv);
    // The system's language until the remembered choice can be read (in the data folder).
    px::InstallLanguage(app, px::SystemLanguage());
    QApplication::setOrganizationName("DADE_System");
    QApplication::setApplicationName(px::kApplication);

    px::Workspace workspace(options->shared);
    if (!PrepareDataFolder(workspace))
        return 1;

    px::QtPrompter prompter;
    px::SystemClock clock;
    px::QtEventPump pump;
    // A data folder named on the command line keeps the settings too (portable use); pxctl
    // remembers in the same file.
    px::IniProfile profile(px::SettingsFile(options->shared.dataDir, workspace.DataFolder()));

    // Demonstration mode: the simulated host kept in a folder, the same one pxctl uses.
    std::string hostError;
    if (workspace.Backend(hostError) == nullptr) {
        QMessageBox::critical(
            nullptr, "PX_System",
            QString::fromStdString(px::Fill(px::Tr("App", "模拟主机：%1"), {hostError})));
        return 1;
    }
    px::SimHostSession* sim = workspace.Sim(hostError);

    px::AppServices services{workspace,
                             prompter,
                             clock,
                             pump,
                             profile,
                             {},
                             px::sys::ExecutablePath().parent_path() /
                                 px::sys::ProgramFileName("px-classic-reader")};
    // The window speaks the language chosen in its 语言 menu, else the system's; choosing
    // another closes it and opens it again in that language.
    px::InstallLanguage(app, px::ChosenLanguage(profile));
    px::DeviceWatcher watcher;
    for (;;) {
        px::MainWindow window(services);
        prompter.SetParent(&window);
        QObject::connect(&window, &QDialog::finished, [&pump](int result) {
            if (result != px::MainWindow::kLanguageChanged)
                pump.SetQuitting();
        });
        const std::unique_ptr<px::SimFolderWatcher> folderWatcher = WatchHost(window, sim, watcher);
        const int result = window.exec();
        prompter.SetParent(nullptr);
        if (result != px::MainWindow::kLanguageChanged)
            break;
        px::RememberLanguage(profile, window.NextLanguage());
        px::InstallLanguage(app, window.NextLanguage());
    }
    std::string simError;
    if (!workspace.FlushSimulatedHost(simError))
        std::fprintf(stderr, "simulated host: %s\n", simError.c_str());
    return 0;
}
