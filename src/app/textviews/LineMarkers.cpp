/*
 * Sorts message texts by the words they contain and turns the outcome into marker bits. The three
 * word tests feed the classifiers, which build a line's bit set, and SortMessage, which settles on
 * one kind for the tooltip choice. DotMarkerMask then maps message bits to the dots.
 */
#include "app/textviews/LineMarkers.h"

bool IsErrorMessage(const QString& text) {
    static const QLatin1String word("Error");
    // A hit with the wrong follower does not end the search: "ErrorCount Error: x" fails at the
    // first word and succeeds at the second. A text that ends in "Error" does not count.
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const qsizetype next = at + word.size();
        if (next < text.size()) {
            const QChar c = text.at(next);
            if (c == QLatin1Char(' ') || c == QLatin1Char(':') || c == QLatin1Char(',') ||
                c == QLatin1Char(';'))
                return true;
        }
    }
    return false;
}

bool IsWarningMessage(const QString& text) {
    return text.contains(QLatin1String("Warning")) || text.contains(QLatin1String("warning"));
}

bool IsInfoMessage(const QString& text) {
    return text.contains(QLatin1String("Info"));
}

std::uint8_t ClassifyTranscriptLine(const QString& line) {
    std::uint8_t markers = 0;
    if (IsErrorMessage(line))
        markers |= 1u << kMarkerError;
    // "Error: Warning, Info" gives 3 here, as the warning hides the information, but 7 in
    // ClassifyFileMessage.
    if (IsWarningMessage(line))
        markers |= 1u << kMarkerWarning;
    else if (IsInfoMessage(line))
        markers |= 1u << kMarkerInfo;
    else if (line.startsWith(QLatin1String("->")))
        markers |= 1u << kMarkerCommand;
    return markers;
}

std::uint8_t ClassifyFileMessage(const QString& text) {
    std::uint8_t markers = 0;
    if (IsErrorMessage(text))
        markers |= 1u << kMarkerError;
    if (IsWarningMessage(text))
        markers |= 1u << kMarkerWarning;
    if (IsInfoMessage(text))
        markers |= 1u << kMarkerInfo;
    if (text.startsWith(QLatin1String("->")))
        markers |= 1u << kMarkerCommand;
    return markers;
}

TMessageKind SortMessage(const QString& text) {
    if (IsErrorMessage(text))
        return TMessageKind::Error;
    if (IsWarningMessage(text))
        return TMessageKind::Warning;
    if (IsInfoMessage(text))
        return TMessageKind::Info;
    return TMessageKind::None;
}

QString PickTooltipText(const QStringList& messages) {
    // The kind is the outer loop, so an error late in the list wins over an earlier warning.
    for (TMessageKind kind : {TMessageKind::Error, TMessageKind::Warning, TMessageKind::Info})
        for (const QString& message : messages)
            if (SortMessage(message) == kind)
                return message;
    return QString();
}

// Markers 3 (error and warning) become 192, bits 7 and 6. The command marker has no dot and is
// dropped.
unsigned DotMarkerMask(unsigned markers) {
    unsigned dots = 0;
    if (markers & (1u << kMarkerError))
        dots |= 1u << kDotError;
    if (markers & (1u << kMarkerWarning))
        dots |= 1u << kDotWarning;
    if (markers & (1u << kMarkerInfo))
        dots |= 1u << kDotInfo;
    return dots;
}
