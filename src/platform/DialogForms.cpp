/*
 * Builds the font dialog and the picture preview panel, with their event handling. The font dialog
 * edits a private copy of the caller's font: its constructor fills the controls from that copy and
 * connects the handlers afterwards, so filling changes nothing. The handlers then write user
 * changes into the copy and redraw the sample, and the caller reads the copy back once the dialog
 * is accepted. The preview panel owns one picture, which its inner view paints through a
 * reference, so loading a file must be followed by a repaint and a new size text.
 */
#include "platform/DialogForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

namespace {

// Colours keep red in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 is
// blue.
struct TNamedColor {
    const char* Name;
    TColor Color;
};
// The sixteen colours of the classic palette, as the font dialog names them.
constexpr TNamedColor NamedColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};
// Must stay the last entry of the colour box: ColorPicked and AddColorEntry find it by its
// position, not by its text.
const char* const CustomEntry = "Custom...";
// The system colours by their index, as an entry of the colour choice names them.
const char* const SystemColorNames[] = {"Scroll Bar",
                                        "Desktop",
                                        "Active Caption",
                                        "Inactive Caption",
                                        "Menu",
                                        "Window",
                                        "Window Frame",
                                        "Menu Text",
                                        "Window Text",
                                        "Caption Text",
                                        "Active Border",
                                        "Inactive Border",
                                        "Application Workspace",
                                        "Highlight",
                                        "Highlight Text",
                                        "Button Face",
                                        "Button Shadow",
                                        "Gray Text",
                                        "Button Text",
                                        "Inactive Caption Text",
                                        "Button Highlight",
                                        "3D Dark Shadow",
                                        "3D Light",
                                        "Info Text",
                                        "Info Background"};
// These are suggestions. A size such as 13 is accepted in the edit field and simply leaves no row
// selected here.
const int FontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The order is a bit code that the constructor and the row handler both rely on: bit 0 of the row
// is italic, bit 1 is bold. "Bold Italic" is row 3 = 2 + 1, so reordering the names would set
// wrong styles.
const char* const StyleNames[] = {"Regular", "Italic", "Bold", "Bold Italic"};

QIcon Swatch(TColor color)
{
    QPixmap pm(16, 12);
    pm.fill(ToQColor(color));
    QPainter p(&pm);
    p.setPen(Qt::black);
    // An outline one pixel wide covers one column and one row more than the size given, so 15 by
    // 11 just fills the 16 by 12 pixmap.
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return QIcon(pm);
}

// Matches the whole text regardless of case and gives the first hit, or null when there is none.
// SelectQuietly takes that null as "select nothing".
QListWidgetItem* FindItem(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> hits = list->findItems(text, Qt::MatchFixedString);
    return hits.isEmpty() ? nullptr : hits.constFirst();
}

// Selects the item without telling the handlers.
void SelectQuietly(QListWidget* list, QListWidgetItem* item)
{
    // Holds the list's signals back until the function returns. Without it, typing 13 while 12 is
    // selected would clear the current row, and the size list's handler would then empty the edit
    // field and set size 0.
    const QSignalBlocker block(list);
    list->setCurrentItem(item);
    if (item)
        list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    else
        list->clearSelection();
}

// The picture of the preview panel, centred and shrunk to fit.
class TPreviewView : public QWidget {
public:
    // Keeps a reference, not a copy, so the picture must exist whenever the view paints. The owner
    // can reload it in place and need only call update().
    TPreviewView(const TPicture& picture, QWidget* parent) : QWidget(parent), FPicture(picture)
    {
        setMinimumSize(160, 160);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        Guarded([&] {
            if (FPicture.Empty())
                return;
            // Works out the target rectangle: shrunk with its proportions kept if too large, never
            // enlarged. In a 160 by 160 view the room is 152 by 152, so a 400 by 200 picture
            // becomes 152 by 76 with its top left corner at (4, 42), while a 100 by 50 one keeps
            // its size.
            const QSizeF own(FPicture.Width(), FPicture.Height());
            const QRectF room = QRectF(rect()).adjusted(4, 4, -4, -4);
            QSizeF size = own;
            if (size.width() > room.width() || size.height() > room.height())
                size.scale(room.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(0, 0), size);
            target.moveCenter(room.center());
            QPainter painter(this);
            FPicture.Draw(painter, target);
        });
    }

private:
    const TPicture& FPicture;
};

}  // namespace

// --- Font dialog ---------------------------------------------------------

