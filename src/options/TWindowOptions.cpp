/*
 * Keeps the window layout in the WindowState section of ini files and puts it back. The global
 * file holds the placements of the main window and the transcript frame and the split percentage,
 * while the project file holds the list of open documents with a placement for each. The windows
 * come from the current TWindowStateHost, and without one no placement is read or written. A
 * placement travels as one text of ten comma-separated numbers, made by GetWindowPlacementText and
 * taken apart by ApplyWindowPlacementText. The SaveWin option decides whether layout is saved, but
 * loading does not ask it.
 */
#include "options/TWindowOptions.h"

#include "options/OptionText.h"
#include "options/ProfileStore.h"
#include "options/TFloatOption.h"
#include "options/TIntOption.h"
#include "options/TShortOption.h"
#include "options/TStringOption.h"
#include "options/TWindowStateHost.h"

#include <QStringList>
#include <QWidget>

namespace {

const QString kSection = QStringLiteral("WindowState");
// These values are stored as the second number of a placement text, so changing them would alter
// the meaning of files already written.
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;

// The rectangle of a placement's edges; a null rectangle when the edges give
// no window a screen can hold.
QRect NormalRectangle(qint64 left, qint64 top, qint64 right, qint64 bottom) {
    // The edges are 64-bit so that right - left cannot overflow for any pair of int values read
    // from a file. Edges 100, 50, 900, 650 give a window of 800 by 600 at (100, 50). A size of 0
    // by 0 passes the test below but makes a null QRect as well, so the caller rejects it too.
    const auto fits = [](qint64 number) { return number >= -QWIDGETSIZE_MAX && number <= QWIDGETSIZE_MAX; };
    const qint64 width = right - left;
    const qint64 height = bottom - top;
    if (!fits(left) || !fits(top) || width < 0 || height < 0 || width > QWIDGETSIZE_MAX ||
        height > QWIDGETSIZE_MAX)
        return QRect();
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                 static_cast<int>(height));
}

QString ReadEntry(const QString& file, const QString& key) {
    TStringOption entry;
    entry.ReadProfile(kSection, key, file);
    return entry;
}

void WriteEntry(const QString& file, const QString& key, const QString& text) {
    TStringOption entry;
    entry = text;
    entry.WriteProfile(kSection, key, file);
}

} // namespace

// Minimized is tested first, so a window that is both minimized and maximized is stored as
// minimized, or as normal where that is not allowed.
QString GetWindowPlacementText(QWidget* window, bool allowMinimized) {
    int show = kShowNormal;
    if (window->isMinimized())
        show = allowMinimized ? kShowMinimized : kShowNormal;
    else if (window->isMaximized())
        show = kShowMaximized;
    // The normal geometry is the one a maximized window returns to. Qt gives no valid one for
    // child widgets, so their current geometry is used.
    const QRect normal = window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
    // The last two numbers are left + width and top + height, not QRect's right() and bottom(),
    // which are one less; NormalRectangle subtracts them back to the same size. A normal window of
    // 800 by 600 at (100, 50) gives "0,1,-1,-1,-1,-1,100,50,900,650".
    return QStringLiteral("0,%1,-1,-1,-1,-1,%2,%3,%4,%5")
        .arg(show)
        .arg(normal.left())
        .arg(normal.top())
        .arg(normal.left() + normal.width())
        .arg(normal.top() + normal.height());
}

