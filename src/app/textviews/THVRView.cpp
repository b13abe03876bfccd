/*
 * Connects a Scintilla editor to a document's text model and leaves the policy to a controller:
 * gutter widths and fonts, number format, word bounds, menus and the first try at each command.
 * The opening update attaches the model, sets up the gutter, applies the language and then marks
 * message lines. Language and configuration signals lead back to ApplyLanguage, which ends by
 * laying out the gutter again. Line numbers are margin text written only for the rows in sight,
 * refreshed as the editor reports updates, so printing has to number the whole document first.
 * Scintilla counts lines from 0, while the line numbers given to users and other windows count
 * from 1.
 */
#include "app/textviews/THVRView.h"

#include "app/docview/StandardCommandIds.h"
#include "app/docview/TCommandRouter.h"
#include "app/docview/TFrameHost.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/textviews/GutterGeometry.h"
#include "app/textviews/LanguageLexers.h"
#include "app/textviews/LineMarkers.h"
#include "app/textviews/TController.h"
#include "app/textviews/THVRDoc.h"
#include "app/textviews/TSECEdit.h"
#include "app/textviews/TSECEditLangConfig.h"
#include "app/textviews/TTextChangeNotices.h"
#include "app/textviews/TTextPrinting.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <Qsci/qscilexer.h>

namespace {

constexpr int kNumberMargin = 0;
constexpr int kMarkerMargin = 1;
constexpr int kMarginCount = 5;
// Every marker a text window uses: the four message markers and the three dots.
constexpr int kMarkerMarginMask = 0xFF;

// Only URLs of local files count. A drag of web links alone gives an empty list, and the drag and
// drop handlers then leave the event to the editor.
QStringList DroppedFiles(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

// The size is raised to at least 1 by 1, because a QImage without area cannot be painted on. The
// transparent fill is needed too: a new QImage holds uninitialised pixels, which would show around
// the dot.
QImage DotImage(const QRect& dot, const QColor& color, int width, int height) {
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(dot));
    return image;
}

} // namespace

THVRView::THVRView(QWidget* parent) : TWidgetView<QsciScintilla>(parent) {
    setUtf8(true);
    setEolMode(QsciScintilla::EolUnix);
    setWrapMode(QsciScintilla::WrapNone);
    new TTextChangeNotices(this);
    SendScintilla(SCI_SETMARGINS, kMarginCount);
    // Each margin is first closed, stripped of markers and made deaf to clicks, so nothing of
    // Scintilla's default margins remains. The two in use get their types below and their widths
    // in LayoutGutter.
    for (int margin = 0; margin < kMarginCount; ++margin) {
        setMarginWidth(margin, 0);
        setMarginMarkerMask(margin, 0);
        setMarginSensitivity(margin, false);
    }
    // A text margin shows what NumberLines writes instead of Scintilla's own count, so the
    // controller decides how a number looks.
    setMarginType(kNumberMargin, QsciScintilla::TextMargin);
    setMarginType(kMarkerMargin, QsciScintilla::SymbolMargin);
    setMarginMarkerMask(kMarkerMargin, kMarkerMarginMask);
    // The message markers stay attached to their lines but draw nothing themselves. What the user
    // sees are the separate dot markers that DefineDotMarkers gives images.
    for (int marker : {kMarkerError, kMarkerWarning, kMarkerInfo, kMarkerCommand})
        markerDefine(QsciScintilla::Invisible, marker);
    // Scintilla sends this notice after scrolling and after changes of text or selection, which is
    // when rows without a number can come into sight.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this] { RefreshLineNumbers(); });
    AddPrintCommands();
    OnCommandId(text_cmd::kGetHighlightedLines, [this] {
        QList<int> highlighted;
        if (!GetHighlightedLines(highlighted))
            return;
        QString text = QStringLiteral("Highlighted Lines:");
        for (int line : highlighted)
            text += QStringLiteral(" %1").arg(line);
        TMessageReporter::Information(text, this);
    });
}