const QStringList& TFontDialogForm::ColorNames()
{
    // Built once, on the first call. The names follow the order of NamedColors, which lets the
    // constructor pair names.at(i) with NamedColors[i].
    static const QStringList names = [] {
        QStringList n;
        for (const TNamedColor& c : NamedColors)
            n << QString::fromLatin1(c.Name);
        n << QString::fromLatin1(CustomEntry);
        return n;
    }();
    return names;
}

TFontDialogForm::TFontDialogForm(const TFont& font, QWidget* parent) : QDialog(parent)
{
    // From here on the dialog works on its own copy, so cancelling leaves the caller's font as it
    // was.
    FFont.Assign(font);
    setWindowTitle(QStringLiteral("Font"));
    setObjectName(QStringLiteral("FontDialog"));

    FamilyEdit = new QLineEdit(this);
    FamilyList = new QListWidget(this);
    StyleList = new QListWidget(this);
    SizeEdit = new QLineEdit(this);
    SizeList = new QListWidget(this);
    StrikeOut = new QCheckBox(QStringLiteral("Stri&keout"), this);
    Underline = new QCheckBox(QStringLiteral("&Underline"), this);
    ColorBox = new QComboBox(this);
    Sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    // Faces: the installed ones, and the font's own when it is not installed.
    QStringList families = QFontDatabase::families();
    // True when no extra entry is needed: the font has no name, or its face is among the installed
    // ones, whatever the case of the letters.
    bool own = FFont.Name().isEmpty();
    for (const QString& f : families)
        if (f.compare(FFont.Name(), Qt::CaseInsensitive) == 0)
            own = true;
    FamilyList->addItems(families);
    if (!own) {
        auto* item = new QListWidgetItem(FFont.Name());
        QFont f = item->font();
        f.setItalic(true);
        item->setFont(f);
        item->setToolTip(QStringLiteral("Not installed: shown with %1").arg(QFontInfo(FFont.ToQFont()).family()));
        // Finds the alphabetical place in the sorted list of families. With Arial, Courier and
        // Times installed, "Helv" stops at Times and goes in at row 2. Rows and family indexes
        // still agree here because nothing else has been inserted.
        int at = 0;
        while (at < families.size() && families.at(at).compare(FFont.Name(), Qt::CaseInsensitive) < 0)
            ++at;
        FamilyList->insertItem(at, item);
    }
    FamilyEdit->setText(FFont.Name());
    SelectQuietly(FamilyList, FindItem(FamilyList, FFont.Name()));

    for (const char* s : StyleNames)
        StyleList->addItem(QString::fromLatin1(s));
    StyleList->setCurrentRow((FFont.HasStyle(TFontStyle::fsBold) ? 2 : 0)
                             + (FFont.HasStyle(TFontStyle::fsItalic) ? 1 : 0));

    // The validator still lets unfinished input through while typing, such as an empty field or 0,
    // so the edit handler checks the number again.
    SizeEdit->setValidator(new QIntValidator(1, 32767, SizeEdit));
    SizeEdit->setText(QString::number(FFont.Size()));
    for (int s : FontSizes)
        SizeList->addItem(QString::number(s));
    SelectQuietly(SizeList, FindItem(SizeList, QString::number(FFont.Size())));

    StrikeOut->setChecked(FFont.HasStyle(TFontStyle::fsStrikeOut));
    Underline->setChecked(FFont.HasStyle(TFontStyle::fsUnderline));

    // The colour value is stored as the entry's data, where AddColorEntry looks for it and
    // ColorPicked reads it.
    const QStringList& names = ColorNames();
    for (int i = 0; i < int(std::size(NamedColors)); ++i)
        ColorBox->addItem(Swatch(NamedColors[i].Color), names.at(i), NamedColors[i].Color);
    // Has to be added before AddColorEntry is called, which takes the last entry to be this one
    // and inserts in front of it.
    ColorBox->addItem(names.constLast());
    FColorIndex = AddColorEntry(FFont.Color());
    ColorBox->setCurrentIndex(FColorIndex);

    // Layout: three lists side by side, effects and sample below.
    auto* grid = new QGridLayout;
    auto* famLabel = new QLabel(QStringLiteral("&Font:"), this);
    famLabel->setBuddy(FamilyEdit);
    auto* styleLabel = new QLabel(QStringLiteral("Font st&yle:"), this);
    styleLabel->setBuddy(StyleList);
    auto* sizeLabel = new QLabel(QStringLiteral("&Size:"), this);
    sizeLabel->setBuddy(SizeEdit);
    grid->addWidget(famLabel, 0, 0);
    grid->addWidget(styleLabel, 0, 1);
    grid->addWidget(sizeLabel, 0, 2);
    grid->addWidget(FamilyEdit, 1, 0);
    grid->addWidget(SizeEdit, 1, 2);
    grid->addWidget(FamilyList, 2, 0);
    // Spans two rows, since the style has no edit field above its list.
    grid->addWidget(StyleList, 1, 1, 2, 1);
    grid->addWidget(SizeList, 2, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    FamilyList->setMinimumHeight(140);

    auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(StrikeOut);
    effectsLayout->addWidget(Underline);
    auto* colorLabel = new QLabel(QStringLiteral("&Color:"), effects);
    colorLabel->setBuddy(ColorBox);
    effectsLayout->addWidget(colorLabel);
    effectsLayout->addWidget(ColorBox);
    effectsLayout->addStretch(1);

    auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    Sample->setAlignment(Qt::AlignCenter);
    Sample->setMinimumSize(200, 60);
    Sample->setAutoFillBackground(true);
    sampleLayout->addWidget(Sample);

    auto* lower = new QHBoxLayout;
    lower->addWidget(effects, 1);
    lower->addWidget(sampleBox, 2);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid, 1);
    outer->addLayout(lower);
    outer->addWidget(Buttons);

    // What the user changes, and only that, reaches the font.
    connect(FamilyList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        Guarded([&] {
            FamilyEdit->setText(item->text());
            FFont.SetName(item->text());
            ShowSample();
        });
    });
    connect(FamilyList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item, QListWidgetItem*) {
        Guarded([&] {
            // Without the focus the change does not come from keys in the list, and the font must
            // not follow it.
            if (!item || !FamilyList->hasFocus())
                return;  // keys in the list
            FamilyEdit->setText(item->text());
            FFont.SetName(item->text());
            ShowSample();
        });
    });
    connect(FamilyEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        Guarded([&] {
            // A typed name is taken as typed (a face need not be installed);
            // the list follows to the first face that begins with it.
            const QString name = text.trimmed();
            // An emptied field keeps the last name in the font. The loop below tests for it too,
            // as each face begins with an empty text and the first would be selected.
            if (!name.isEmpty())
                FFont.SetName(name);
            QListWidgetItem* hit = nullptr;
            for (int i = 0; i < FamilyList->count() && !name.isEmpty(); ++i)
                if (FamilyList->item(i)->text().startsWith(name, Qt::CaseInsensitive)) {
                    hit = FamilyList->item(i);
                    break;
                }
            // Moves the highlight alone: after typing "cour" the list may stand on Courier, but
            // the font's name stays "cour".
            SelectQuietly(FamilyList, hit);
            ShowSample();
        });
    });
    connect(StyleList, &QListWidget::currentRowChanged, this, [this](int row) {
        Guarded([&] {
            if (row < 0)
                return;
            // Both bits are written on each change, so going from row 3 to row 1 keeps italic and
            // removes bold. Underline and strike-out are untouched.
            SetStyleBit(TFontStyle::fsItalic, row & 1);
            SetStyleBit(TFontStyle::fsBold, row & 2);
        });
    });
    connect(SizeEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        Guarded([&] {
            bool ok = false;
            const int size = text.toInt(&ok);
            // Unfinished input leaves the previous size in force, while the list still follows the
            // text and loses its selection if no row matches.
            if (ok && size > 0)
                FFont.SetSize(size);
            SelectQuietly(SizeList, FindItem(SizeList, text));
            ShowSample();
        });
    });
    connect(SizeList, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        Guarded([&] {
            // setText does not emit textEdited, so this does not run the edit field's handler in
            // turn.
            SizeEdit->setText(text);
            FFont.SetSize(text.toInt());
            ShowSample();
        });
    });
    connect(StrikeOut, &QCheckBox::toggled, this,
            [this](bool on) { Guarded([&] { SetStyleBit(TFontStyle::fsStrikeOut, on); }); });
    connect(Underline, &QCheckBox::toggled, this,
            [this](bool on) { Guarded([&] { SetStyleBit(TFontStyle::fsUnderline, on); }); });
    // activated is emitted for the user's choices, also when the current entry is chosen again,
    // and not for setCurrentIndex. ColorPicked can therefore move the box itself without being
    // called again.
    connect(ColorBox, &QComboBox::activated, this, [this](int index) { Guarded([&] { ColorPicked(index); }); });
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowSample();
    resize(560, 430);
}

