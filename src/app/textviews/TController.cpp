/*
 * Serves a text view as its command handler, gutter model and word finder, and marks lines that
 * have messages. Commands are bound once in the constructor and act on the view or its model when
 * they run. The gutter state is a mode, a digit count and widths, set together by ApplyGutterMode
 * and read by the width getters. Message lines are marked from the host's message index, and
 * GotoNextMessage later walks those markers, so it finds nothing until lines have been marked.
 */
#include "app/textviews/TController.h"

#include "app/docview/StandardCommandIds.h"
#include "app/docview/TCommandRouter.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TFileMessageIndex.h"
#include "app/textviews/LineMarkers.h"
#include "app/textviews/THVRDoc.h"
#include "app/textviews/THVRView.h"
#include "app/textviews/TLanguageManager.h"
#include "app/textviews/TSECEdit.h"
#include "app/textviews/TSECEditLangConfig.h"
#include "app/textviews/WordRules.h"

#include <QAction>
#include <QFontMetricsF>
#include <QMenu>

// Neither step calls into the view; the handlers use it only when they run. The font made here
// follows the default gutter record until SetupGutter replaces it.
TController::TController(THVRView* view) : m_view(view) {
    CreateGutterFont();
    RegisterCommands();
}

TController::~TController() = default;

void TController::RegisterCommands() {
    const QString needsEditableSelection = QStringLiteral("Needs selected text that can be changed");
    OnCommandId(text_cmd::kToggleLineNumbers, [this] { OnToggleLineNumbers(); });
    OnUpdateCommandId(text_cmd::kToggleLineNumbers, [this](TCmdUI& ui) { ui.SetCheck(m_showLineNumbers); });
    OnCommandId(text_cmd::kNextMessage, [this] { GotoNextMessage(); });
    OnUpdateCommandId(text_cmd::kNextMessage, [this](TCmdUI& ui) {
        ui.EnableOrNeed(HasMessageLines(), QStringLiteral("Needs a line with a message"));
    });
    OnCommandId(text_cmd::kConfigureLanguage, [this] { OnConfigureLanguage(); });
    // Looks the model up on every call, so the commands follow a model that changes or turns
    // read-only. The handlers capture it by value, because this local is gone when they run.
    const auto writable = [this] { return GetModel() && !GetModel()->IsReadOnly(); };
    OnCommandId(std_cmd::kEditUndo, [this] { m_view->undo(); });
    OnUpdateCommandId(std_cmd::kEditUndo, [this, writable](TCmdUI& ui) {
        ui.EnableOrNeed(writable() && m_view->isUndoAvailable(), QStringLiteral("Needs a change to undo"));
    });
    OnCommandId(std_cmd::kEditRedo, [this] { m_view->redo(); });
    OnUpdateCommandId(std_cmd::kEditRedo, [this, writable](TCmdUI& ui) {
        ui.EnableOrNeed(writable() && m_view->isRedoAvailable(), QStringLiteral("Needs a change to redo"));
    });
    OnCommandId(std_cmd::kEditCut, [this] { m_view->cut(); });
    OnUpdateCommandId(std_cmd::kEditCut, [this, writable, needsEditableSelection](TCmdUI& ui) {
        ui.EnableOrNeed(writable() && m_view->hasSelectedText(), needsEditableSelection);
    });
    OnCommandId(std_cmd::kEditCopy, [this] { m_view->copy(); });
    OnUpdateCommandId(std_cmd::kEditCopy, [this](TCmdUI& ui) {
        ui.EnableOrNeed(m_view->hasSelectedText(), QStringLiteral("Needs selected text"));
    });
    OnCommandId(std_cmd::kEditPaste, [this] { m_view->paste(); });
    OnUpdateCommandId(std_cmd::kEditPaste, [writable](TCmdUI& ui) {
        ui.EnableOrNeed(writable(), QStringLiteral("Needs a text that can be changed"));
    });
    OnCommandId(std_cmd::kEditClear, [this] { m_view->removeSelectedText(); });
    OnUpdateCommandId(std_cmd::kEditClear, [this, writable, needsEditableSelection](TCmdUI& ui) {
        ui.EnableOrNeed(writable() && m_view->hasSelectedText(), needsEditableSelection);
    });
    OnCommandId(std_cmd::kEditSelectAll, [this] { m_view->selectAll(true); });
}

THVRDoc* TController::GetControllerDocument() const {
    return m_view->GetDocument();
}

TSECEdit* TController::GetModel() const {
    return m_view->GetModel();
}

// The font record has to be set before CreateGutterFont reads it, and the layout comes last so
// that it works with the final font.
void TController::SetupGutter() {
    m_gutterTextColor = QColor(20, 100, 200);
    m_gutterFontInfo = {QStringLiteral("Arial"), 12, 6};
    CreateGutterFont();
    ApplyGutterMode();
}

