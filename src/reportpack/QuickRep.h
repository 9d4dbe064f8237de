#pragma once
// The report component: the page of a report, with its bands stacked on it.
// (The full pack comes with the report pack work; this is the shape the
// design window relies on.)

#include "platform/Controls.h"

class TQuickRep : public TControl {
    Q_OBJECT
public:
    explicit TQuickRep(TComponent* owner, QWidget* parent = nullptr);
    ~TQuickRep() override;
    QString ClassName() const override { return QStringLiteral("TQuickRep"); }
};
