#include "inspector/ControlStringGrid.h"

#include <QHeaderView>

TControlStringGrid::TControlStringGrid(TComponent* owner, QWidget* parent)
    : QTableWidget(parent), TComponent(owner)
{
    setColumnCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(18);
    setColumnWidth(0, 96);
}

QString TControlStringGrid::Cells(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void TControlStringGrid::SetCells(int col, int row, const QString& text)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        if (col == 0) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        setItem(row, col, it);
    }
    it->setText(text);
}
