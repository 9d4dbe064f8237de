#pragma once
// The message of the error of kind E that f raises, or none when it raises
// nothing; an error of another kind goes on to fail the test.
#include <QString>

#include "platform/SysUtils.h"

template <class E = Exception, class F>
QString MessageOf(F&& f, const QString& none = QString())
{
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return none;
}
