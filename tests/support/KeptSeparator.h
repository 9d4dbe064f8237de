#pragma once
// The format settings' decimal separator as a test found it, given back
// after it: a suite keeps it in init() and restores it in cleanup().
#include <QChar>

#include "platform/Conversions.h"

class TKeptSeparator {
public:
    // Keeps the separator, and sets another when one is given.
    void Keep(QChar set = QChar())
    {
        FSaved = FormatSettings().DecimalSeparator;
        if (!set.isNull())
            FormatSettings().DecimalSeparator = set;
    }
    void Restore() const { FormatSettings().DecimalSeparator = FSaved; }
    QChar Saved() const { return FSaved; }

private:
    QChar FSaved;
};
