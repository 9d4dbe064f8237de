#pragma once
// The inspector's property grid: a two-column string grid (names in the
// fixed column 0, values in column 1) with a filtered in-place editor and a
// pick list laid over the current value cell.
//
// The grid keeps the string grid's contract the inspector relies on:
//  - OnSelectCell fires before the current cell moves (a press on another
//    value cell, every keyboard move) and on a press on the current cell
//    while editing is off; a press on a name cell selects nothing;
//  - the in-place editor shows only while the editor mode flag is set and
//    editing is on; closing it commits: the cell takes its text, then
//    OnSetEditText fires;
//  - a mouse press anywhere in the grid first closes (commits) the editor;
//  - Enter in the grid or its editor toggles the editor mode flag;
//  - typed characters pass KeyPress (the filter) first; a character typed on
//    the grid while editing is on opens the editor with it.
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>

#include "platform/Component.h"
#include "platform/Controls.h"

enum TEditKind { ekPlain, ekInteger, ekDecimal, ekText };

class TControlStringGrid;

// The in-place editor: every key goes through the grid first.
class TInplaceEdit : public QLineEdit {
public:
    explicit TInplaceEdit(TControlStringGrid* grid);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TControlStringGrid* FGrid;
};

class TControlStringGrid : public QTableWidget, public TComponent {
    Q_OBJECT
public:
    TControlStringGrid(TComponent* owner, QWidget* parent);
    ~TControlStringGrid() override;
    QString ClassName() const override { return QStringLiteral("TControlStringGrid"); }

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // A write from outside the edit cycle (the designer's position rows):
    // the cell, and the in-place editor too while it is open on that cell,
    // so that closing the editor later commits what the cell shows.
    void WriteCell(int col, int row, const QString& text);
    int RowCount() const { return rowCount(); }
    void SetRowCount(int rows) { setRowCount(rows); }
    int ColCount() const { return columnCount(); }
    // Adds the two texts of a row: an empty text is stored as one blank.
    void AddRow(int row, const QString& name, const QString& value);

    // The current cell (column 1 of a row, or row -1 in an empty grid).
    int Col() const { return 1; }
    int Row() const { return FRow; }
    // Makes a cell current without any event.
    void SetRow(int row);

    // Editing option (goEditing) and the editor mode flag.
    bool Editing() const { return FEditing; }
    void SetEditing(bool on);
    bool EditorMode() const { return FEditorMode; }
    // Off closes the editor and commits its text; on opens it when editing is on.
    void SetEditorMode(bool on);
    TInplaceEdit* InplaceEditor() const { return FEditor; }
    bool EditorShown() const { return FEditor->isVisible(); }

    // Called by the inspector for every row it selects.
    void SetupEditor(const QString& value, const QString& entries, bool hasList, TEditKind kind);
    void ShowCombo();
    void HideCombo();
    void CommitCombo();

    bool FHasList = false;
    // At most one member; -1 stands for the empty set, which filters nothing.
    int FEditKind = -1;
    QComboBox* FCombo = nullptr;

    // Events (the inspector's handlers; they may raise).
    std::function<void(TComponent*, int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(TComponent*, int col, int row, const QString& text)> OnSetEditText;
    std::function<void(TComponent*)> OnDblClick;
    std::function<void(TComponent*, int& key, TShiftState)> OnKeyDown;

    // The character step of a key typed on the grid or its editor; key may
    // be set to 0 (swallowed).
    void KeyPress(QChar& key);
    // Enter on the grid or the editor.
    void EnterPressed();
    // A keyboard move of the current cell by delta rows.
    void MoveBy(int delta);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Backtab keep the keyboard in the grid, its editor included:
    // the inspector has no other control to go to.
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class TInplaceEdit;
    void Click();
    void DblClick();
    // Runs the select-cell event; moves when it allows.
    bool SelectCell(int row);
    void ShowEditor(const QString& typed = QString(), bool typedChar = false);
    void HideEditor();
    // Escape in the editor: the text it opened with comes back and the
    // editor closes without committing.
    void CancelEditor();
    void PlaceOverlays();
    void SetEditText(int col, int row, const QString& text);
    void ComboKeyPress(QChar& key);
    void ComboKeyDown(int& key);
    void ComboChange();

    int FRow = -1;
    bool FEditing = false;
    bool FEditorMode = false;
    bool FSelecting = false;
    TInplaceEdit* FEditor = nullptr;
    QString FEditorOpenText;
};
