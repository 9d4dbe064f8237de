/*
 * Runs a two-column name and value grid in which one row, FRow, is current, with a line editor and
 * a combo box laid over its value cell. Keys and mouse presses end in SelectCell, which asks
 * OnSelectCell before FRow moves, or in KeyPress, which filters characters and toggles the editor
 * mode. Both overlays write back through SetEditText, which stores the text and then raises
 * OnSetEditText. Because a commit goes to FRow, an open editor has to be closed before FRow
 * changes if its text is to be kept. SetupEditor prepares the combo's entries and the character
 * filter for the row.
 */
#include "inspector/ControlStringGrid.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/Application.h"
#include "platform/Forms.h"

namespace {

constexpr char16_t kEnter = 13;
constexpr char16_t kBackspace = 8;
constexpr char16_t kEscape = 27;

// The pick list's drop-down list is as wide as its longest entry, however
// narrow the value column it opens from.
class TPickList : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        // The width is set before the base call, so the popup is already laid out with it.
        QAbstractItemView* list = view();
        const QFontMetrics fm(list->font());
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max({widest, list->sizeHintForIndex(model()->index(i, modelColumn())).width(),
                               fm.horizontalAdvance(itemText(i)) + margin});
        // With more entries than fit, the scroll bar takes its width from the entries, so that
        // much is added.
        if (count() > maxVisibleItems())
            widest += list->verticalScrollBar()->sizeHint().width();
        // a little room past the longest entry
        list->setMinimumWidth(widest + 2 * list->frameWidth() + fm.averageCharWidth());
        QComboBox::showPopup();
    }
};

// The comma text of a pick list: entries separated by commas, the blanks
// around each skipped, an entry optionally in double quotes ("" inside
// quotes stands for one quote).
QStringList CommaEntries(const QString& text)
{
    // For example, the text a, "b,c", gives three entries: a, then b,c and then an empty one. An
    // empty text gives no entry at all, while two commas in a row give an empty entry between
    // them.
    QStringList r;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        // Every character up to the space counts as a blank, tabs and line breaks included.
        while (i < n && text.at(i) <= QLatin1Char(' '))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString entry;
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        entry += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry += text.at(i++);
            }
            // Whatever stands between a closing quote and the next comma is dropped: "a"x,b gives
            // a and b.
            while (i < n && text.at(i) != QLatin1Char(','))
                ++i;
        } else {
            while (i < n && text.at(i) != QLatin1Char(','))
                entry += text.at(i++);
            // Leading blanks are already skipped, so this removes the trailing ones. A quoted
            // entry is not trimmed and keeps its inner blanks.
            entry = entry.trimmed();
        }
        r << entry;
        if (i < n) {
            ++i;  // the comma
            skipBlanks();
            // The loop ends here, so the empty entry after a trailing comma has to be added by
            // hand.
            if (i == n)
                r << QString();
        }
    }
    return r;
}

// A character of a key event in the sense of a typed character: printable
// ones, backspace and Enter. Delete and the control keys are no characters.
bool KeyChar(const QKeyEvent* e, QChar& c)
{
    // Enter and Backspace are tested by key code, since their texts are control characters that
    // the range test at the end would refuse. They also count with Ctrl or Alt held, as the
    // modifier test comes later.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        c = QChar(kEnter);
        return true;
    }
    if (e->key() == Qt::Key_Backspace) {
        c = QChar(kBackspace);
        return true;
    }
    const QString t = e->text();
    if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    c = t.at(0);
    return c.unicode() >= 32 && c.unicode() != 127;
}

}  // namespace

// The viewport is the parent because visualRect, which places the editor, gives viewport
// coordinates.
TInplaceEdit::TInplaceEdit(TControlStringGrid* grid) : QLineEdit(grid->viewport()), FGrid(grid)
{
    setFrame(false);
    hide();
}

void TInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    // QLineEdit gets the key only if the steps below set this: for a key that is no character,
    // such as Left or Delete, or for a character KeyPress left standing.
    bool passOn = false;
    Guarded([&] {
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
            FGrid->MoveBy(e->key() == Qt::Key_Up ? -1 : 1);
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            FGrid->CancelEditor();
            return;
        }
        QChar c;
        if (!KeyChar(e, c)) {
            passOn = true;
            return;
        }
        FGrid->KeyPress(c);
        passOn = !c.isNull();
    });
    if (passOn)
        QLineEdit::keyPressEvent(e);
}

