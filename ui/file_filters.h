#pragma once

#include <QString>

// Name filters for the file picker (FilePicker::pickFile), in the language in use:
//
//   picker.pickFile(title, folder, {scanFileFilter(), allFilesFilter()});
//
// The patterns of the photos, scans and PDF sheets whose QR codes the app reads:
// "*.png *.jpg … *.pdf".
QString scanFilePatterns();
// "Photos, scans and PDFs (*.png … *.pdf)".
QString scanFileFilter();
// "All files (*)".
QString allFilesFilter();
