#include "app/AppOptions.h"

#include "common/BuildInfo.h"
#include "common/Text.h"

namespace px {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

std::optional<AppOptions> ParseAppOptions(const QStringList& arguments, QString& error)
{
    // Read before the window's translations are installed: every text, the refusals included,
    // comes from the catalog the core reads, in the language set for the program.
    const auto refuse = [&error](const std::string& why) {
        error = Q(why) + "\n" + Q(Tr("AppOptions", "（参见 px-system --help）"));
        return std::nullopt;
    };
    AppOptions options;
    bool help = false;
    bool version = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        std::string word = arguments[i].toStdString();
        // "--data-dir=DIR" is "--data-dir DIR".
        std::optional<std::string> value;
        if (const std::size_t equals = word.find('=');
            word.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = word.substr(equals + 1);
            word.resize(equals);
        }
        if (IsSharedOption(word)) {
            if (!value && i + 1 < arguments.size())
                value = arguments[++i].toStdString();
            if (!value)
                return refuse(OptionNeedsValue(word));
            // The shared options go through the parser pxctl uses, so both take the same values.
            if (const auto refused = TakeSharedOption(options.shared, word, *value))
                return refuse(*refused);
        } else if (value && (word == "--help" || word == "--version")) {
            return refuse(Fill(Tr("AppOptions", "%1 不带值"), {word}));
        } else if (word == "--version") {
            version = true;
        } else if (word == "--help" || word == "-h") {
            help = true;
        } else if (word.rfind('-', 0) == 0) {
            return refuse(UnknownOption(word));
        } else {
            return refuse(Fill(Tr("AppOptions", "多余的参数 %1：本程序不打开文件"), {word}));
        }
    }
    if (version) {
        options.exitText = QString("px-system ") + kProgramVersion;
    } else if (help) {
        options.exitText = QString::fromStdString(
            Fill(Tr("AppOptions", "用法：px-system %1\n\n%2\n\n"
                                  "  --data-dir DIR    数据库、记录文件和设置所在的文件夹\n"
                                  "  --host hid        经 USB 连接的主机（默认）\n"
                                  "  --host sim:DIR    模拟主机，其状态保存在 DIR 中\n"
                                  "  --model px|qx     本次运行新建的模拟主机的型号\n"
                                  "  --version         显示版本号后退出\n"
                                  "  -h, --help        显示这些选项后退出"),
                 {kSharedOptionsSynopsis, Tr("AppOptions", "无线呼叫系统主机的设置工具")}));
    }
    return options;
}

} // namespace px
