#include "session/SharedOptions.h"

#include "common/Text.h"

namespace px {

std::string OptionNeedsValue(std::string_view option)
{
    return Fill(Tr("Session", "%1 需要一个值"), {option});
}

std::string UnknownOption(std::string_view word)
{
    return Fill(Tr("Session", "未知的选项 %1"), {word});
}

bool IsSharedOption(std::string_view word)
{
    return word == "--data-dir" || word == "--host" || word == "--model";
}

std::optional<std::string> TakeSharedOption(SharedOptions& options, std::string_view word,
                                            const std::string& value)
{
    if (word == "--data-dir") {
        if (value.empty())
            return Fill(Tr("Session", "%1 需要一个文件夹"), {"--data-dir"});
        options.dataDir = value;
    } else if (word == "--host") {
        if (value == "hid")
            options.host.simFolder.clear();
        else if (value == "sim:")
            return Fill(Tr("Session", "%1 需要一个文件夹"), {"--host sim:DIR"});
        else if (value.rfind("sim:", 0) == 0)
            options.host.simFolder = value.substr(4);
        else
            return Fill(Tr("Session", "%1 必须是 %2 或 %3，而不是 '%4'"),
                        {"--host", "hid", "sim:DIR", value});
    } else if (word == "--model") {
        if (value == "px" || value == "PX")
            options.host.simModel = HostModel::PX;
        else if (value == "qx" || value == "QX")
            options.host.simModel = HostModel::QX;
        else
            return Fill(Tr("Session", "%1 必须是 %2 或 %3，而不是 '%4'"),
                        {"--model", "px", "qx", value});
    } else {
        return UnknownOption(word);
    }
    return std::nullopt;
}

} // namespace px