THVRView::~THVRView() = default;

// Null when no document is attached or when it is of another type, so callers check the result.
THVRDoc* THVRView::GetDocument() const {
    return dynamic_cast<THVRDoc*>(TView::GetDocument());
}

TSECEdit* THVRView::GetModel() const {
    THVRDoc* document = GetDocument();
    return document ? document->GetModel() : nullptr;
}

// Made on first use and not in the constructor: CreateController is virtual, and a call during
// construction of the base would not reach a derived view's override.
TController* THVRView::GetController() {
    if (!m_controller)
        m_controller = CreateController();
    return m_controller.get();
}

std::unique_ptr<TController> THVRView::CreateController() {
    return std::make_unique<TController>(this);
}

// Does nothing when the model is already attached, so OnUpdate can call it every time. For a new
// model the link to the former one's language signal is cut first; otherwise a change there would
// still restyle this view.
void THVRView::AttachModel() {
    TSECEdit* model = GetModel();
    if (!model || model == m_attached)
        return;
    disconnect(m_languageChanged);
    setDocument(model->GetDocument());
    m_attached = model;
    m_languageChanged = connect(model, &TSECEdit::LanguageChanged, this, &THVRView::ApplyLanguage);
}

// The order matters: the model's text must be in the editor before its lines are marked, and the
// controller must have set up the gutter before ApplyLanguage lays it out.
void THVRView::OnInitialUpdate() {
    AttachModel();
    GetController()->SetupGutter();
    ApplyLanguage();
    GetController()->MarkMessageLines();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void THVRView::OnUpdate(TView* sender, long hint, void* hintObject) {
    (void)sender;
    (void)hint;
    (void)hintObject;
    AttachModel();
    RefreshLineNumbers();
    viewport()->update();
}

// The base view is asked only when the controller does not handle the command.
bool THVRView::OnCmdMsg(int id, TCmdUI* update) {
    return GetController()->OnCmdMsg(id, update) || TView::OnCmdMsg(id, update);
}

// Runs at opening, when the model changes language and when the configuration itself changes. It
// builds a new lexer each time, so edited colours and keywords take effect.
void THVRView::ApplyLanguage() {
    TSECEdit* model = GetModel();
    TSECEditLangConfig* config = model ? model->GetLanguageConfig() : nullptr;
    // The model may have moved to another configuration. Without this the view would keep
    // following the old one, and repeated calls would pile up connections.
    disconnect(m_configChanged);
    QsciLexer* old = m_lexer;
    if (config) {
        m_lexer = CreateLanguageLexer(*config, palette(), this).release();
        setLexer(m_lexer);
        const TSECEditLangConfig::EditorOptions& options = config->options;
        setTabWidth(options.tabSize);
        setIndentationsUseTabs(!options.replaceTabs);
        setAutoIndent(options.autoIndent);
        setWhitespaceVisibility(options.showWhitespace ? QsciScintilla::WsVisible
                                                       : QsciScintilla::WsInvisible);
        const TGroupColors selection =
            ResolveGroupColors(*config, config->FindGroup(TSECEditLangConfig::kSelectionGroup), palette());
        setSelectionForegroundColor(selection.foreground);
        setSelectionBackgroundColor(selection.background);
        m_configChanged = connect(config, &TSECEditLangConfig::Changed, this, &THVRView::ApplyLanguage);
    } else {
        m_lexer = nullptr;
        setLexer(nullptr);
    }
    // The old lexer goes only after setLexer has replaced it, and through the event loop, so the
    // editor does not hold a deleted lexer in between.
    if (old)
        old->deleteLater();
    // The gutter comes last because the lexer's fonts can change the row height, which the dot
    // images are sized by.
    LayoutGutter();
}

void THVRView::LayoutGutter() {
    TController* controller = GetController();
    setMarginWidth(kNumberMargin, controller->GetLineNumberWidth());
    setMarginWidth(kMarkerMargin, controller->GetMarkerMarginWidth());
    setMarginsFont(controller->GetGutterFont());
    setMarginsForegroundColor(controller->GetGutterTextColor());
    setMarginsBackgroundColor(Qt::white);
    DefineDotMarkers();
    RefreshLineNumbers();
    viewport()->update();
}

// One image per dot, as large as a row of the marker column; the dots stand
// where the gutter's geometry puts them relative to the whole gutter row.
void THVRView::DefineDotMarkers() {
    TController* controller = GetController();
    const int numberWidth = controller->GetLineNumberWidth();
    const int markerWidth = controller->GetMarkerMarginWidth();
    const int height = static_cast<int>(SendScintilla(SCI_TEXTHEIGHT, 0UL));
    // The rectangles are measured from the left edge of the whole gutter, but a marker image
    // starts at its own column, hence the shift below. With numbers 40 wide and markers 20 wide, a
    // dot at x 44 is drawn at x 4 of a 20 pixel image.
    const gutter::TMarkerDots dots =
        gutter::MarkerDotRects(QRect(0, 0, numberWidth + markerWidth, height), numberWidth);
    TSECEdit* model = GetModel();
    const auto color = [model](int marker) {
        // Without a model the marker's number picks the colour: 0 red, 1 blue, 2 green. The
        // markers passed in must therefore stay within 0 to 2.
        const QColor fallback[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 128, 0)};
        return model ? model->GetMarkerColor(marker) : fallback[marker];
    };
    const std::pair<int, std::pair<QRect, int>> images[] = {
        {kDotInfo, {dots.info, kMarkerInfo}},
        {kDotWarning, {dots.warning, kMarkerWarning}},
        {kDotError, {dots.error, kMarkerError}},
    };
    for (const auto& [dot, place] : images)
        markerDefine(
            DotImage(place.first.translated(-numberWidth, 0), color(place.second), markerWidth, height), dot);
}

