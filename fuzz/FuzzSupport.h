#pragma once
// What the fuzz targets share: one headless application object for the
// whole run.

class TApplication;

// Creates the application object on first use, on the offscreen platform.
TApplication& FuzzApplication();
