/*
 * Puts the age that packetPasswordCheckAge() reports for one packet Id into a badge and, when it
 * asks for one, shows a reminder box. refresh() alone fills both; it runs at the end of
 * construction, on a change of appearance and whenever the shared password check notifier changes.
 */
#include "browse/ui/password_check_status.h"

#include "i18n/translate.h"
#include "ui/appearance.h"
#include "ui/badge.h"
#include "ui/icons.h"
#include "ui/notice_box.h"
#include "workflows/password_check_age.h"
#include "workflows/password_check_record.h"

#include <QVBoxLayout>

PasswordCheckStatus::PasswordCheckStatus(const QString& id, QWidget* parent)
    : QWidget(parent)
    , id_(id)
    , age_(new Badge(QString(), Tone::Neutral, this))
    , reminder_(new NoticeBox(icons::warning, Tone::Warning, this)) {
    setObjectName(QStringLiteral("passwordCheckStatus"));
    age_->setObjectName(QStringLiteral("passwordCheckAge"));
    reminder_->setObjectName(QStringLiteral("passwordCheckReminder"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(age_, 0, Qt::AlignLeft);
    column->addWidget(reminder_);
    refresh();
    onAppearanceChanged(this, [this] { refresh(); });
    connect(&passwordChecksNotifier(), &ObservableInt::changed, this,
            &PasswordCheckStatus::refresh);
}

void PasswordCheckStatus::refresh() {
    const PasswordCheckAge age = packetPasswordCheckAge(id_);
    age_->setText(age.text);
    // One flag drives tone, icon and reminder, so the three cannot disagree. A hidden reminder
    // also gives up its space in the column.
    age_->setTone(age.remind ? Tone::Warning : Tone::Success);
    age_->setIcon(age.remind ? icons::warning : icons::key);
    reminder_->setText(translate(QStringLiteral("pwcheck_reminder")));
    reminder_->setVisible(age.remind);
}
