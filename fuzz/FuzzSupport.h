#pragma once
// What the fuzz targets share: one headless application object for the
// whole run, and the verdict on a road's result.

class QString;
class TApplication;

// Creates the application object on first use, on the offscreen platform.
TApplication& FuzzApplication();

// A road's verdict: an empty text passes; any other is printed and ends the
// run as a finding.
void HoldOrTrap(const QString& fault);
