#pragma once
// What the fuzz targets share: one headless application object for the
// whole run.

class TApplication;

// Creates the application object on first use, on the offscreen platform.
TApplication& FuzzApplication();

class QString;

// A road's verdict: an empty text passes; any other is printed and ends the
// run as a finding.
void HoldOrTrap(const QString& fault);