// Paper shows every line, not only those the window showed: each gets its number first.
void THVRView::AddPrintCommands() {
    // Numbering happens when the command runs, not when it is registered, so the text printed has
    // numbers for the lines it holds then. Print setup shows no text and skips this.
    const auto numbered = [this]() -> QsciScintilla& {
        NumberAllLines();
        return *this;
    };
    OnCommandId(std_cmd::kFilePrint, [numbered] { textprint::PrintWithDialog(numbered()); });
    OnCommandId(std_cmd::kFilePrintPreview, [numbered] { textprint::PrintPreview(numbered()); });
    OnCommandId(std_cmd::kFilePrintSetup, [this] { textprint::PrintSetup(this); });
}

void THVRView::NumberAllLines() {
    NumberLines(0, lines());
}

// Lines first to last (excluded), from 0.
void THVRView::NumberLines(int first, int last) {
    // Tests the member instead of calling GetController, so an editor notice that arrives early
    // does not create the controller.
    if (!m_controller || !gutter::ShowsNumbers(m_controller->GetGutterMode()))
        return;
    QString number;
    for (int line = first; line < last; ++line) {
        m_controller->FormatLineNumber(number, line + 1);
        // This runs on each update notice, so a number that is already right is left alone instead
        // of being set and painted again.
        if (MarginText(line) != number)
            setMarginText(line, number, STYLE_LINENUMBER);
    }
}

void THVRView::RefreshLineNumbers() {
    if (!m_controller || !gutter::ShowsNumbers(m_controller->GetGutterMode()))
        return;
    const int first = firstVisibleLine();
    NumberLines(first, std::min(lines(), first + static_cast<int>(SendScintilla(SCI_LINESONSCREEN)) + 2));
}

