#pragma once
// The design-time classes of everything placed on a report: seven element
// kinds and the band. Each is the report pack's class of the same kind with
// three mouse events for its design window:
//   OnMouseClick  a left or right button press (WmLButonDown, WmRButonDown)
//   OnMove        every mouse move over the control (WmMouseMove)
//   OnLeftUp      a left button release over the control (WmLButtonUp)
// The four message methods fire only these events; nothing is passed on to
// the inherited handling and the mouse is never captured, so a release
// after a press reaches whatever control lies under the cursor then.
// Positions are the control's client coordinates, each half of the
// message's position read as a signed 16-bit value.
//
// Labels, memos, expressions and images add a free text Variable; images add
// ImageFile, the picture file path, written through SetImageFile.

#include "platform/Controls.h"
#include "reportpack/QRPrintable.h"
#include "reportpack/QuickRep.h"

template <class Base>
class TDsgControl : public Base {
public:
    using Base::Base;

    TMouseEvent OnMouseClick;
    TMouseMoveEvent OnMove;
    TMouseEvent OnLeftUp;

    void WndProc(TMsg& msg) override;

protected:
    void WmLButonDown(TMsg& msg);  // 513
    void WmRButonDown(TMsg& msg);  // 516
    void WmMouseMove(TMsg& msg);   // 512
    void WmLButtonUp(TMsg& msg);   // 514
};

extern template class TDsgControl<TQRLabel>;
extern template class TDsgControl<TQRMemo>;
extern template class TDsgControl<TQRShape>;
extern template class TDsgControl<TQRDBText>;
extern template class TDsgControl<TQRBand>;
extern template class TDsgControl<TQRExpr>;
extern template class TDsgControl<TQRImage>;
extern template class TDsgControl<TQRDBImage>;

// The free text of labels, memos, expressions and images.
class TDsgVariable {
public:
    const QString& Variable() const { return FVariable; }
    void SetVariable(const QString& v) { FVariable = v; }

private:
    QString FVariable;
};

class TDsgLabel : public TDsgControl<TQRLabel>, public TDsgVariable {
public:
    using TDsgControl<TQRLabel>::TDsgControl;
    QString ClassName() const override { return QStringLiteral("TDsgLabel"); }
};

class TDsgMemo : public TDsgControl<TQRMemo>, public TDsgVariable {
public:
    using TDsgControl<TQRMemo>::TDsgControl;
    QString ClassName() const override { return QStringLiteral("TDsgMemo"); }
};

class TDsgShape : public TDsgControl<TQRShape> {
public:
    using TDsgControl<TQRShape>::TDsgControl;
    QString ClassName() const override { return QStringLiteral("TDsgShape"); }
};

class TDsgDBText : public TDsgControl<TQRDBText> {
public:
    using TDsgControl<TQRDBText>::TDsgControl;
    QString ClassName() const override { return QStringLiteral("TDsgDBText"); }
};

class TDsgBand : public TDsgControl<TQRBand> {
public:
    using TDsgControl<TQRBand>::TDsgControl;
    QString ClassName() const override { return QStringLiteral("TDsgBand"); }
};

class TDsgExpr : public TDsgControl<TQRExpr>, public TDsgVariable {
public:
    using TDsgControl<TQRExpr>::TDsgControl;
    QString ClassName() const override { return QStringLiteral("TDsgExpr"); }
};

class TDsgImage : public TDsgControl<TQRImage>, public TDsgVariable {
public:
    using TDsgControl<TQRImage>::TDsgControl;
    QString ClassName() const override { return QStringLiteral("TDsgImage"); }

    const QString& ImageFile() const { return FImageFile; }
    // Stores the path first; when a file of that name exists, loads the
    // picture from it (the kind by its extension). Raises the loader's
    // errors; the path stays stored and the picture keeps what it showed.
    void SetImageFile(const QString& path);

private:
    QString FImageFile;
};

class TDsgDBImage : public TDsgControl<TQRDBImage> {
public:
    using TDsgControl<TQRDBImage>::TDsgControl;
    QString ClassName() const override { return QStringLiteral("TDsgDBImage"); }
};
