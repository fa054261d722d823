#include "common/Text.h"
#include "hostlink/HidAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace px {

OpenError WhyDeviceWouldNotOpen(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    const int err = fd < 0 ? errno : 0;
    if (fd >= 0)
        ::close(fd);
    return (err == EACCES || err == EPERM) ? OpenError::PermissionDenied : OpenError::Other;
}

std::string PermissionHelpText()
{
    return Tr("HostLink", "无法打开通信端口") + "\n" +
           Fill(Tr("HostLink", "主机已找到，但当前用户无权打开它。请安装本程序的软件包（其中带有 "
                               "udev 规则 %1），或从构建目录复制该规则，然后重新插入主机："),
                {"70-px-host.rules"}) +
           "\n"
           "  sudo cp build/release/packaging/70-px-host.rules /etc/udev/rules.d/\n"
           "  sudo udevadm control --reload-rules && sudo udevadm trigger";
}

} // namespace px