// Asks twice: with a null buffer Scintilla returns just the length in bytes, then it fills a
// buffer of that size. The bytes are UTF-8 because the constructor turned that mode on.
QString THVRView::MarginText(int line) {
    const long length =
        SendScintilla(SCI_MARGINGETTEXT, static_cast<unsigned long>(line), static_cast<char*>(nullptr));
    QByteArray text(static_cast<qsizetype>(length), '\0');
    SendScintilla(SCI_MARGINGETTEXT, static_cast<unsigned long>(line), text.data());
    return QString::fromUtf8(text);
}

// The swap comes before the range check, so first is the smaller one when tested. A first line
// outside the text gives FALSE and leaves the selection as it was; a last line beyond the end is
// cut to the end of the text.
bool THVRView::SelectLines(int first, int last) {
    if (first > last)
        std::swap(first, last);
    const int total = lines();
    if (first < 1 || first > total)
        return false;
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(first - 1));
    // Lines here count from 1 and Scintilla's from 0, so passing last unchanged names the line
    // after it. In a text of 10 lines, 3 to 5 selects from the start of index 2 to the start of
    // index 5. The final line has no successor, so the text's length is used.
    const long end = last < total ? SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(last))
                                  : SendScintilla(SCI_GETLENGTH);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), end);
    ensureLineVisible(first - 1);
    return true;
}

// Appends to the list without clearing it, so the caller passes an empty one. A caret on index 4
// with no selection adds 5.
bool THVRView::GetHighlightedLines(QList<int>& out) const {
    int firstLine = 0, firstColumn = 0, lastLine = 0, lastColumn = 0;
    if (hasSelectedText()) {
        getSelection(&firstLine, &firstColumn, &lastLine, &lastColumn);
        if (firstLine > lastLine)
            std::swap(firstLine, lastLine);
    } else {
        getCursorPosition(&firstLine, &firstColumn);
        lastLine = firstLine;
    }
    for (int line = firstLine; line <= lastLine; ++line)
        out.append(line + 1);
    return !out.isEmpty();
}

int THVRView::GetTopLineNumber() const {
    return firstVisibleLine() + 1;
}

// Dividing by one row height works because wrapping is off and each line takes one row. With rows
// of 16 and index 10 at the top, y 35 gives 10 + 2 = 12. Points outside the viewport or below the
// last line give -1.
int THVRView::LineAt(const QPoint& point) const {
    const int height = static_cast<int>(const_cast<THVRView*>(this)->SendScintilla(SCI_TEXTHEIGHT, 0UL));
    if (height <= 0 || point.y() < 0 || !viewport()->rect().contains(point))
        return -1;
    const int line = GetTopLineNumber() - 1 + point.y() / height;
    return line < lines() ? line : -1;
}

// The editor would claim Alt with a letter as typed text; the menus' mnemonics
// (Alt+F for the File menu) come first.
bool THVRView::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        const Qt::KeyboardModifiers modifiers = static_cast<QKeyEvent*>(e)->modifiers();
        // Ignoring the override lets Qt go on to try shortcuts; accepting it would send the key to
        // the editor as typing. Control with Alt is left out because AltGr arrives that way on
        // Windows, and those characters must still be typed.
        if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier)) {
            e->ignore();
            return true;
        }
    }
    return QsciScintilla::event(e);
}

void THVRView::contextMenuEvent(QContextMenuEvent* e) {
    // Only a mouse click has a meaningful place in the text. A menu opened from the keyboard
    // leaves caret and selection where they are.
    if (e->reason() == QContextMenuEvent::Mouse) {
        const long position =
            SendScintilla(SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(e->pos().x()), e->pos().y());
        const long from = SendScintilla(SCI_GETSELECTIONSTART);
        const long to = SendScintilla(SCI_GETSELECTIONEND);
        // A click outside the selection moves the caret there first, so the menu's commands apply
        // to the place clicked. Both ends count as inside: with 10 to 20 selected, a click at 20
        // keeps the selection and one at 21 drops it. A negative position means no text was close.
        if (position >= 0 && (from == to || position < from || position > to))
            SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(position));
    }
    QMenu menu(this);
    if (BuildContextMenu(menu))
        menu.exec(e->globalPos());
}

