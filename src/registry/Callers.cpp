#include "registry/Callers.h"

#include "common/Hex.h"
#include "common/Text.h"
#include "registry/Handhelds.h"
#include "storage/RegistrationTables.h"
#include "storage/RowRules.h"
#include "storage/Transaction.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace px {

namespace {

// A leading decimal number, 0 when there is none.
int IntOf(const std::string& text)
{
    int value = 0;
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return 0;
    std::from_chars(text.data() + first, text.data() + text.size(), value);
    return value;
}

// Stores the keys of one caller; false when the file is full (the run stops there).
bool RegisterOneCaller(Database& db, const RegistrationRequest& request, const std::string& code,
                       int keyCount, int codeType, RegistrationResult& result)
{
    const std::string callerPart = code.substr(0, code.size() - 1);
    char digit = code.back();
    const std::string callerNumber =
        request.callerNumber.empty()
            ? std::to_string(NextNumber(db, "CallNo", "FileName=?", CallerTable().databaseTable,
                                        {request.fileName}))
            : request.callerNumber;
    if (std::string why = CallerNumberRefusal(callerNumber); !why.empty()) {
        result.notices.Add(why); // the next free number has run past what the record holds
        return false;
    }
    unsigned selection = request.types[static_cast<std::size_t>(request.typePosition)].keySelection;
    const std::string firstNumber = request.numberList.empty() ? "" : request.numberList.front();
    const int device = firstNumber.empty() ? kNoTarget : IntOf(firstNumber);

    for (int key = 0; key < keyCount; ++key) {
        if ((selection & 0x1Fu) != 0) {
            int bit = 0;
            while ((selection & (1u << bit)) == 0)
                ++bit;
            selection &= ~(1u << bit);
            digit = static_cast<char>('1' + bit);
        }
        const std::string keyCode = callerPart + digit;
        if (const auto count = CountRows(db, CallerTable(), request.fileName)) {
            std::string full =
                CapacityMessage(CallerTable(), *count, request.hostModel, request.fileType);
            if (!full.empty()) {
                result.notices.Add(std::move(full));
                return false;
            }
        }
        if (FindRow(db, CallerTable(), request.fileName, keyCode)) {
            // Already registered: kept as it is, and said once the run is over.
            if (std::find(result.skipped.begin(), result.skipped.end(), keyCode) ==
                result.skipped.end())
                result.skipped.push_back(keyCode);
            continue;
        }
        if (static_cast<std::size_t>(key) >= request.keyNames.size()) {
            result.notices.Add(
                Fill(Tr("Registry", "按键名称不足，第%1个按键无法登记，请先在按键名称表中添加！"),
                     {std::to_string(key + 1)}));
            continue;
        }
        CallerRow row;
        row.codeNo = keyCode;
        row.callNo = IntOf(callerNumber);
        row.callName = request.callerName;
        row.keyName = request.keyNames[static_cast<std::size_t>(key)];
        row.devices.fill(device);
        row.codeType = codeType;
        if (std::string why = InsertRow(db, CallerTable(), request.fileName, row); !why.empty()) {
            result.notices.Add(Fill(Tr("Registry", "%1：%2"), {keyCode, why}));
            continue;
        }
        result.added.push_back(std::move(row));
    }
    return true;
}

} // namespace

std::string CallerNumberRefusal(const std::string& text)
{
    const bool digits = !text.empty() && text.size() <= 5 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (digits && std::stoi(text) <= kMaxCallerNumber)
        return {};
    return Fill(Tr("Registry", "呼叫器号必须在0到%1之间"), {std::to_string(kMaxCallerNumber)});
}

CellEditResult UpdateCallerCell(Database& db, const std::string& fileName,
                                const std::string& rememberedCode, const CallerCellColumn& column,
                                const std::string& text)
{
    CellEditResult result;
    const std::optional<CallerRow> stored = FindRow(db, CallerTable(), fileName, rememberedCode);
    if (!stored) {
        result.refusal = Fill(Tr("Registry", "特征码 %1 不存在"), {rememberedCode});
        return result;
    }
    CallerRow edited = *stored;
    std::string why = TakeCallerCell(edited, column, text);
    if (why.empty())
        why = UpdateRow(db, CallerTable(), fileName, rememberedCode, edited);
    if (!why.empty()) {
        result.restore = CallerCell(*stored, column);
        result.refusal = Fill(Tr("Registry", "%1不能改为\"%2\"：%3"),
                              {TableTitle(CallerColumnNamed(column.name)->title), text, why});
        return result;
    }
    result.written = true;
    return result;
}

namespace {

std::string CallerPartOf(const std::string& code)
{
    return code.empty() ? code : code.substr(0, code.size() - 1);
}

} // namespace

std::string DeleteCallerKeyQuestion(const std::string& code)
{
    return Fill(Tr("Registry", "确定要删除%1特征码吗？"), {code});
}

