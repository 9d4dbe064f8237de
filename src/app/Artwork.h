#pragma once
// The program's own pictures: the 29 command images of the main frame and
// the application icon, drawn in code.
#include <QImage>
#include <QList>

QList<QImage> CommandImages();  // imgCount images of 16 x 16, ARGB, by the indices of designer/FrameImages.h
QImage ApplicationIcon();       // 32 x 32