TControlStringGrid::TControlStringGrid(TComponent* owner, QWidget* parent) : QTableWidget(parent), TComponent(owner)
{
    setColumnCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's own minimum could be more than the 16 pixels set next.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(16);
    horizontalHeader()->setMinimumSectionSize(20);
    horizontalHeader()->setDefaultSectionSize(100);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    setColumnWidth(0, 100);
    // The table's own cell editors stay shut; FEditor and FCombo do the editing.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setFocusPolicy(Qt::StrongFocus);

    FEditor = new TInplaceEdit(this);

    // The pick list: a combo box with an edit part, over the current cell.
    FCombo = new TPickList(viewport());
    // This has to come before the lineEdit() calls below, which give null for a combo box that is
    // not editable.
    FCombo->setEditable(true);
    // Otherwise Enter in the edit part could add its text to the list as a new entry.
    FCombo->setInsertPolicy(QComboBox::NoInsert);
    FCombo->setFrame(false);
    FCombo->hide();
    FCombo->installEventFilter(this);
    FCombo->lineEdit()->installEventFilter(this);
    FCombo->view()->installEventFilter(this);
    // Both signals come from user actions only, so filling the combo in SetupEditor commits
    // nothing.
    connect(FCombo, &QComboBox::activated, this, [this](int) { Guarded([&] { ComboChange(); }); });
    connect(FCombo->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString&) { Guarded([&] { ComboChange(); }); });
}

TControlStringGrid::~TControlStringGrid()
{
    // Whatever the editor holds goes with the grid.
    OnSelectCell = nullptr;
    OnSetEditText = nullptr;
    OnDblClick = nullptr;
    OnKeyDown = nullptr;
}

QString TControlStringGrid::Cells(int col, int row) const
{
    // QTableWidget takes the row first, this class the column. A cell without an item reads as
    // empty.
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void TControlStringGrid::SetCells(int col, int row, const QString& text)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        // Name cells are enabled but not selectable.
        it->setFlags(Qt::ItemIsEnabled | (col == 0 ? Qt::NoItemFlags : Qt::ItemIsSelectable));
        if (col == 0)
            it->setBackground(palette().button());
        setItem(row, col, it);
    }
    it->setText(text);
    if (col == 1)
        it->setToolTip(text.trimmed().isEmpty() ? QString() : text);
}

void TControlStringGrid::WriteCell(int col, int row, const QString& text)
{
    // OnSetEditText is not raised on this path.
    SetCells(col, row, text);
    if (col == 1 && row == FRow && FEditor->isVisible()) {
        FEditor->setText(text);
        FEditor->deselect();
        FEditor->setCursorPosition(int(text.size()));
    }
}

void TControlStringGrid::AddRow(int row, const QString& name, const QString& value)
{
    SetCells(0, row, name.isEmpty() ? QStringLiteral(" ") : name);
    SetCells(1, row, value.isEmpty() ? QStringLiteral(" ") : value);
}

void TControlStringGrid::SetRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // FRow is set first because setCurrentCell may scroll, and scrollContentsBy then places the
    // overlays by FRow.
    FRow = row;
    setCurrentCell(row, 1);
    PlaceOverlays();
}

void TControlStringGrid::SetEditing(bool on)
{
    // The flag changes before the commit, so a handler of OnSetEditText already sees the new
    // state. Turning editing on opens no editor by itself.
    FEditing = on;
    if (!on)
        HideEditor();
}

void TControlStringGrid::SetEditorMode(bool on)
{
    // While SelectCell runs its event only the flag is kept; SelectCell opens the editor after the
    // move, since opening it now would put it over the old row.
    FEditorMode = on;
    if (!on)
        HideEditor();
    else if (FEditing && !FSelecting)
        ShowEditor();
}

void TControlStringGrid::SetupEditor(const QString& value, const QString& entries, bool hasList, TEditKind kind)
{
    FCombo->clear();
    FCombo->addItems(CommaEntries(entries));
    // A value missing from the list gives index -1, which clears the edit text, so setEditText has
    // to follow.
    FCombo->setCurrentIndex(FCombo->findText(value));
    FCombo->setEditText(value);
    FHasList = hasList;
    FEditKind = kind;
}

void TControlStringGrid::ShowCombo()
{
    if (FRow < 0)
        return;
    FCombo->setGeometry(visualRect(model()->index(FRow, 1)));
    FCombo->show();
    FCombo->raise();
    FCombo->setFocus();
    // ComboKeyDown takes the selected text on Enter, so Enter without a pick commits the value
    // shown.
    FCombo->lineEdit()->selectAll();
}

void TControlStringGrid::HideCombo()
{
    if (!FCombo->isVisible())
        return;
    // Focus is read before hiding, which takes it away. The grid takes it back only if the combo
    // had it.
    const bool hadFocus = FCombo->hasFocus() || FCombo->lineEdit()->hasFocus();
    FCombo->hide();
    if (hadFocus)
        setFocus();
}