std::string DeleteCallerKeysQuestion(const std::string& code)
{
    return Fill(Tr("Registry", "确定要删除%1类特征码吗？"), {CallerPartOf(code)});
}

bool DeleteCallerKey(Database& db, const std::string& fileName, const std::string& code)
{
    return DeleteRow(db, CallerTable(), fileName, code);
}

bool DeleteCallerKeys(Database& db, const std::string& fileName, const std::string& code)
{
    const std::string callerPart = CallerPartOf(code);
    Transaction transaction(db);
    if (!transaction.Began())
        return false;
    for (char key = '1'; key <= '9'; ++key) {
        if (!DeleteRow(db, CallerTable(), fileName, callerPart + key))
            return false;
    }
    return transaction.Commit();
}

std::string AdvanceCallerPart(const std::string& code)
{
    // The code read as three bytes of two hexadecimal digits each, plus one in the caller part.
    long value = 0;
    for (std::size_t pair = 0; pair < 3; ++pair) {
        int byte = 0;
        for (std::size_t i = pair * 2; i < pair * 2 + 2 && i < code.size(); ++i) {
            if (HexDigitValue(code[i]) < 0)
                break;
            byte = byte * 16 + HexDigitValue(code[i]);
        }
        value = value * 256 + byte;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%06lX", (value + 16) & 0xFFFFFFL);
    std::string advanced = text;
    advanced.pop_back();
    return advanced;
}

std::string FilterFeatureCode(const std::string& text)
{
    std::string kept;
    for (char c : text) {
        if (HexDigitValue(c) >= 0)
            kept += c;
    }
    return kept;
}

RegistrationResult RegisterCallers(Database& db, HostExchange* exchange,
                                   const RegistrationRequest& request)
{
    RegistrationResult result;
    result.manualCode = request.manualCode;
    const auto refuse = [&result](std::string why) {
        result.notices.Add(std::move(why));
        return result;
    };
    if (request.typePosition < 0 || request.typePosition >= static_cast<int>(request.types.size()))
        return refuse(Tr("Registry", "呼叫器类型没有添加，请认证操作！"));
    const int keyCount = request.types[static_cast<std::size_t>(request.typePosition)].keyCount;
    if (keyCount < 1)
        return refuse(Tr("Registry", "键值个数输入有误，请认真操作！"));
    if (keyCount > 9)
        return refuse(Tr("Registry", "键值个数不能超过10，请认真操作！"));
    // What the user typed is checked before the host is asked, so no key press is spent on
    // a registration that cannot be stored as typed.
    if (!request.callerNumber.empty()) {
        if (std::string why = CallerNumberRefusal(request.callerNumber); !why.empty())
            return refuse(why);
    }
    if (!CheckHostText(request.callerName).empty())
        return refuse(Tr("Registry", "呼叫器名称含有主机无法显示的字符，请修改后再登记！"));

    if (!request.manual) {
        if (exchange == nullptr)
            return refuse(Tr(kNoKeyCodeMessage));
        const Reading<KeyCodeAnswer> reading = AskKeyCode(*exchange);
        result.notices.Append(reading.notices);
        if (!reading.value)
            return result;
        const KeyCodeAnswer& answer = *reading.value;
        if (answer.status == kStatusHandheld)
            return refuse(Tr(kNotHandheldMessage));
        const int codeType = answer.status == kStatusShortCode ? 0 : 1;
        const std::string code = HexString(answer.code);
        // The pressed key is the last digit; a letter there counts as key 0.
        const char last = code.empty() ? '0' : code.back();
        const int pressed = last >= '0' && last <= '9' ? last - '0' : 0;
        if (code.empty() || pressed > keyCount)
            return refuse(Tr("Registry", "请正确选择呼叫器类型！"));
        RegisterOneCaller(db, request, code, keyCount, codeType, result);
        return result;
    }

    const int from = IntOf(request.runFrom);
    const int to = IntOf(request.runTo);
    for (int run = from; run <= to; ++run) {
        const std::string typed = result.manualCode;
        if (typed.empty()) {
            result.notices.Add(Tr("Registry", "特征码不能为空！"));
            result.focusCode = true;
            return result;
        }
        if (typed.size() < 5) {
            result.notices.Add(Tr("Registry", "特征码的长度必须为五位！"));
            result.focusCode = true;
            return result;
        }
        const std::string code = typed + std::to_string(keyCount);
        if (request.plusOne)
            result.manualCode = AdvanceCallerPart(code);
        if (!RegisterOneCaller(db, request, code, keyCount, 0, result))
            break;
    }
    if (!result.skipped.empty()) {
        std::string codes;
        for (const std::string& code : result.skipped)
            codes += (codes.empty() ? "" : Tr("Registry", "、")) + code;
        result.notices.Add(Fill(Tr("Registry", "以下特征码已经登记过，没有改动：%1"), {codes}));
    }
    return result;
}

} // namespace px
