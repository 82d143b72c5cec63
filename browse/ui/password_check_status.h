#pragma once

#include <QWidget>

class Badge;
class NoticeBox;

// How long ago the packet's password was last checked, as a pill; when it never was, or not
// for a year, the pill turns amber and a reminder shows below it. Reads the record again after
// every check and on a change of language or theme.
class PasswordCheckStatus : public QWidget {
    Q_OBJECT
public:
    explicit PasswordCheckStatus(const QString& id, QWidget* parent = nullptr);

private:
    void refresh();

    QString id_;
    Badge* age_;
    NoticeBox* reminder_;
};
