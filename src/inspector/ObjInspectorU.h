#pragma once
// The object inspector: a floating tool window that stays on top and lists
// the properties of one element, band or page.
#include <QStringList>

#include "designer/DesignInspector.h"
#include "inspector/ControlStringGrid.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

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

    // Value dialogs; each keeps its state from one opening to the next.
    TFont FntDlg;
    struct TColorDialogState {
        TColor Color = 0;
        QStringList CustomColors;
    } ClrDlg;
    TFileDialogRequest PctDlg;

    // The edit cycle.
    void ApplyRow(int row);
    void GridSelectCell(TComponent* sender, int col, int row, bool& canSelect);
    void GridSetEditText(TComponent* sender, int col, int row, const QString& text);
    void GridKeyDown(TComponent* sender, int& key, TShiftState shift);
    void GridDblClick(TComponent* sender);

    // The bindings of each kind: read the values, set up an editor, apply a row.
    void FillReportRows();
    void ReadReportValues();
    void SetupReportEditor(const QString& name, const QString& value);
    void ApplyReportRow(int row);
    void FillLabelRows();
    void ReadLabelValues();
    void SetupLabelEditor(const QString& name, const QString& value);
    void ApplyLabelRow(int row);
    void FillShapeRows();
    void ReadShapeValues();
    void SetupShapeEditor(const QString& name, const QString& value);
    void ApplyShapeRow(int row);
    void FillBandRows();
    void ReadBandValues();
    void SetupBandEditor(const QString& name, const QString& value);
    void ApplyBandRow(int row);
    void FillDBTextRows();
    void ReadDBTextValues();
    void SetupDBTextEditor(const QString& name, const QString& value);
    void ApplyDBTextRow(int row);
    void FillMemoRows();
    void ReadMemoValues();
    void SetupMemoEditor(const QString& name, const QString& value);
    void ApplyMemoRow(int row);
    void FillImageRows();
    void ReadImageValues();
    void SetupImageEditor(const QString& name, const QString& value);
    void ApplyImageRow(int row);
    void FillExprRows();
    void ReadExprValues();
    void SetupExprEditor(const QString& name, const QString& value);
    void ApplyExprRow(int row);
    void FillDBImageRows();
    void ReadDBImageValues();
    void SetupDBImageEditor(const QString& name, const QString& value);
    void ApplyDBImageRow(int row);

    void InspectControl(TComponent* control);
    void HideGrid();

    void FormCreate(TComponent* sender);
    void FormDestroy(TComponent* sender);
    void FormHide(TComponent* sender);
    void FormCloseQuery(TComponent* sender, bool& canClose);
    void FormKeyDown(TComponent* sender, int& key, TShiftState shift);

private:
    friend struct TObjInspectorInternals;
    TComponent* FControl = nullptr;
    QStringList FValues;
    int FLastRow = -1;
    bool FShown = false;
    bool FCellSelected = false;
    TControlStringGrid* FGrid = nullptr;

    // What the design windows see of the inspector.
    class TDesignSide : public TDesignInspector {
    public:
        explicit TDesignSide(TObjInspector& inspector) : FInspector(inspector) {}
        void InspectControl(TComponent* control) override { FInspector.InspectControl(control); }
        void HideGrid() override { FInspector.HideGrid(); }
        bool FShown() const override { return FInspector.FShown; }
        bool FCellSelected() const override { return FInspector.FCellSelected; }
        TComponent* FControl() const override { return FInspector.FControl; }
        void WritePositionRow(const QString& name, int value) override;
        void ShowWindow() override { FInspector.Show(); }
        void HideWindow() override { FInspector.Hide(); }
    private:
        TObjInspector& FInspector;
    };
    TDesignSide FDesignSide{*this};

    // One kind of inspected object: its class test and its operations.
    struct TKind {
        bool (*Matches)(TComponent*);
        void (TObjInspector::*Fill)();
        void (TObjInspector::*Setup)(const QString&, const QString&);
        void (TObjInspector::*Apply)(int);
    };
    static const TKind Kinds[9];
    template <class T>
    static bool Is(TComponent* c)
    {
        return dynamic_cast<T*>(c) != nullptr;
    }
    // Shared by the kinds: the fill of a property list, the value text of a
    // named row, the element editor rule and the apply of a named row.
    void FillRows(const QStringList& names);
    void ReadValues(const QStringList& names);
    QString ValueText(const QString& name) const;
    void SetupElementEditor(const QString& name, const QString& value);
    void ApplyElementRow(const QStringList& names, int row);
    void TypedRow(const QString& value, TEditKind kind);
    void SetupList(const QString& value, const QStringList& entries);
    int RowOf(const QStringList& names, const QString& name) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

extern TObjInspector* ObjInspector;

// The one door for tests and benchmarks to the inspector's private state.
struct TObjInspectorInternals {
    explicit TObjInspectorInternals(TObjInspector* i)
        : FControl(i->FControl), FValues(i->FValues), FLastRow(i->FLastRow), FShown(i->FShown),
          FCellSelected(i->FCellSelected), FGrid(i->FGrid)
    {
    }
    TComponent*& FControl;
    QStringList& FValues;
    int& FLastRow;
    bool& FShown;
    bool& FCellSelected;
    TControlStringGrid*& FGrid;
};
inline TObjInspectorInternals InspectorInternals(TObjInspector* i = ObjInspector) { return TObjInspectorInternals(i); }
