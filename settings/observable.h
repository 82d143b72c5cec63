/*
 * Holds a single string, boolean or integer and tells listeners when it changes. After
 * construction a value changes through set, which stores it before it emits, so a slot that reads
 * value() finds the new one. Since an equal value ends there, two observables that copy each other
 * come to rest once they agree.
 */
#pragma once

#include <QObject>
#include <QString>

// App-wide observable values. Writing the value already held notifies nobody.
class ObservableString : public QObject {
    Q_OBJECT
public:
    explicit ObservableString(QString initial)
        : value_(std::move(initial)) {}
    const QString& value() const { return value_; }
    void set(const QString& value) {
        if (value == value_)
            return;
        value_ = value;
        Q_EMIT changed(value_);
    }
Q_SIGNALS:
    void changed(const QString& value);

private:
    QString value_;
};

class ObservableBool : public QObject {
    Q_OBJECT
public:
    explicit ObservableBool(bool initial)
        : value_(initial) {}
    bool value() const { return value_; }
    void set(bool value) {
        if (value == value_)
            return;
        value_ = value;
        Q_EMIT changed(value_);
    }
Q_SIGNALS:
    void changed(bool value);

private:
    bool value_;
};

class ObservableInt : public QObject {
    Q_OBJECT
public:
    explicit ObservableInt(int initial)
        : value_(initial) {}
    int value() const { return value_; }
    void set(int value) {
        if (value == value_)
            return;
        value_ = value;
        Q_EMIT changed(value_);
    }
    // Goes through set so that listeners hear of it: 4 becomes 5 and changed(5) is emitted.
    void increment() { set(value_ + 1); }
Q_SIGNALS:
    void changed(int value);

private:
    int value_;
};