TFontDialogForm::~TFontDialogForm() = default;

// Changes one style bit and writes the whole set back, so the other styles survive.
void TFontDialogForm::SetStyleBit(TFontStyle bit, bool on)
{
    TFontStyles st = FFont.Style();
    if (on)
        st |= unsigned(bit);
    else
        st &= ~unsigned(bit);
    FFont.SetStyle(st);
    ShowSample();
}

// Returns the index of the entry for a colour, adding one if none has that value. With the sixteen
// named colours and "Custom...", a new colour goes in at 16 and "Custom..." moves to 17. Entries
// added earlier stay and are found again.
int TFontDialogForm::AddColorEntry(TColor color)
{
    const int custom = ColorBox->count() - 1;
    for (int i = 0; i < custom; ++i)
        if (ColorBox->itemData(i).toInt() == color)
            return i;
    // Any other colour gets an entry of its own: a system colour by its
    // name, an RGB colour as "Custom".
    QString name = QStringLiteral("Custom");
    // A negative value is a system colour with its index in the low byte: -2147483640 is
    // 0x80000008, index 8, "Window Text". An index of 25 or more is past the table and is shown by
    // number.
    if (color < 0) {
        const unsigned index = unsigned(color) & 0xFFu;
        name = index < std::size(SystemColorNames) ? QString::fromLatin1(SystemColorNames[index])
                                                   : QStringLiteral("System colour %1").arg(index);
    }
    ColorBox->insertItem(custom, Swatch(color), name, color);
    return custom;
}