bool THVRView::BuildContextMenu(QMenu& menu) {
    if (!GetController()->ShowContextMenu(menu))
        return false;
    RouteMenu(menu);
    return true;
}

// Walks submenus recursively; an action that opens a submenu carries no command of its own here.
// The actions must be wired and their states refreshed before the menu is shown, so
// BuildContextMenu does this ahead of exec.
void THVRView::RouteMenu(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) {
            RouteMenu(*submenu);
            continue;
        }
        const int id = TCommandRouter::GetCommandId(action);
        // Id 0 marks an action without a routed command, which keeps its own state and behaviour.
        if (id == 0)
            continue;
        connect(action, &QAction::triggered, this,
                [this, id] { TCommandRouter::RouteCommandFrom(this, id); });
        TCommandRouter::UpdateActionFrom(this, action);
    }
}

void THVRView::SelectWordAt(const QPoint& point) {
    const long position =
        SendScintilla(SCI_CHARPOSITIONFROMPOINT, static_cast<unsigned long>(point.x()), point.y());
    int line = 0;
    int index = 0;
    lineIndexFromPosition(static_cast<int>(position), &line, &index);
    int start = 0;
    int end = 0;
    // The controller decides what a word is. If it gives an empty range, as start and end begin at
    // 0, the caret is just placed at the point.
    GetController()->GetWordAt(line, index, start, end);
    if (end > start)
        setSelection(line, start, line, end);
    else
        setCursorPosition(line, index);
}

// A left double click does not reach the editor, whose own word selection would otherwise replace
// the controller's.
void THVRView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QsciScintilla::mouseDoubleClickEvent(e);
        return;
    }
    SelectWordAt(e->pos());
}

void THVRView::MoveByWord(bool forward, bool extend) {
    int line = 0;
    int column = 0;
    getCursorPosition(&line, &column);
    QString word;
    int toLine = line;
    int toColumn = column;
    // When the controller finds no further word, caret and selection stay untouched.
    if (!GetController()->GetNextWord(word, line, column, forward, toLine, toColumn))
        return;
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const int caret = positionFromLineIndex(toLine, toColumn);
    // Extending keeps the anchor and moves only the caret, so repeated steps can grow the
    // selection or shrink it again. Without it the move drops the selection.
    if (extend)
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    else
        SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(caret));
}

void THVRView::keyPressEvent(QKeyEvent* e) {
    const bool control = e->modifiers() & Qt::ControlModifier;
    if (control && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
        MoveByWord(e->key() == Qt::Key_Right, e->modifiers() & Qt::ShiftModifier);
        return;
    }
    QsciScintilla::keyPressEvent(e);
}

// Arrow, paging, Home and End keys pass whatever modifiers are held, so selecting with Shift
// counts as viewing.
bool THVRView::IsViewingKey(const QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll))
        return true;
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool THVRView::DropFiles(QDropEvent* e) {
    const QStringList paths = DroppedFiles(e->mimeData());
    if (paths.isEmpty())
        return false;
    // The drop is accepted even when there is no main window, so the editor does not insert the
    // paths as text.
    if (TFrameHost* host = TFrameHost::Current())
        host->OnDropFiles(paths);
    e->acceptProposedAction();
    return true;
}

void THVRView::dragEnterEvent(QDragEnterEvent* e) {
    if (!DroppedFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        QsciScintilla::dragEnterEvent(e);
}

// Qt asks again while the drag moves, so files must be accepted here as well as on entering.
void THVRView::dragMoveEvent(QDragMoveEvent* e) {
    if (!DroppedFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        QsciScintilla::dragMoveEvent(e);
}

void THVRView::dropEvent(QDropEvent* e) {
    if (!DropFiles(e))
        QsciScintilla::dropEvent(e);
}
