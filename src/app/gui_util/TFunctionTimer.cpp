/*
 * Measures the time between construction and destruction in seconds and prints it through a
 * printf-like function. The destructor asks ReportText for the text, which settles the format and
 * has FormatTimeSpan fill in the numbers.
 */
#include "app/gui_util/TFunctionTimer.h"

TFunctionTimer::TFunctionTimer(const QString& message, TPrinter printer)
    : m_start(QDateTime::currentDateTime()), m_message(message), m_printer(printer) {}

TFunctionTimer::~TFunctionTimer() {
    if (!m_printer)
        return;
    const qint64 seconds = m_start.secsTo(QDateTime::currentDateTime());
    // The text is passed as an argument, not as the format, so percent signs left in it are not
    // interpreted by the printer.
    m_printer("%s", ReportText(seconds).toUtf8().constData());
}

QString TFunctionTimer::ReportText(qint64 seconds) const {
    QString format = m_message;
    if (format.isEmpty()) {
        // arg() replaces only numbered places, here %1 with the address in hexadecimal; %H, %M and
        // %S stay for FormatTimeSpan.
        format = QStringLiteral("Timer: %1 took: %H:%M:%S\n").arg(reinterpret_cast<quintptr>(this), 0, 16);
    } else {
        // The limit applies to the format, before the numbers go in. A message of 150 characters
        // is cut to 100 and then, unless that ends in a line feed, to 99 plus one.
        format.truncate(100);
        if (!format.endsWith(u'\n')) {
            format.truncate(99);
            format += u'\n';
        }
    }
    return FormatTimeSpan(format, seconds);
}

QString TFunctionTimer::FormatTimeSpan(const QString& format, qint64 seconds) {
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    QString result;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A percent sign at the very end has no code after it and is copied.
        if (c != u'%' || i + 1 == format.size()) {
            result += c;
            continue;
        }
        const QChar code = format[++i];
        // Hours, minutes and seconds are remainders, days the full count: 90061 seconds with "%D
        // %H:%M:%S" give "1 01:01:01". An unknown code is kept with its percent sign.
        if (code == u'D')
            result += QString::number(seconds / 86400);
        else if (code == u'H')
            result += two(seconds / 3600 % 24);
        else if (code == u'M')
            result += two(seconds / 60 % 60);
        else if (code == u'S')
            result += two(seconds % 60);
        else if (code == u'%')
            result += u'%';
        else
            result += QString(u'%') + code;
    }
    return result;
}
