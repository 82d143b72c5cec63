#pragma once

#include "browse/sheet_export.h"

class QWidget;

// Exports the packet as an HTML or PDF sheet into the packet folder of every selected location,
// for `screen`: asks once for the sensitive-export warning, builds the sheet on a worker and
// tells the outcome on `screen` while it is shown. Each call is an export of its own.
void exportSheet(QWidget* screen, const SeedPacket& packet, SheetKind kind,
                 FileLayer& files = diskFiles());
