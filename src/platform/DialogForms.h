#pragma once
// The windows behind the real font and open-picture dialogs. The modal seam
// runs them; tests show them without running them modally.

#include <QDialog>
#include <QFrame>
#include <QStringList>

#include "platform/Graphics.h"
#include "platform/Picture.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;

// The font dialog: face, style, size, the effects strike-out, underline and
// colour, and a sample. It starts from the font it is given and changes
// only what the user changes, so confirming it untouched gives back the same
// font: name, size, style, colour and character set. A face that is not
// installed is listed and shown under its own name (the sample is drawn with
// the face the system puts in its place) and kept unless another is picked.
class TFontDialogForm : public QDialog {
    Q_OBJECT
public:
    explicit TFontDialogForm(const TFont& font, QWidget* parent = nullptr);
    ~TFontDialogForm() override;

    // The font as the dialog holds it now.
    const TFont& Font() const { return FFont; }

    // The colour choice: the sixteen named colours, the font's own colour
    // when it is none of them, and "Custom..." (the colour dialog).
    static const QStringList& ColorNames();

    QLineEdit* FamilyEdit;
    QListWidget* FamilyList;
    QListWidget* StyleList;
    QLineEdit* SizeEdit;
    QListWidget* SizeList;
    QCheckBox* StrikeOut;
    QCheckBox* Underline;
    QComboBox* ColorBox;
    QLabel* Sample;
    QDialogButtonBox* Buttons;

private:
    void SetStyleBit(TFontStyle bit, bool on);
    void ColorPicked(int index);
    int AddColorEntry(TColor color);
    void ShowSample();

    TFont FFont;
    int FColorIndex = 0;  // the entry in force, for a cancelled "Custom..."
    QStringList FCustomColors;
};

// The preview panel of the open-picture dialog: the picture of the file
// chosen, loaded with the platform's picture loader, and its size.
class TPicturePreview : public QFrame {
    Q_OBJECT
public:
    explicit TPicturePreview(QWidget* parent = nullptr);
    ~TPicturePreview() override;

    // Shows the picture of the file (nothing for a folder, a missing file or
    // one the loader refuses).
    void ShowFile(const QString& fileName);
    const TPicture& Picture() const { return FPicture; }
    // "(width x height)" of the picture shown, "(None)" without one.
    QString SizeText() const;

    QLabel* SizeLabel;
    QWidget* View;

private:
    TPicture FPicture;
    QString FFile;
};