void TFontDialogForm::ColorPicked(int index)
{
    if (index == ColorBox->count() - 1) {  // "Custom..."
        // A system colour is turned into its RGB value first, because the colour dialog and the
        // hexadecimal text below work with RGB.
        TColor color = ColorToRGB(FFont.Color());
        // Offers the present colour as the first custom colour, padded to six digits: maroon gives
        // "ColorA=000080".
        FCustomColors = {QStringLiteral("ColorA=")
                         + QString::number(quint32(color), 16).toUpper().rightJustified(6, u'0')};
        if (!ModalSeam().ColorDialog(color, FCustomColors)) {
            // The box already shows "Custom..." at this point, so a cancelled choice must put back
            // the entry in force. The font has not been changed.
            ColorBox->setCurrentIndex(FColorIndex);
            return;
        }
        // The colour picked may be one already listed: 0x0000FF leads to the existing "Red" entry
        // at index 9 and adds nothing.
        index = AddColorEntry(color);
        ColorBox->setCurrentIndex(index);
    }
    // Recorded for both paths, so that a later cancel returns to this entry.
    FColorIndex = index;
    FFont.SetColor(ColorBox->itemData(index).toInt());
    ShowSample();
}

// Redraws the sample from the font copy, so it has to be called after a change to the copy. The
// background stays white whatever the desktop's palette.
void TFontDialogForm::ShowSample()
{
    Sample->setFont(FFont.ToQFont(logicalDpiY()));
    QPalette p = Sample->palette();
    p.setColor(QPalette::WindowText, ToQColor(FFont.Color()));
    p.setColor(QPalette::Window, Qt::white);
    Sample->setPalette(p);
}

// --- Preview panel of the open-picture dialog ----------------------------

TPicturePreview::TPicturePreview(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PicturePreview"));
    SizeLabel = new QLabel(this);
    SizeLabel->setAlignment(Qt::AlignCenter);
    // The view is given the panel's own picture, which ShowFile changes in place.
    View = new TPreviewView(FPicture, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Preview"), this));
    layout->addWidget(SizeLabel);
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->addWidget(View);
    layout->addWidget(frame, 1);
    SizeLabel->setText(SizeText());
}

TPicturePreview::~TPicturePreview() = default;

void TPicturePreview::ShowFile(const QString& fileName)
{
    // The same path again keeps what is shown, without reading the file anew.
    if (fileName == FFile)
        return;
    FFile = fileName;
    // Cleared before the checks, so a folder or a missing file does not leave the previous picture
    // on show.
    FPicture.Clear();
    if (QFileInfo(fileName).isFile()) {
        try {
            FPicture.LoadFromFile(fileName);
        } catch (const Exception&) {
            FPicture.Clear();  // not a picture the loader reads: nothing to show
        }
    }
    // The label and the view are not told of a changed picture, so both are refreshed here, also
    // after a failed load.
    SizeLabel->setText(SizeText());
    View->update();
}

QString TPicturePreview::SizeText() const
{
    if (FPicture.Empty())
        return QStringLiteral("(None)");
    return QStringLiteral("(%1 x %2)").arg(FPicture.Width()).arg(FPicture.Height());
}
