#pragma once
// The object inspector: a floating tool window that stays on top and lists
// the properties of one element, band or page.
#include <QStringList>

#include "platform/Forms.h"

class TControlStringGrid;

class TObjInspector : public TForm {
    Q_OBJECT
public:
    explicit TObjInspector(TComponent* owner);
    ~TObjInspector() override;
    QString ClassName() const override { return QStringLiteral("TObjInspector"); }

    // String holders: property lists and value lists.
    QStringList StrHldrLabel;
    QStringList TrueFalseProperties;
    QStringList StrHldrAlignment;
    QStringList StrHldrShapeProp;
    QStringList StrHldrBandType;
    QStringList StrHldrShape;
    QStringList StrHldrBand;
    QStringList StrHldrMemo;
    QStringList StrHldrDBText;
    QStringList StrHldrPaperSize;
    QStringList StrHldrQReport;
    QStringList StrHldrPageO;
    QStringList StrHldrImage;
    QStringList StrHldrExpr;
    QStringList StrHldrDBImage;

    TComponent* FControl = nullptr;
    QStringList FValues;
    int FLastRow = -1;
    bool FShown = false;
    bool FCellSelected = false;
    TControlStringGrid* FGrid = nullptr;

    void InspectControl(TComponent* control);
    void HideGrid();

    void FormCreate(TComponent* sender);
    void FormDestroy(TComponent* sender);
    void FormHide(TComponent* sender);
    void FormCloseQuery(TComponent* sender, bool& canClose);
    void FormKeyDown(TComponent* sender, int& key, TShiftState shift);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

extern TObjInspector* ObjInspector;