void TController::SetMarkerMarginWidth(int width) {
    m_markerMarginWidth = width;
}

int TController::GetLineNumberWidth() const {
    return gutter::LineNumberWidth(m_gutterMode, m_lineNumberWidth, GetLineNumberDigits(),
                                   m_gutterFontInfo.width);
}

int TController::GetMarkerMarginWidth() const {
    return gutter::MarkerMarginWidth(m_gutterMode, m_markerMarginWidth);
}

int TController::GetLineNumberDigits() const {
    const TSECEdit* model = GetModel();
    return gutter::LineNumberDigits(m_lineNumberDigits, model ? model->GetLineCount() : 0);
}

// The record asks a character height and width in pixels; the font is the
// record's face at the largest size up to that height whose digits are no
// wider than that width (the editor takes sizes in points, at 96 dots per
// inch).
void TController::CreateGutterFont() {
    m_gutterFont = QFont(m_gutterFontInfo.faceName);
    // With the height of 12 from SetupGutter the search starts at 12 * 0.75 = 9 points and goes
    // down in quarter points. If no size is narrow enough, the last one tried, 1.25 points,
    // remains.
    for (double points = m_gutterFontInfo.height * 0.75; points > 1.0; points -= 0.25) {
        m_gutterFont.setPointSizeF(points);
        if (QFontMetricsF(m_gutterFont).horizontalAdvance(QLatin1Char('0')) <= m_gutterFontInfo.width)
            break;
    }
}

void TController::FormatLineNumber(QString& out, int line) const {
    out = gutter::FormatLineNumber(line, GetLineNumberDigits());
}

// Mode, digits and width belong together, so all three change before the view lays out its gutter;
// a layout between them would mix old and new values.
void TController::ApplyGutterMode() {
    if (m_showLineNumbers) {
        m_gutterMode = gutter::kNumbersAndMarkers;
        m_lineNumberDigits = 5;
        m_lineNumberWidth = 35;
    } else {
        m_gutterMode = gutter::kMarkersOnly;
        m_lineNumberDigits = -1;
        m_lineNumberWidth = 15;
    }
    m_view->LayoutGutter();
}

void TController::OnToggleLineNumbers() {
    m_showLineNumbers = !m_showLineNumbers;
    ApplyGutterMode();
}

void TController::CaretPosition(int& line, int& column) const {
    m_view->getCursorPosition(&line, &column);
}

// Without a model or a language configuration no character counts as a delimiter.
bool TController::IsDelimiter(char32_t c) const {
    const TSECEdit* model = GetModel();
    const TSECEditLangConfig* config = model ? model->GetLanguageConfig() : nullptr;
    return config && config->IsInClass(static_cast<uint>(c), TSECEditLangConfig::Delimiters);
}

// Steps one run of characters from a position and answers where it ended, so the outputs can be
// fed back in as the next start. A line break counts as a word of its own. On false the outputs
// are left untouched.
bool TController::GetNextWord(QString& word, int line, int column, bool forward, int& outLine,
                              int& outColumn) const {
    const TSECEdit* model = GetModel();
    if (!model)
        return false;
    // One negative value is enough to replace both line and column with the caret's.
    if (line < 0 || column < 0)
        CaretPosition(line, column);
    const int lines = model->GetLineCount();
    if (line >= lines)
        return false;
    const QString text = model->GetLineText(line);
    if (column > text.size())
        return false;
    if (forward && column == text.size() && line < lines - 1) {
        word = QStringLiteral("\n");
        outLine = line + 1;
        outColumn = 0;
        return true;
    }
    // Going backward from column 0 lands at the end of the line above. At the very start of the
    // text the result is still true, with an empty word and position 0, 0, so a caller that loops
    // must stop on the empty word.
    if (!forward && column == 0) {
        word = line > 0 ? QStringLiteral("\n") : QString();
        outLine = std::max(line - 1, 0);
        outColumn = line > 0 ? static_cast<int>(model->GetLineText(line - 1).size()) : 0;
        return true;
    }
    const auto delimiter = [this](char32_t c) { return IsDelimiter(c); };
    const int end = words::RunEnd(text, column, forward, delimiter);
    // Backward, the run's end lies left of the column, so the two swap roles: from 2 to 5 and from
    // 5 to 2 both take three characters starting at 2.
    word = forward ? text.mid(column, end - column) : text.mid(end, column - end);
    outLine = line;
    outColumn = end;
    return true;
}

QString TController::GetWordAt(int line, int column, int& start, int& end) const {
    const TSECEdit* model = GetModel();
    if (line < 0 || column < 0)
        CaretPosition(line, column);
    // Set before the checks, so a failed lookup still answers an empty range at the column, which
    // may be the caret's by now.
    start = end = column;
    if (!model || line >= model->GetLineCount())
        return QString();
    return words::WordAt(model->GetLineText(line), column, start, end,
                         [this](char32_t c) { return IsDelimiter(c); });
}

