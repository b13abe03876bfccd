#pragma once

// How the engine's output becomes transcript lines: the output and status
// handlers, the splitting at line feeds, the cutting of over-long lines and the
// parse of lines that name a source file and line.

#include <QString>
#include <cstdarg>
#include <cstdio>

class THVRReportDoc;
class TTranscriptSink;

// The engine's output handler; before the start-up checks ended into the pending output.
int TranscriptIOHandler(FILE* stream, int character, const char* text, const char* format, va_list args);
int WriteTranscriptText(FILE* stream, int character, const char* text, const char* format, va_list args);
// One text on the same road (the Tcl output channels write through it).
int WriteTranscriptOutput(const QString& text);
// The engine's status-line handler; always 1.
int StatusIOHandler(int unused, const char* format, va_list args);

int AppendTranscriptText(THVRReportDoc* doc, const QString& text);
// Into the transcript, or into the pending output when there is none.
int WriteTranscriptString(TTranscriptSink* doc, const QString& text);
int WriteTranscriptChar(TTranscriptSink* doc, char character);
int WriteTranscriptFormat(TTranscriptSink* doc, const char* format, va_list args);
void EmitTranscriptLine(THVRReportDoc* doc, const QString& line);
void WrapTranscriptBuffer(THVRReportDoc* doc, int length = 2048, int slack = 40);
void FlushPendingTranscriptLines(THVRReportDoc* doc);

// A message line names its source: "<file>", any text, "line", number, ':' message.
bool ParseFileLine(const QString& line, QString& file, int& lineNumber, QString& message);
