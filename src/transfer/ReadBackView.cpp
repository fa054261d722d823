#include "transfer/ReadBackView.h"

#include "common/Text.h"
#include "storage/CallerCells.h"

namespace px {

namespace {

constexpr Rgb kYellow{254, 252, 201};
constexpr Rgb kGreen{210, 254, 205};
constexpr Rgb kCyan{209, 255, 254};
constexpr Rgb kPink{253, 226, 214};

std::vector<std::string> ShownInfoMachine(const InfoMachineRow& row)
{
    return {std::to_string(row.pager), row.address,
            row.typeNo >= 0 && row.typeNo < static_cast<int>(kReceiverTypeNames.size())
                ? kReceiverTypeNames[static_cast<std::size_t>(row.typeNo)]
                : std::to_string(row.typeNo)};
}

std::vector<std::string> ShownHandheld(const HandheldRow& row)
{
    return {std::to_string(row.number), row.code};
}

std::vector<std::string> ShownCaller(const CallerRow& row)
{
    std::vector<std::string> cells = {std::to_string(row.codeType)};
    for (std::string& cell : CallerCells(row))
        cells.push_back(std::move(cell));
    return cells;
}

constexpr ShownColumn kInfoMachineColumns[] = {
    {PX_TEXT("ReadBack", "设备编号").source, kYellow},
    {PX_TEXT("ReadBack", "设备地址").source, kGreen},
    {PX_TEXT("ReadBack", "设备类型").source, std::nullopt}};
constexpr ShownColumn kHandheldColumns[] = {{PX_TEXT("ReadBack", "设备编号").source, std::nullopt},
                                            {PX_TEXT("ReadBack", "设备地址").source, std::nullopt}};
constexpr ShownColumn kCallerColumns[] = {
    {PX_TEXT("ReadBack", "机器类型").source, kYellow},
    {PX_TEXT("ReadBack", "特征码").source, kGreen},
    {PX_TEXT("ReadBack", "呼叫器号").source, kCyan},
    {PX_TEXT("ReadBack", "中文名称").source, kYellow},
    {PX_TEXT("ReadBack", "信息内容").source, kYellow},
    {PX_TEXT("ReadBack", "信息机1").source, kGreen},
    {PX_TEXT("ReadBack", "信息机2").source, kGreen},
    {PX_TEXT("ReadBack", "信息机3").source, kGreen},
    {PX_TEXT("ReadBack", "信息机4").source, kGreen},
    {PX_TEXT("ReadBack", "中级主管1").source, kCyan},
    {PX_TEXT("ReadBack", "中级主管2").source, kCyan},
    {PX_TEXT("ReadBack", "高级主管1").source, kPink},
    {PX_TEXT("ReadBack", "高级主管2").source, kPink},
    {PX_TEXT("ReadBack", "追呼类型").source, kYellow},
};

const ReadBackView<InfoMachineRow> kInfoMachineView = {
    .title = PX_TEXT("ReadBack", "回读数据浏览------信息机参数").source,
    .width = 700,
    .tinted = true,
    .columns = kInfoMachineColumns,
    .cells = ShownInfoMachine,
};

const ReadBackView<HandheldRow> kHandheldView = {
    .title = PX_TEXT("ReadBack", "回读数据浏览------手持呼叫器参数").source,
    .width = 700,
    .tinted = false,
    .columns = kHandheldColumns,
    .cells = ShownHandheld,
};

const ReadBackView<CallerRow> kCallerView = {
    .title = PX_TEXT("ReadBack", "回读数据浏览------呼叫器参数").source,
    .width = 1150,
    .tinted = true,
    .columns = kCallerColumns,
    .cells = ShownCaller,
};

} // namespace

const ReadBackView<InfoMachineRow>& InfoMachineReadBackView()
{
    return kInfoMachineView;
}

const ReadBackView<HandheldRow>& HandheldReadBackView()
{
    return kHandheldView;
}

const ReadBackView<CallerRow>& CallerReadBackView()
{
    return kCallerView;
}

std::vector<std::vector<std::string>> ShownCells(const ReadBackRows& rows)
{
    return std::visit(
        [](const auto& typed) {
            using Row = typename std::decay_t<decltype(typed)>::value_type;
            const auto& view = ViewOf(TableOf<Row>());
            std::vector<std::vector<std::string>> cells;
            cells.reserve(typed.size());
            for (const Row& row : typed)
                cells.push_back(view.cells(row));
            return cells;
        },
        rows.Typed());
}

} // namespace px