void TControlStringGrid::CommitCombo()
{
    const QString text = FCombo->currentText();
    // A text that is not exactly an entry, letter case included, leaves the cell alone and the
    // combo open.
    if (FCombo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        return;
    SetCells(1, FRow, text);
    HideCombo();
    // The entries stay, so the list opens again on the same row with them.
    SetEditText(1, FRow, Cells(1, FRow));
}

void TControlStringGrid::SetEditText(int col, int row, const QString& text)
{
    // The event below is raised even when the text has not changed.
    if (Cells(col, row) != text)
        SetCells(col, row, text);
    if (OnSetEditText)
        OnSetEditText(this, col, row, text);
}

void TControlStringGrid::KeyPress(QChar& key)
{
    // On a row with a list, Enter opens the combo and any other character closes it; both then go
    // on to the steps below.
    if (FHasList) {
        if (key == QChar(kEnter))
            ShowCombo();
        else
            HideCombo();
    }
    // Enter is handled before the filter, and the null key tells the caller that nothing is left
    // to insert.
    if (key == QChar(kEnter)) {
        SetEditorMode(!FEditorMode);
        key = QChar();
        return;
    }
    const char16_t c = key.unicode();
    // Typing 1.5 leaves 15 with ekInteger and 1.5 with ekDecimal; a minus sign or a comma is
    // swallowed by both. The other kinds filter nothing.
    const bool digit = c >= u'0' && c <= u'9';
    if (FEditKind == ekInteger && !(digit || c == kBackspace))
        key = QChar();
    else if (FEditKind == ekDecimal && !(digit || c == kBackspace || c == u'.'))
        key = QChar();
}

void TControlStringGrid::EnterPressed()
{
    QChar c(kEnter);
    KeyPress(c);
}

bool TControlStringGrid::SelectCell(int row)
{
    bool canSelect = true;
    {
        // The destructor clears FSelecting even if the handler raises; a flag left set would keep
        // SetEditorMode from opening the editor.
        struct TReset {
            bool& f;
            ~TReset() { f = false; }
        } reset{FSelecting};
        FSelecting = true;
        if (OnSelectCell)
            OnSelectCell(this, 1, row, canSelect);
    }
    if (!canSelect)
        return false;
    // ShowEditor reads FRow and its cell, so the row moves first.
    SetRow(row);
    if (FEditorMode && FEditing)
        ShowEditor();
    return true;
}

void TControlStringGrid::MoveBy(int delta)
{
    if (rowCount() == 0)
        return;
    // With 5 rows and FRow 3, a delta of 4 aims at 7 and lands on 4. At the edge the target equals
    // FRow and no event is raised.
    const int target = qBound(0, FRow + delta, rowCount() - 1);
    if (target == FRow)
        return;
    if (SelectCell(target))
        Click();
}

void TControlStringGrid::Click() { HideCombo(); }

void TControlStringGrid::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
    // FHasList is read after the handler, so a change made there counts.
    if (FHasList)
        ShowCombo();
}

void TControlStringGrid::ShowEditor(const QString& typed, bool typedChar)
{
    if (FRow < 0 || !isVisible())
        return;
    FEditor->setGeometry(visualRect(model()->index(FRow, 1)));
    FEditor->setText(Cells(1, FRow));
    // Kept for CancelEditor, before a typed character replaces the text.
    FEditorOpenText = FEditor->text();
    if (typedChar) {
        // The typed character replaces the whole value: 7 typed on a cell holding 120 opens the
        // editor with 7.
        FEditor->selectAll();
        FEditor->insert(typed);
    } else {
        FEditor->deselect();
        FEditor->setCursorPosition(int(FEditor->text().size()));
    }
    FEditor->show();
    FEditor->setFocus();
}

void TControlStringGrid::HideEditor()
{
    if (!FEditor->isVisible())
        return;
    // The text is taken and the editor hidden before the commit, so a handler that closes the
    // editor again finds it hidden and does not commit twice. FEditorMode stays set, so the next
    // row selected can open it again.
    const QString text = FEditor->text();
    const bool hadFocus = FEditor->hasFocus();
    FEditor->hide();
    if (hadFocus)
        setFocus();
    SetEditText(1, FRow, text);
}

void TControlStringGrid::CancelEditor()
{
    if (!FEditor->isVisible())
        return;
    FEditor->setText(FEditorOpenText);
    const bool hadFocus = FEditor->hasFocus();
    // With the flag cleared, the next row selected does not open the editor. HideEditor is not
    // used here because it commits.
    FEditorMode = false;
    FEditor->hide();
    if (hadFocus)
        setFocus();
}

bool TControlStringGrid::focusNextPrevChild(bool) { return true; }

