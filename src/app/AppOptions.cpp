#include "app/AppOptions.h"

#include "common/BuildInfo.h"
#include "common/Text.h"

#include <QCommandLineParser>

namespace px {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

std::optional<AppOptions> ParseAppOptions(const QStringList& arguments, QString& error)
{
    // Read before the window's translations are installed: the texts come from the catalog the
    // core reads, in the language set for the program.
    QCommandLineParser parser;
    parser.setApplicationDescription(Q(Tr("AppOptions", "无线呼叫系统主机的设置工具")));
    const QCommandLineOption dataDir("data-dir",
                                     Q(Tr("AppOptions", "数据库和记录文件所在的文件夹。")), "DIR");
    const QCommandLineOption host(
        "host", Q(Tr("AppOptions", "hid（经 USB 连接的主机）或 sim:DIR（模拟主机）。")), "HOST",
        "hid");
    const QCommandLineOption model("model", Q(Tr("AppOptions", "模拟主机的型号：px 或 qx。")),
                                   "MODEL", "px");
    const QCommandLineOption help({"h", "help"}, Q(Tr("AppOptions", "显示这些选项后退出。")));
    const QCommandLineOption version("version", Q(Tr("AppOptions", "显示版本号后退出。")));
    parser.addOptions({dataDir, host, model, help, version});
    if (!parser.parse(arguments)) {
        error = parser.errorText() + "\n" + Q(Tr("AppOptions", "（参见 px-system --help）"));
        return std::nullopt;
    }
    AppOptions options;
    if (parser.isSet(version)) {
        options.exitText = QString("px-system ") + kProgramVersion;
        return options;
    }
    if (parser.isSet(help)) {
        options.exitText = QString::fromStdString(
            Fill(Tr("AppOptions", "用法：px-system %1\n\n%2\n\n"
                                  "  --data-dir DIR    数据库、记录文件和设置所在的文件夹\n"
                                  "  --host hid        经 USB 连接的主机（默认）\n"
                                  "  --host sim:DIR    模拟主机，其状态保存在 DIR 中\n"
                                  "  --model px|qx     本次运行新建的模拟主机的型号\n"
                                  "  --version         显示版本号后退出\n"
                                  "  -h, --help        显示这些选项后退出"),
                 {kSharedOptionsSynopsis, parser.applicationDescription().toStdString()}));
        return options;
    }
    // The shared options go through the parser pxctl uses, so both take the same values.
    for (const QCommandLineOption* shared : {&dataDir, &host, &model}) {
        if (!parser.isSet(*shared))
            continue;
        const auto refused =
            TakeSharedOption(options.shared, "--" + shared->names().front().toStdString(),
                             parser.value(*shared).toStdString());
        if (refused) {
            error = QString::fromStdString(*refused);
            return std::nullopt;
        }
    }
    return options;
}

} // namespace px
