#include "platform/SysUtils.h"

#include <QStringList>

Exception::Exception(QString message)
    : FMessage(std::move(message)), FUtf8(FMessage.toUtf8())
{
}

Exception::~Exception() = default;

QString Exception::Fmt(const QString& format, const QStringList& args)
{
    QString out;
    out.reserve(format.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'%' && i + 1 < format.size()
            && (format.at(i + 1) == u's' || format.at(i + 1) == u'd')) {
            if (next < args.size())
                out += args.at(next++);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}