void TControlStringGrid::PlaceOverlays()
{
    if (FRow < 0)
        return;
    const QRect r = visualRect(model()->index(FRow, 1));
    if (FEditor->isVisible())
        FEditor->setGeometry(r);
    if (FCombo->isVisible())
        FCombo->setGeometry(r);
}

void TControlStringGrid::mousePressEvent(QMouseEvent* e)
{
    Guarded([&] {
        // Any button commits first, while FRow is still the row being edited.
        HideEditor();
        if (e->button() != Qt::LeftButton)
            return;
        // A press on a name, or below the rows, selects nothing; every press
        // that gets this far closes the pick list.
        const QModelIndex at = indexAt(e->position().toPoint());
        if (at.isValid() && at.column() == 1) {
            // A press on the current row opens the editor if editing is on; every other value cell
            // goes through SelectCell.
            if (at.row() != FRow || !FEditing) {
                SelectCell(at.row());
            } else {
                FEditorMode = true;
                ShowEditor();
            }
        }
        Click();
    });
}

// The base class is left out of releases and moves, so dragging selects no cells.
void TControlStringGrid::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void TControlStringGrid::mouseMoveEvent(QMouseEvent* e) { e->accept(); }

void TControlStringGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    Guarded([&] {
        // The position is not tested: a double click anywhere acts on the current row.
        if (e->button() == Qt::LeftButton)
            DblClick();
    });
}

void TControlStringGrid::keyPressEvent(QKeyEvent* e)
{
    Guarded([&] {
        if (OnKeyDown) {
            int key = e->key();
            OnKeyDown(this, key, ShiftFromModifiers(e->modifiers()));
        }
        // A viewport of 200 pixels with rows of 16 gives a page of 12. The inner qMax avoids a
        // division by zero in an empty grid.
        const int page = qMax(1, viewport()->height() / qMax(1, rowHeight(0)));
        switch (e->key()) {
        case Qt::Key_Up: MoveBy(-1); return;
        case Qt::Key_Down: MoveBy(1); return;
        case Qt::Key_PageUp: MoveBy(-page); return;
        case Qt::Key_PageDown: MoveBy(page); return;
        // Home and End overshoot by the whole row count and rely on MoveBy to clamp.
        case Qt::Key_Home: MoveBy(-rowCount()); return;
        case Qt::Key_End: MoveBy(rowCount()); return;
        default: break;
        }
        QChar c;
        if (!KeyChar(e, c))
            return;
        KeyPress(c);
        // Null means that KeyPress used up or refused the character. Backspace alone does not open
        // the editor.
        if (c.isNull() || c == QChar(kBackspace) || !FEditing || FRow < 0)
            return;
        // A character typed on the grid opens the editor, which takes it.
        FEditorMode = true;
        ShowEditor(QString(c), true);
    });
}

bool TControlStringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == FCombo || watched == FCombo->lineEdit()) && event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        bool handled = false;
        Guarded([&] {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
                int key = e->key() == Qt::Key_Escape ? kEscape : kEnter;
                ComboKeyDown(key);
                handled = true;
                return;
            }
            QChar c;
            // ComboKeyPress clears every character, so nothing can be typed into the combo; arrows
            // and other keys without a character still reach it.
            if (KeyChar(e, c)) {
                ComboKeyPress(c);
                handled = c.isNull();
            }
        });
        return handled;
    }
    if (watched == FCombo->view() && event->type() == QEvent::KeyPress) {
        // The open drop-down list: a typed character would pick the entry
        // it begins, and a letter changes nothing here.
        QChar c;
        // Enter goes through, so the list can still pick its highlighted entry.
        return KeyChar(static_cast<QKeyEvent*>(event), c) && c != QChar(kEnter);
    }
    return QTableWidget::eventFilter(watched, event);
}

void TControlStringGrid::ComboKeyPress(QChar& key) { key = QChar(); }

void TControlStringGrid::ComboKeyDown(int& key)
{
    if (key == kEnter) {
        // If only part of the text is selected, that part becomes the text, and CommitCombo
        // refuses it unless it is an entry itself.
        FCombo->setEditText(FCombo->lineEdit()->selectedText());
        CommitCombo();
    } else if (key == kEscape) {
        HideCombo();
    }
}

void TControlStringGrid::ComboChange()
{
    // While the editor mode flag is set the combo's notification ends in
    // the grid's own handling, which ignores it: only the text changes.
    if (FEditorMode) {
        // The pick stays selected, so a later Enter commits it through ComboKeyDown.
        FCombo->lineEdit()->selectAll();
        return;
    }
    CommitCombo();
}

void TControlStringGrid::resizeEvent(QResizeEvent* e)
{
    // The base class goes first, so the overlays follow the new column width.
    QTableWidget::resizeEvent(e);
    PlaceOverlays();
}

void TControlStringGrid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    PlaceOverlays();
}
