#pragma once
// The inspector's property grid: a two-column string grid (names in the
// fixed column 0, values in column 1).
#include <QTableWidget>

#include "platform/Component.h"

class TControlStringGrid : public QTableWidget, public TComponent {
    Q_OBJECT
public:
    TControlStringGrid(TComponent* owner, QWidget* parent);
    QString ClassName() const override { return QStringLiteral("TControlStringGrid"); }
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    int RowCount() const { return rowCount(); }
    void SetRowCount(int rows) { setRowCount(rows); }
    int ColCount() const { return columnCount(); }
};
