#pragma once
// Report files made up for the benchmarks: the given number of elements,
// all seven kinds in turn, spread over the given number of bands in turn, in
// the layout the editor writes.
#include <QByteArray>

QByteArray GenerateReport(int elements, int bands);
