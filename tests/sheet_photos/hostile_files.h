#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Small files that keep a decoder busy for minutes or take a gigabyte, made in code instead of
// kept as files: the scan tests, the decode benchmark and the image fuzzer's seeds share them.

// A progressive JPEG of `side` x `side` grey pixels made of `scans` empty scans: each is a pass
// over the whole image.
QByteArray jpegOfEmptyScans(int side, int scans);

// A page that draws a form `depth` levels deep, each level drawing the one below `fanOut`
// times: fanOut^depth fills from a few hundred bytes.
QByteArray pdfOfNestedForms(int depth, int fanOut);

// `pages` pages of the largest size a PDF allows, each filled by `stripes` overlapping bands.
QByteArray pdfOfStripedPages(int pages, int stripes);

// One page showing a grey image of `side` x `side` pixels, its data compressed from nothing.
QByteArray pdfOfOneImage(int side);

struct HostileFile {
    QString name;
    QByteArray bytes;
};

// The files as measured: a 49-megapixel JPEG of 20 000 scans, 10^7 nested fills, 20 striped
// pages, a 60 000 x 60 000 image.
QList<HostileFile> hostileFiles();
