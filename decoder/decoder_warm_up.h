#pragma once

#include "scan/scan_format.h"

// Loads what decoding `format` needs from disk while files can still be opened: Qt's image
// plugin of the format, or the PDF renderer with its font configuration.
void warmUpDecoding(ScanFormat format);
