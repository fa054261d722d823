#pragma once

#include "registry/RegistryViews.h"

#include <QAbstractTableModel>
#include <string>
#include <vector>

namespace px {

// The caller grid's rows: one per key in the order shown, then one blank row that closes the
// list and takes no typing.
class CallerGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CallerGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit stores the text and reports it; the owner writes it to the database.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Header and one blank row.
    void Reset();
    void SetRows(const std::vector<CallerRow>& rows);
    // Inserts a row directly under the header.
    void InsertTop(const CallerRow& row);
    int DataRowCount() const { return static_cast<int>(rows_.size()); }
    // The text of a cell; empty in the blank last row.
    std::string Text(int row, int column) const;
    // Puts a text back without reporting an edit.
    void SetText(int row, int column, const std::string& text);

    static std::string HeaderText(int column);
    static int ColumnWidth(int column);

signals:
    void cellEdited(int row, int column, const QString& text);

private:
    // Each key as its cells show it, edits included.
    std::vector<CallerCellTexts> rows_;
};

} // namespace px
