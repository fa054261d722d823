#include "gui/widgets/CallerGridModel.h"

#include "gui/ModelTesterComplaints.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <functional>
#include <gtest/gtest.h>

namespace px {
namespace {

CallerRow Row(const char* code, const char* name)
{
    CallerRow row;
    row.codeNo = code;
    row.callName = name;
    return row;
}

TEST(CallerGridModelTest, EveryChangeKeepsTheModelConsistentAndIsAnnounced)
{
    const test::ModelTesterComplaints complaints;
    CallerGridModel model;
    QAbstractItemModelTester check(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    // A proxy learns the model's shape from its signals alone, as the grid's view does.
    QSortFilterProxyModel view;
    view.setSourceModel(&model);

    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"rows",
         [&] {
             model.SetRows({Row("A1B2C2", "八号桌"), Row("A1B2C1", "八号桌")});
         }},
        {"a row on top", [&] { model.InsertTop(Row("A1B2C3", "九号桌")); }},
        {"a text put back", [&] { model.SetText(1, 3, "结账"); }},
        {"a text in the blank row", [&] { model.SetText(3, 0, "FFFFF1"); }},
        {"a text outside", [&] { model.SetText(9, 0, "lost"); }},
        {"an edit", [&] { model.setData(model.index(0, 12), "追呼", Qt::EditRole); }},
        {"reset", [&] { model.Reset(); }},
        {"a row on top of none", [&] { model.InsertTop(Row("000001", "")); }},
    };
    for (const auto& [what, step] : steps) {
        step();
        EXPECT_EQ(view.rowCount(), model.rowCount()) << what;
        EXPECT_EQ(view.columnCount(), model.columnCount()) << what;
        for (int row = 0; row < model.rowCount(); ++row) {
            EXPECT_EQ(view.index(row, 0).data().toString().toStdString(), model.Text(row, 0))
                << what << ": row " << row;
        }
        EXPECT_TRUE(complaints.Heard().isEmpty())
            << what << ": " << complaints.Heard().join('\n').toStdString();
    }
}

// The blank last row closes the list and takes no typing: callers are added by the strip, under
// its rules, so nothing typed there can look stored while it is not.
TEST(CallerGridModelTest, RowsShowAboveOneBlankRowThatTakesNoTyping)
{
    CallerGridModel model;
    EXPECT_EQ(model.rowCount(), 1) << "an empty grid still shows its blank row";
    model.SetRows({Row("A1B2C2", "八号桌")});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.DataRowCount(), 1);

    QSignalSpy edited(&model, &CallerGridModel::cellEdited);
    EXPECT_FALSE(model.flags(model.index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(1, 0), "FFFFF1", Qt::EditRole));
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(model.Text(1, 0), "");
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    ASSERT_TRUE(model.setData(model.index(0, 2), "九号桌", Qt::EditRole));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 0);
    EXPECT_EQ(edited.at(0).at(2).toString(), "九号桌");
    EXPECT_FALSE(model.setData(model.index(0, 0), "x", Qt::DisplayRole));

    model.InsertTop(Row("A1B2C3", "十号桌"));
    EXPECT_EQ(model.Text(0, 2), "十号桌");
    EXPECT_EQ(model.Text(1, 2), "九号桌");
    EXPECT_EQ(model.Text(0, 4), "") << "a key without a target shows an empty cell";
    EXPECT_EQ(model.Text(0, 12), "不追呼") << "the escalation shows by its name";
    EXPECT_NE(model.data(model.index(0, 0), Qt::BackgroundRole),
              model.data(model.index(1, 0), Qt::BackgroundRole))
        << "rows alternate their colour";

    model.SetRows({});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.Text(0, 99), "");
    EXPECT_EQ(model.Text(-1, 0), "");
}

} // namespace
} // namespace px
