#pragma once
// Report files made up for the benchmarks: the given number of elements,
// all seven kinds in turn, spread over the given number of bands in turn, in
// the layout the editor writes.
#include <QByteArray>

QByteArray GenerateReport(int elements, int bands);

// A report of one band and count small sections that are no element (a
// section with a Parent key only, about 24 bytes each): what the reader
// keeps of sections it does not use.
QByteArray GenerateSmallSections(int count);

// A report of one band holding one label whose caption is about the given
// number of bytes (words of ten letters and a blank).
QByteArray GenerateLongCaption(qsizetype bytes);
