#pragma once

#include <QDateTime>
#include <QString>

// Reports, when destroyed, how long it lived: the message is a time-span
// format (%D days, %H hours, %M minutes, %S seconds, %% a percent sign)
// handed to the printer as its "%s" argument.
class TFunctionTimer {
public:
    using TPrinter = int (*)(const char* format, ...);

    TFunctionTimer(const QString& message, TPrinter printer);
    ~TFunctionTimer();
    TFunctionTimer(const TFunctionTimer&) = delete;
    TFunctionTimer& operator=(const TFunctionTimer&) = delete;

    // The report text for a span of seconds: the message cut to 99
    // characters and a line feed (100 when it ends in one), or a default
    // naming the timer when it is empty.
    QString ReportText(qint64 seconds) const;
    static QString FormatTimeSpan(const QString& format, qint64 seconds);

private:
    QDateTime m_start;
    QString m_message;
    TPrinter m_printer;
};
