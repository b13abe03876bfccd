/*
 * Carries text from the engine's handlers towards the transcript. Characters, strings and formats
 * all end in WriteTranscriptString, which hands them to a sink or, without one, to the pending
 * output. AppendTranscriptText cuts text at line feeds, keeps the unfinished rest in the
 * document's partial line for the next call and has over-long lines cut by WrapTranscriptBuffer.
 * Emitting a line pumps events, which may bring more output, so a line is taken out of the partial
 * line before it is emitted.
 */
#include "app/textviews/TranscriptOutput.h"

#include "app/gui_util/AppInitialized.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/UpdatePump.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/TPendingOutput.h"
#include "app/textviews/TReportController.h"

#include <QPointer>
#include <cstdlib>

namespace {

bool IsBlankOrLineEnd(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

QString TrimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlankOrLineEnd(text[begin]))
        ++begin;
    while (end > begin && IsBlankOrLineEnd(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

// Reads a signed decimal number as "%d" does; 0 when the text holds none.
int ReadDecimal(const QString& text) {
    QByteArray bytes = text.toLatin1();
    return static_cast<int>(std::strtol(bytes.constData(), nullptr, 10));
}

// The arguments are walked through a copy, so the caller's va_list stays usable. A negative length
// means that formatting failed and gives an empty text.
QString FormatText(const char* format, va_list args) {
    char* buffer = nullptr;
    va_list copy;
    va_copy(copy, args);
    int length = vasprintf(&buffer, format, copy);
    va_end(copy);
    QString text = length >= 0 ? QString::fromUtf8(buffer, length) : QString();
    std::free(buffer);
    return text;
}

TTranscriptSink* TargetDocument() {
    TCommandHost* host = GetCommandHost();
    return host ? host->GetTranscript(false) : nullptr;
}

} // namespace

// Before the start-up checks ended there is no transcript to write to: the
// output waits in the pending output, which the transcript shows at its top.
int TranscriptIOHandler(FILE*, int character, const char* text, const char* format, va_list args) {
    TTranscriptSink* doc = IsAppInitialized() ? TargetDocument() : nullptr;
    // One call writes one thing: a nonzero character wins over the text, and the text over the
    // format. With none of them nothing is written, yet the answer is still 1.
    if (character != 0)
        WriteTranscriptChar(doc, static_cast<char>(character));
    else if (text)
        WriteTranscriptString(doc, QString::fromUtf8(text));
    else if (format)
        WriteTranscriptFormat(doc, format, args);
    return 1;
}

int WriteTranscriptText(FILE* stream, int character, const char* text, const char* format, va_list args) {
    return TranscriptIOHandler(stream, character, text, format, args);
}

// Unlike the handler, this refuses text before the start-up checks ended: it answers 0 and stores
// nothing. Later, text without a transcript goes to the pending output.
int WriteTranscriptOutput(const QString& text) {
    if (!IsAppInitialized())
        return 0;
    WriteTranscriptString(TargetDocument(), text);
    return 1;
}

int StatusIOHandler(int, const char* format, va_list args) {
    // Trimming comes before the line ends turn into blanks, so a final line feed leaves no blank
    // behind.
    QString text = TrimBlanks(FormatText(format, args));
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    TCommandHost* host = GetCommandHost();
    if (!host)
        return 1;
    // A single character is added to the status, so "." after "Loading" shows "Loading."; a longer
    // text replaces it, and an empty one clears it.
    host->SetStatusText(text.size() == 1 ? host->GetStatusText() + text : text);
    return 1;
}

int WriteTranscriptString(TTranscriptSink* doc, const QString& text) {
    if (doc)
        doc->AppendText(text);
    else
        TPendingOutput::Append(text);
    return 1;
}

int WriteTranscriptChar(TTranscriptSink* doc, char character) {
    return WriteTranscriptString(doc, QString(QLatin1Char(character)));
}

int WriteTranscriptFormat(TTranscriptSink* doc, const char* format, va_list args) {
    return WriteTranscriptString(doc, FormatText(format, args));
}

int AppendTranscriptText(THVRReportDoc* doc, const QString& text) {
    // Showing a line may pump events, and an event may close the transcript.
    QPointer<THVRReportDoc> guard(doc);
    // Complete lines still waiting in the partial line must come out first, or the new text would
    // be joined on behind them.
    if (doc->IsFlushPending())
        FlushPendingTranscriptLines(doc);
    qsizetype start = 0;
    for (qsizetype feed = text.indexOf(QLatin1Char('\n')); feed >= 0 && guard;
         feed = text.indexOf(QLatin1Char('\n'), start)) {
        // The partial line holds what earlier calls left: "ab" and then "cd\nef" emit "abcd" and
        // leave "ef".
        QString& partial = doc->PartialLine();
        if (partial.isEmpty()) {
            partial = text.mid(start, feed - start);
        } else {
            partial.append(QStringView(text).mid(start, feed - start));
        }
        WrapTranscriptBuffer(doc);
        QString line = std::move(doc->PartialLine());
        // A moved-from string has no promised content, so it is emptied outright before events can
        // append to it.
        doc->PartialLine() = QString();
        EmitTranscriptLine(doc, line);
        start = feed + 1;
    }
    // The rest is not wrapped here; however long, it waits whole until a later call brings its
    // line feed.
    if (guard && start < text.size())
        doc->PartialLine().append(QStringView(text).mid(start));
    return 1;
}

void FlushPendingTranscriptLines(THVRReportDoc* doc) {
    QPointer<THVRReportDoc> guard(doc);
    // Cleared before the first line is emitted, so that output arriving during the pumped events
    // does not start a second flush.
    doc->SetFlushPending(false);
    for (qsizetype feed = doc->PartialLine().indexOf(QLatin1Char('\n')); feed >= 0 && guard;
         feed = doc->PartialLine().indexOf(QLatin1Char('\n'))) {
        QString line = doc->PartialLine().left(feed);
        doc->PartialLine().remove(0, feed + 1);
        EmitTranscriptLine(doc, line);
    }
}

// Cuts pieces while at least length + slack characters are left, 2088 by default. Each piece has
// length characters plus those up to the first blank within the slack, or the full slack when
// there is none. With 2100 characters and a blank at index 2058, the piece has 2058 characters and
// the remaining 42 begin with that blank.
void WrapTranscriptBuffer(THVRReportDoc* doc, int length, int slack) {
    QPointer<THVRReportDoc> guard(doc);
    while (guard && doc->PartialLine().size() >= length + slack) {
        QString& partial = doc->PartialLine();
        QString chunk = partial.left(length);
        partial.remove(0, length);
        qsizetype k = slack;
        for (qsizetype i = 0; i < partial.size() && i <= slack; ++i) {
            QChar c = partial.at(i);
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')) {
                k = i;
                break;
            }
        }
        chunk += partial.left(k);
        partial.remove(0, k);
        EmitTranscriptLine(doc, chunk);
    }
}

void EmitTranscriptLine(THVRReportDoc* doc, const QString& line) {
    TReportController::AddLine(doc, line);
    doc->ScheduleViewUpdate();
    // Pumping comes last, since an event may close the document and doc must not be used after
    // that.
    UpdatePump();
}

bool ParseFileLine(const QString& line, QString& file, int& lineNumber, QString& message) {
    if (line.isEmpty() || line.at(0) != QLatin1Char('"'))
        return false;
    qsizetype closing = line.indexOf(QLatin1Char('"'), 1);
    if (closing < 0)
        return false;
    qsizetype word = line.indexOf(QLatin1String("line"), closing + 1);
    if (word < 0)
        return false;
    // Searched from behind "line", so a colon inside the quoted path or before that word is not
    // taken for the end of the number.
    qsizetype colon = line.indexOf(QLatin1Char(':'), word + 4);
    if (colon < 0)
        return false;
    file = line.mid(1, closing - 1);
    message = TrimBlanks(QStringView(line).mid(colon + 1));
    lineNumber = ReadDecimal(TrimBlanks(QStringView(line).mid(word + 4, colon - word - 4)));
    return true;
}
