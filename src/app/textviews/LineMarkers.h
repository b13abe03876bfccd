#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Marker numbers shared by every text window.
enum TLineMarker : std::uint8_t { kMarkerError = 0, kMarkerWarning = 1, kMarkerInfo = 2, kMarkerCommand = 3 };
// The bit set of markers 0 to 2, the ones that stand for a message.
inline constexpr std::uint8_t kMessageMarkerMask =
    (1u << kMarkerError) | (1u << kMarkerWarning) | (1u << kMarkerInfo);
inline constexpr std::uint8_t kAllMarkersMask = kMessageMarkerMask | (1u << kMarkerCommand);

// Message texts are told apart by case-sensitive words: "Error " (or
// "Error:", "Error,", "Error;"), "Warning" or "warning", "Info".
bool IsErrorMessage(const QString& text);
bool IsWarningMessage(const QString& text);
bool IsInfoMessage(const QString& text);

// The markers a transcript line carries, as a bit set of the numbers above:
// error on its own, then warning, else information, else an echoed command.
std::uint8_t ClassifyTranscriptLine(const QString& line);
// The markers a recorded file message puts on its line: each test on its own,
// so one message may set several.
std::uint8_t ClassifyFileMessage(const QString& text);

// One message sorted into a single kind: error, else warning, else information.
enum class TMessageKind { None, Error, Warning, Info };
TMessageKind SortMessage(const QString& text);
// What a line's tooltip shows of its messages: the first error, else the
// first warning, else the first information; empty when none is one.
QString PickTooltipText(const QStringList& messages);

// The dots the text views draw, one marker number each. Scintilla draws
// higher numbers over lower ones, so the error dot lies on top.
enum TDotMarker : int { kDotInfo = 5, kDotWarning = 6, kDotError = 7 };
// The dot markers that go with a set of message markers.
unsigned DotMarkerMask(unsigned markers);
