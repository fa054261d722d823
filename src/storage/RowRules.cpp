#include "storage/RowRules.h"

#include "common/Gbk.h"
#include "common/Text.h"

#include <algorithm>

namespace px {

namespace {

// "传呼号 500 不在 0..499 之内": the value's name comes from the catalog too.
std::string OutOfRange(TextId what, long long value, long long low, long long high)
{
    if (value >= low && value <= high)
        return {};
    return Fill(Tr("RowRules", "%1 %2 不在 %3..%4 之内"),
                {Tr(what), std::to_string(value), std::to_string(low), std::to_string(high)});
}

constexpr TextId kPagerNumber = PX_TEXT("RowRules", "传呼号");

bool AllOf(std::string_view text, int (*test)(int))
{
    return std::all_of(text.begin(), text.end(),
                       [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

int IsHexDigit(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int IsDecimalDigit(int c)
{
    return c >= '0' && c <= '9';
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

} // namespace

Capacity CapacityFor(bool qx)
{
    return qx ? kCapacityQX : kCapacityPX;
}

std::string CheckPagerNumber(long long value)
{
    return OutOfRange(kPagerNumber, value, 0, kMaxPagerNumber);
}

std::string CheckAddress(std::string_view address)
{
    if (address.empty())
        return Tr("RowRules", "地址码为空");
    if (address.size() > kMaxAddressDigits || !AllOf(address, IsDecimalDigit))
        return Fill(Tr("RowRules", "地址码 %1 不是 1 到 7 位十进制数字"), {Quoted(address)});
    const long long value = std::stoll(std::string(address));
    if (value > kMaxAddress)
        return Fill(Tr("RowRules", "地址码 %1 大于 %2"),
                    {std::to_string(value), std::to_string(kMaxAddress)});
    return {};
}

std::string CheckReceiverType(long long typeNo)
{
    return OutOfRange(PX_TEXT("RowRules", "接收机类型"), typeNo, 0, kReceiverTypeCount - 1);
}

std::string CheckHandheldNumber(long long value)
{
    return OutOfRange(PX_TEXT("RowRules", "手持呼叫器编号"), value, kMinHandheldNumber,
                      kMaxHandheldNumber);
}

std::string CheckHandheldCode(std::string_view code)
{
    if (code.size() != 4 || !AllOf(code, IsHexDigit))
        return Fill(Tr("RowRules", "特征码 %1 不是 4 位十六进制数字"), {Quoted(code)});
    const bool allZero = code.find_first_not_of('0') == std::string_view::npos;
    const bool allF = code.find_first_not_of("fF") == std::string_view::npos;
    if (allZero || allF)
        return Fill(Tr("RowRules", "特征码 %1 在主机上表示空位"), {Quoted(code)});
    return {};
}

std::string CheckCallerCode(std::string_view code)
{
    if ((code.size() != 6 && code.size() != 12) || !AllOf(code, IsHexDigit))
        return Fill(Tr("RowRules", "特征码 %1 不是 6 位或 12 位十六进制数字"), {Quoted(code)});
    return {};
}

std::string CheckCallerNumber(long long value)
{
    return OutOfRange(PX_TEXT("RowRules", "呼叫器号"), value, 0, kMaxCallerNumber);
}

std::string CheckTargetPager(long long value)
{
    return value == -1 ? std::string() : OutOfRange(kPagerNumber, value, 0, kMaxPagerNumber);
}

std::string CheckEscalation(long long value)
{
    return OutOfRange(PX_TEXT("RowRules", "追呼类型"), value, 0, kMaxEscalation);
}

std::string CheckCodeType(long long value)
{
    return OutOfRange(PX_TEXT("RowRules", "特征码类型"), value, 0, 1);
}

int CodeTypeOf(std::string_view code)
{
    return code.size() == 12 ? 1 : 0;
}

std::string CheckStoredText(std::string_view text)
{
    if (!IsValidUtf8(text))
        return Tr("RowRules", "文字不是有效的 UTF-8");
    if (text.find('\0') != std::string_view::npos)
        return Tr("RowRules", "文字含有 NUL 字符");
    return {};
}

std::string CheckHostText(std::string_view text)
{
    if (std::string problem = CheckStoredText(text); !problem.empty())
        return problem;
    GbkProblem problem = GbkProblem::None;
    if (!ToGbk(text, &problem))
        return GbkRefusal(problem,
                          Fill(Tr("RowRules", "%1 含有主机无法显示的字符"), {Quoted(text)}));
    return {};
}

} // namespace px