QAction* TController::AddCommand(QMenu& menu, int id, const QString& text) const {
    QAction* action = TCommandRouter::CreateAction(id, text, &menu);
    menu.addAction(action);
    return action;
}

void TController::AddEditCommands(QMenu& menu) const {
    AddCommand(menu, std_cmd::kEditUndo, QStringLiteral("&Undo"));
    AddCommand(menu, std_cmd::kEditRedo, QStringLiteral("&Redo"));
    menu.addSeparator();
    AddCommand(menu, std_cmd::kEditCut, QStringLiteral("Cu&t"));
    AddCommand(menu, std_cmd::kEditCopy, QStringLiteral("&Copy"));
    AddCommand(menu, std_cmd::kEditPaste, QStringLiteral("&Paste"));
    AddCommand(menu, std_cmd::kEditClear, QStringLiteral("&Delete"));
    menu.addSeparator();
    AddCommand(menu, std_cmd::kEditSelectAll, QStringLiteral("Select &All"));
    AddCommand(menu, text_cmd::kConfigureLanguage, QStringLiteral("Configure Document's Colors"));
}

bool TController::ShowContextMenu(QMenu& menu) {
    AddEditCommands(menu);
    menu.addSeparator();
    AddCommand(menu, text_cmd::kToggleLineNumbers, QStringLiteral("View &Line Numbers"));
    return true;
}

void TController::ClearAllLineMarkers() {
    if (TSECEdit* model = GetModel())
        model->ClearAllLineMarkers(kAllMarkersMask);
}

// Turns the messages known for this document's path into line markers. It does nothing without a
// model, document, host index or path name. Earlier markers are not removed here;
// ClearAllLineMarkers does that.
void TController::MarkMessageLines() {
    TSECEdit* model = GetModel();
    THVRDoc* document = GetControllerDocument();
    TCommandHost* host = GetCommandHost();
    const TFileMessageIndex* index = host ? host->GetFileMessageIndex() : nullptr;
    if (!model || !document || !index || document->GetPathName().isEmpty())
        return;
    const TFileMessageIndex::LineMessages* lines = index->GetFileMessages(document->GetPathName());
    if (!lines)
        return;
    const int count = model->GetLineCount();
    for (auto line = lines->cbegin(); line != lines->cend(); ++line) {
        if (line.key() < 1 || line.key() > count)
            continue;
        // Messages on the same line are combined, so one line can carry an error and a warning
        // marker at once.
        unsigned markers = 0;
        for (const QString& message : line.value())
            if (!message.isEmpty())
                markers |= ClassifyFileMessage(message);
        model->AddLineMarkers(line.key() - 1, markers);
    }
}

// Picks the candidate closest below the caret, wrapping at the end of the text. A negative
// candidate means that kind was not found. The caret's own line is passed over, so -1 is answered
// when nothing else is left.
int TController::PickMessageLine(int caretLine, int lineCount, std::initializer_list<int> candidates) {
    int best = -1;
    int bestDistance = 0;
    for (int line : candidates) {
        if (line < 0 || line == caretLine || lineCount <= 0)
            continue;
        const int distance = ((line - caretLine) % lineCount + lineCount) % lineCount;
        if (best < 0 || distance < bestDistance) {
            best = line;
            bestDistance = distance;
        }
    }
    return best;
}

bool TController::HasMessageLines() const {
    const TSECEdit* model = GetModel();
    return model && model->FindNextMarkedLine(0, kMessageMarkerMask) >= 0;
}

bool TController::GotoNextMessage() {
    TSECEdit* model = GetModel();
    if (!model)
        return false;
    int caretLine = 0;
    int caretColumn = 0;
    CaretPosition(caretLine, caretColumn);
    // The marker constants are bit positions and become a mask here. The search starts below the
    // caret and, if that fails, again from the top, where it may come back to the caret's line;
    // PickMessageLine drops that one.
    const auto next = [model, caretLine](int marker) {
        const unsigned mask = 1u << marker;
        const int after = model->FindNextMarkedLine(caretLine + 1, mask);
        return after >= 0 ? after : model->FindNextMarkedLine(0, mask);
    };
    const int line = PickMessageLine(caretLine, model->GetLineCount(),
                                     {next(kMarkerError), next(kMarkerWarning), next(kMarkerInfo)});
    if (line < 0)
        return false;
    m_view->setCursorPosition(line, 0);
    m_view->ensureLineVisible(line);
    return true;
}

void TController::OnConfigureLanguage() {
    TSECEdit* model = GetModel();
    // The configuration is written, under the model's language name, only when ConfigureLanguage
    // answers true.
    if (model && model->ConfigureLanguage(m_view))
        TLanguageManager::Instance().WriteConfig(model->GetLanguageName());
}
