#pragma once
// Metafiles written byte by byte in tests: 16-bit ("wmf") and enhanced
// ("emf") records with their headers.
#include <QByteArray>
#include <QList>
#include <QRect>
#include <cstring>

inline void Put16(QByteArray& b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
inline void Put32(QByteArray& b, qint64 v)
{
    Put16(b, int(v & 0xFFFF));
    Put16(b, int((v >> 16) & 0xFFFF));
}
inline void PutF(QByteArray& b, float f)
{
    quint32 u;
    std::memcpy(&u, &f, 4);
    Put32(b, u);
}
inline quint32 Rgb(int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; }

// A 16-bit metafile: records as (function, 16-bit words) pairs.
struct TWmfBuilder {
    QByteArray body;
    int objects = 8;
    void Rec(int fn, const QList<int>& words)
    {
        Put32(body, 3 + words.size());
        Put16(body, fn);
        for (int w : words)
            Put16(body, w);
    }
    void RecBytes(int fn, const QByteArray& params)  // params of even length
    {
        Put32(body, 3 + params.size() / 2);
        Put16(body, fn);
        body.append(params);
    }
    void Pen(int style, int width, quint32 c) { Rec(0x02FA, {style, width, 0, int(c & 0xFFFF), int(c >> 16)}); }
    void Brush(int style, quint32 c, int hatch = 0) { Rec(0x02FC, {style, int(c & 0xFFFF), int(c >> 16), hatch}); }
    void Select(int i) { Rec(0x012D, {i}); }
    // Object 0 a null pen and 1 a red brush, both selected; 2 a blue brush.
    void RedAndBlueBrushes()
    {
        Pen(5, 0, 0);
        Brush(0, Rgb(255, 0, 0));
        Brush(0, Rgb(0, 0, 255));
        Select(0);
        Select(1);
    }
    void Window(int x, int y, int w, int h)
    {
        Rec(0x020B, {y, x});
        Rec(0x020C, {h, w});
    }
    QByteArray Bytes(bool placeable, QRect box = {}, int inch = 96) const
    {
        QByteArray out;
        if (placeable) {
            Put32(out, 0x9AC6CDD7);
            Put16(out, 0);
            Put16(out, box.left());
            Put16(out, box.top());
            Put16(out, box.left() + box.width());
            Put16(out, box.top() + box.height());
            Put16(out, inch);
            Put32(out, 0);
            Put16(out, 0);  // checksum, not checked
        }
        Put16(out, 1);
        Put16(out, 9);
        Put16(out, 0x0300);
        Put32(out, 9 + body.size() / 2 + 3);
        Put16(out, objects);
        Put32(out, 0);
        Put16(out, 0);
        out.append(body);
        Put32(out, 3);
        Put16(out, 0);
        return out;
    }
};

// An enhanced metafile: records as (type, 32-bit values or raw bytes).
struct TEmfBuilder {
    QByteArray body;
    void Rec(int type, const QList<qint64>& values)
    {
        QByteArray p;
        for (qint64 v : values)
            Put32(p, v);
        RecBytes(type, p);
    }
    void RecBytes(int type, QByteArray p)
    {
        while (p.size() % 4)
            p.append('\0');
        Put32(body, type);
        Put32(body, 8 + p.size());
        body.append(p);
    }
    // frame in 0.01 mm; the reference device is 96 pixels an inch
    QByteArray Bytes(QRect frameHundredthsMm) const
    {
        QByteArray h;
        Put32(h, 1);
        Put32(h, 88);
        for (int v : {0, 0, 99, 99})
            Put32(h, v);
        const QRect f = frameHundredthsMm;
        for (int v : {f.left(), f.top(), f.right(), f.bottom()})
            Put32(h, v);
        Put32(h, 0x464D4520);
        Put32(h, 0x10000);
        Put32(h, 0);
        Put32(h, 0);
        Put16(h, 8);
        Put16(h, 0);
        Put32(h, 0);
        Put32(h, 0);
        Put32(h, 0);
        for (int v : {960, 960, 254, 254})
            Put32(h, v);  // 96 dpi reference device
        QByteArray out = h + body;
        Put32(out, 14);
        Put32(out, 20);
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, 20);
        return out;
    }
};
