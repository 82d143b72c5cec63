#pragma once

#include <QLabel>

// The label above a group of rows or cards ("SECURITY", "NAVIGATION"): small, bold, widely
// spaced, muted. It follows the palette by itself; the text is the owner's.
class SectionLabel : public QLabel {
    Q_OBJECT
public:
    explicit SectionLabel(const QString& text = QString(), QWidget* parent = nullptr);
};
