#include "transfer/ReadBackView.h"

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
    {"设备编号", kYellow}, {"设备地址", kGreen}, {"设备类型", std::nullopt}};
constexpr ShownColumn kHandheldColumns[] = {{"设备编号", std::nullopt}, {"设备地址", std::nullopt}};
constexpr ShownColumn kCallerColumns[] = {
    {"机器类型", kYellow}, {"特征码", kGreen},    {"呼叫器号", kCyan},  {"中文名称", kYellow},
    {"信息内容", kYellow}, {"信息机1", kGreen},   {"信息机2", kGreen},  {"信息机3", kGreen},
    {"信息机4", kGreen},   {"中级主管1", kCyan},  {"中级主管2", kCyan}, {"高级主管1", kPink},
    {"高级主管2", kPink},  {"追呼类型", kYellow},
};

const ReadBackView<InfoMachineRow> kInfoMachineView = {
    .title = "回读数据浏览------信息机参数",
    .width = 700,
    .tinted = true,
    .columns = kInfoMachineColumns,
    .cells = ShownInfoMachine,
};

const ReadBackView<HandheldRow> kHandheldView = {
    .title = "回读数据浏览------手持呼叫器参数",
    .width = 700,
    .tinted = false,
    .columns = kHandheldColumns,
    .cells = ShownHandheld,
};

const ReadBackView<CallerRow> kCallerView = {
    .title = "回读数据浏览------呼叫器参数",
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