// All checks come before the first change to the window, so a text that is refused leaves it as it
// was. Fields after the tenth are ignored, but each of the ten must be an integer, even those that
// are not used.
bool ApplyWindowPlacementText(QWidget* window, const QString& text, bool allowMinimized) {
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() < 10)
        return false;
    int numbers[10];
    for (int i = 0; i < 10; ++i) {
        bool ok = false;
        numbers[i] = fields[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    const QRect normal = NormalRectangle(numbers[6], numbers[7], numbers[8], numbers[9]);
    if (normal.isNull())
        return false;
    int show = numbers[1];
    if (!allowMinimized && show == kShowMinimized)
        show = kShowNormal;
    // The rectangle is set before the state, so a maximized or minimized window has it to return
    // to.
    window->setGeometry(normal);
    if (show == kShowMinimized)
        window->showMinimized();
    else if (show == kShowMaximized)
        window->showMaximized();
    else if (window->isMinimized() || window->isMaximized())
        window->showNormal();
    return true;
}

TWindowOptions::TWindowOptions() : TOptionBaseClass(kSection) {
    RegisterOptions();
    SetDefaults(false);
    SetModified(false);
}

// Registration passes the address of this object's own m_saveWin, so a copy builds a fresh base
// and registers again before it takes over the values.
TWindowOptions::TWindowOptions(const TWindowOptions& other) : TOptionBaseClass(kSection) {
    RegisterOptions();
    AssignFrom(other);
    SetModified(false);
}

void TWindowOptions::RegisterOptions() {
    AddOption(&m_saveWin, QStringLiteral("SaveWin"), 1, true);
}

// A call with true changes nothing; the constructor passes false to have the defaults set.
void TWindowOptions::SetDefaults(bool flag) {
    if (!flag)
        TOptionBaseClass::SetDefaults(flag);
}

// The steps run in order and stop at the first placement that is missing or unusable: without a
// main window entry, neither the transcript frame nor the split is restored. A failed read of the
// options stops nothing and only shows in the result.
bool TWindowOptions::LoadGlobal(const QString& file) {
    const bool read = ReadOptions(true, file);
    // Without windows there is no placement to restore, as at a first start.
    TWindowStateHost* host = TWindowStateHost::Current();
    if (!host ||
        !LoadWindowPlacement(host->GetMainWindow(), file, kSection, QStringLiteral("WindowPos"), false))
        return false;
    if (!LoadWindowPlacement(host->GetTranscriptFrame(), file, kSection, QStringLiteral("ReportWindowPos"),
                             true))
        return false;
    // The percentage is loaded first in this expression, so a false read cannot short-circuit it.
    return LoadCommandLinePercentage(file) && read;
}

void TWindowOptions::SaveGlobal(bool reset, const QString& file) {
    WriteOptions(true, reset, file);
    TWindowStateHost* host = TWindowStateHost::Current();
    // When saving is off, a null window is passed on and SaveWindowPlacement writes nothing. The
    // options themselves, SaveWin among them, are written before this in either case.
    const bool save = IsSaveWin() && host;
    SaveWindowPlacement(save ? host->GetMainWindow() : nullptr, file, kSection, QStringLiteral("WindowPos"),
                        false);
    SaveWindowPlacement(save ? host->GetTranscriptFrame() : nullptr, file, kSection,
                        QStringLiteral("ReportWindowPos"), true);
    if (IsSaveWin())
        SaveCommandLinePercentage(file);
}

bool TWindowOptions::LoadProject(const QString& file) {
    return RestoreOpenDocuments(file);
}

void TWindowOptions::SaveProject(bool, const QString& file) {
    SaveOpenDocuments(file);
}

bool TWindowOptions::LoadWindowPlacement(QWidget* window, const QString& file, const QString& section,
                                         const QString& key, bool allowMinimized) {
    if (!window)
        return false;
    TStringOption entry;
    entry.ReadProfile(section, key, file);
    // An absent entry reads as empty text and is reported as false, which LoadGlobal takes as the
    // end of its restoring.
    if (entry.IsEmpty())
        return false;
    return ApplyWindowPlacementText(window, entry, allowMinimized);
}

void TWindowOptions::SaveWindowPlacement(QWidget* window, const QString& file, const QString& section,
                                         const QString& key, bool allowMinimized) {
    if (!window)
        return;
    TStringOption entry;
    entry = GetWindowPlacementText(window, allowMinimized);
    entry.WriteProfile(section, key, file);
}

// Returns true on every path, so a missing frame or percentage does not make LoadGlobal fail.
bool TWindowOptions::LoadCommandLinePercentage(const QString& file) {
    TWindowStateHost* host = TWindowStateHost::Current();
    if (!host || !host->GetTranscriptFrame())
        return true;
    TFloatOption percentage;
    percentage.ReadProfile(kSection, QStringLiteral("CommandLinePercentage"), file);
    float value = percentage;
    // Zero leaves the split as it is. Of the other values, 97 becomes 76 and 0.5 becomes 20, so
    // that neither pane is squeezed away, while 60 is used unchanged.
    if (value == 0.0f)
        return true;
    // Its whole part decides, compared as a real number: any float may be
    // stored, and most do not fit an integer.
    if (value >= 95.0f)
        value = 76.0f;
    else if (value > -1.0f && value < 1.0f)
        value = 20.0f;
    host->SetSplitPercentage(value);
    return true;
}

void TWindowOptions::SaveCommandLinePercentage(const QString& file) {
    TWindowStateHost* host = TWindowStateHost::Current();
    if (!host || !host->GetTranscriptFrame())
        return;
    TFloatOption percentage;
    percentage = host->GetSplitPercentage();
    percentage.WriteProfile(kSection, QStringLiteral("CommandLinePercentage"), file);
}

void TWindowOptions::SaveOpenDocuments(const QString& file) {
    if (file.isEmpty())
        return;
    TIntOption count;
    TWindowStateHost* host = TWindowStateHost::Current();
    if (IsSaveWin() && host) {
        int n = 0;
        // n advances only for documents that are stored, so the numbers have no gaps: with the
        // second of three documents lacking a frame, the others become Document-0 and Document-1
        // and the count is 2.
        for (const TWindowStateHost::Document& document : host->GetOpenDocuments()) {
            if (document.path.isEmpty() || !document.frame)
                continue;
            SaveWindowPlacement(document.frame, file, kSection, QStringLiteral("Document-%1").arg(n), true);
            WriteEntry(file, QStringLiteral("Document Name-%1").arg(n), document.path);
            ++n;
        }
        count = n;
    }
    // Written even when no documents were saved, so that the count of an earlier session does not
    // remain. Entries numbered beyond the new count are not removed here; the reader stops before
    // them.
    count.WriteProfile(kSection, QStringLiteral("Open Documents"), file);
}

bool TWindowOptions::RestoreOpenDocuments(const QString& file) {
    if (file.isEmpty())
        return true;
    const QString countKey = QStringLiteral("Open Documents");
    TIntOption count;
    count.ReadProfile(kSection, countKey, file);
    // Each document has entries of its own: no more can be listed than the
    // section holds.
    int documents = count;
    const int held = profilestore::KeyCount(kSection, file);
    // A damaged count could otherwise make the loop run for a very long time: 1000000 in a section
    // of 5 keys is cut to 5. The bound is generous, as each document takes two keys, and the
    // surplus numbers are skipped below for their empty path. A negative count opens nothing.
    if (documents > held) {
        profilestore::NoteCountBounded(kSection, countKey, optiontext::FormatHex(documents), held);
        documents = held;
    }
    TWindowStateHost* host = TWindowStateHost::Current();
    for (int i = 0; host && i < documents; ++i) {
        const QString placement = ReadEntry(file, QStringLiteral("Document-%1").arg(i));
        const QString path = ReadEntry(file, QStringLiteral("Document Name-%1").arg(i));
        if (path.isEmpty())
            continue;
        // The document is opened before its placement is applied, and the outcome of the latter is
        // ignored: with a missing or bad placement it stays open where the host put it. A document
        // that yields no frame does not stop the rest.
        if (QWidget* frame = host->OpenDocument(path))
            ApplyWindowPlacementText(frame, placement, true);
    }
    return true;
}
