// px-uhid-host: the simulated host of a folder as a real USB HID device, so the unchanged
// `px-system --host hid` and `pxctl --host hid` talk to it through the kernel, hidraw, hidapi
// and udev.

#include "common/Text.h"
#include "sim/uhid/UhidHost.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/signalfd.h>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void Note(const std::string& text)
{
    std::fprintf(stderr, "px-uhid-host: %s\n", text.c_str());
}

void PrintUsage(std::FILE* to)
{
    std::fputs(px::Tr("UhidHost",
                      "用法：px-uhid-host [--model px|qx] [--unplug-after N] DIR\n"
                      "把保存在 DIR 中的模拟主机（pxctl --host sim:DIR 的文件夹）经 /dev/uhid\n"
                      "作为 USB HID 设备提供，直到 SIGTERM 或 Ctrl+C。\n"
                      "  --model px|qx       本次运行新建的主机的型号（默认 px）\n"
                      "  --unplug-after N    第 N 份输出报告到达时拔出\n"
                      "信号：SIGUSR1 拔出，SIGUSR2 重新插入（同 pxctl sim unplug|plug）。\n")
                   .c_str(),
               to);
}

struct Options
{
    std::string dir;
    px::HostModel model = px::HostModel::PX;
    int unplugAfter = 0;
};

// Nothing after a message on a wrong command line; exitCode tells help from error.
std::optional<Options> ParseOptions(int argc, char* argv[], int& exitCode)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            exitCode = kExitOk;
            return std::nullopt;
        }
        if (arg == "--model" && hasValue) {
            const std::string_view model = argv[++i];
            if (model != "px" && model != "qx") {
                Note(px::Tr("UhidHost", "--model 须是 px 或 qx"));
                exitCode = kExitUsage;
                return std::nullopt;
            }
            options.model = model == "qx" ? px::HostModel::QX : px::HostModel::PX;
        } else if (arg == "--unplug-after" && hasValue) {
            const std::string value = argv[++i];
            char* end = nullptr;
            errno = 0;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || errno != 0 || n < 1 || n > 1'000'000'000) {
                Note(px::Tr("UhidHost", "--unplug-after 带一个从 1 起的个数"));
                exitCode = kExitUsage;
                return std::nullopt;
            }
            options.unplugAfter = static_cast<int>(n);
        } else if (!arg.empty() && arg[0] != '-' && options.dir.empty()) {
            options.dir = arg;
        } else {
            Note(px::Fill(px::Tr("UhidHost", "多余的参数“%1”"), {argv[i]}));
            PrintUsage(stderr);
            exitCode = kExitUsage;
            return std::nullopt;
        }
    }
    if (options.dir.empty()) {
        PrintUsage(stderr);
        exitCode = kExitUsage;
        return std::nullopt;
    }
    return options;
}

// Signals arrive as events in the same loop, so an unplug never cuts into a report: they are
// blocked and read from the descriptor returned (not valid when they cannot be watched).
px::UniqueFd WatchSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2})
        sigaddset(&signals, signal);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    return px::UniqueFd(signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK));
}

// Takes the signals that arrived: SIGUSR1 unplugs the host, SIGUSR2 plugs it back in, any other
// ends the program. The status to end with; nothing to go on.
std::optional<int> TakeSignals(int signalFd, px::UhidHost& host)
{
    std::string error;
    signalfd_siginfo info{};
    while (::read(signalFd, &info, sizeof info) == sizeof info) {
        bool ok = true;
        if (info.ssi_signo == SIGUSR1)
            ok = host.Unplug(error);
        else if (info.ssi_signo == SIGUSR2)
            ok = host.Plug(error);
        else
            return kExitOk; // the device goes with the UhidDevice
        if (!ok) {
            Note(error);
            return kExitFailed;
        }
    }
    return std::nullopt;
}

// Serves the host's device until a signal ends it or something fails; the status to end with.
int Serve(px::UhidHost& host, int deviceFd, int signalFd)
{
    std::string error;
    using Clock = std::chrono::steady_clock;
    auto nextTick = Clock::now();
    for (;;) {
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - Clock::now());
        pollfd fds[2] = {{deviceFd, POLLIN, 0}, {signalFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(std::max<std::int64_t>(0, wait.count())));
        if (ready < 0 && errno != EINTR) {
            const int code = errno;
            Note(px::Fill(px::Tr("UhidHost", "等待事件时失败：%1"), {std::strerror(code)}));
            return kExitFailed;
        }
        if (ready > 0 && (fds[1].revents & POLLIN)) {
            if (const std::optional<int> status = TakeSignals(signalFd, host))
                return *status;
        }
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP))) {
            if (!host.OnReadable(error)) {
                Note(error);
                return kExitFailed;
            }
        }
        if (Clock::now() >= nextTick) {
            if (!host.Tick(error)) {
                Note(error);
                return kExitFailed;
            }
            nextTick = Clock::now() + std::chrono::milliseconds(host.TickIntervalMs());
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    px::SetLanguage(px::SystemLanguage());
    int exitCode = kExitOk;
    const auto options = ParseOptions(argc, argv, exitCode);
    if (!options)
        return exitCode;

    std::string error;
    auto device = px::UhidDevice::Open(px::UhidDevice::kDefaultPath, error);
    if (!device) {
        Note(error);
        Note(px::Tr("UhidHost", "请加载模块（sudo modprobe uhid）并让你的用户能访问 /dev/uhid："
                                "见 README 中的 70-px-uhid.rules（build/release/packaging/）"));
        return kExitFailed;
    }

    auto session = px::SimHostSession::Open(options->dir, options->model, error);
    if (!session) {
        Note(px::SimFolderNote(error));
        return kExitFailed;
    }

    const px::UniqueFd signalFd = WatchSignals();
    if (!signalFd.Valid()) {
        const int code = errno;
        Note(px::Fill(px::Tr("UhidHost", "无法监视信号：%1"), {std::strerror(code)}));
        return kExitFailed;
    }

    px::UhidHost host(*session, *device, Note);
    host.UnplugAfter(options->unplugAfter);
    if (!host.Sync(error)) {
        Note(error);
        return kExitFailed;
    }

    return Serve(host, device->Fd(), signalFd.Get());
}
