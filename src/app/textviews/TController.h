#pragma once

#include "app/docview/TCmdTarget.h"
#include "app/textviews/GutterGeometry.h"

#include <QColor>
#include <QFont>
#include <QString>

class QAction;
class QMenu;
class THVRDoc;
class THVRView;
class TSECEdit;

// Menu command ids of the text windows' controllers.
namespace text_cmd {
constexpr int kToggleLineNumbers = 12013;
constexpr int kNextMessage = 40203;
constexpr int kConfigureLanguage = 45022;
constexpr int kReportWindow = 9016;
constexpr int kTraceToHierarchy = 40276;
constexpr int kTraceToCorbel = 12010;
constexpr int kTraceToCrossProbeTool = 11009;
constexpr int kGetHighlightedLines = 11005;
constexpr int kFirstTemplate = 4000;
constexpr int kLastTemplate = 4999;
} // namespace text_cmd

// The controller of a text view: its gutter (line numbers and message dots,
// their widths, font and colour, the "View &Line Numbers" switch), the jump
// to the next message, the markers of the document's recorded messages, what
// makes a word, the context menu and the font and colour dialog of the
// document's language. The transcript, source editor and console controllers
// derive from it.
class TController : public TCmdTarget {
public:
    // The gutter font: face, height and width in pixels.
    struct FontInfo {
        QString faceName;
        int height;
        int width;
    };

    explicit TController(THVRView* view);
    ~TController() override;
    TController(const TController&) = delete;
    TController& operator=(const TController&) = delete;

    THVRView* GetView() const { return m_view; }
    THVRDoc* GetControllerDocument() const;
    TSECEdit* GetModel() const;

    // Called once when the view is set up: gutter colour and font, then the mode.
    virtual void SetupGutter();
    virtual void SetMarkerMarginWidth(int width);
    virtual int GetLineNumberWidth() const;
    virtual void SetLineNumberWidth(int width) { m_lineNumberWidth = width; }
    virtual int GetGutterMode() const { return m_gutterMode; }
    virtual void SetGutterMode(int mode) { m_gutterMode = mode; }
    virtual int GetMarkerMarginWidth() const;
    virtual int GetLineNumberDigits() const;
    virtual void SetLineNumberDigits(int digits) { m_lineNumberDigits = digits; }
    virtual QColor GetGutterTextColor() const { return m_gutterTextColor; }
    virtual void SetGutterTextColor(const QColor& color) { m_gutterTextColor = color; }
    virtual const FontInfo& GetGutterFontInfo() const { return m_gutterFontInfo; }
    virtual void CreateGutterFont();
    virtual void FormatLineNumber(QString& out, int line) const;
    // Numbers on: mode 0xB100, 5 digits, 35 pixels; off: mode 0xB102,
    // computed digits; then the view lays its margins out again.
    virtual void ApplyGutterMode();
    int GetGutterWidth() const { return GetMarkerMarginWidth() + GetLineNumberWidth(); }
    bool IsShowingLineNumbers() const { return m_showLineNumbers; }
    void OnToggleLineNumbers();
    const QFont& GetGutterFont() const { return m_gutterFont; }

    // The next word from (line, column) (-1: the caret's) in the direction:
    // its text and the far end; a line end counts as a word. FALSE for a
    // position outside the text.
    virtual bool GetNextWord(QString& word, int line, int column, bool forward, int& outLine,
                             int& outColumn) const;
    // The word around (line, column) (-1: the caret's) and its columns.
    virtual QString GetWordAt(int line, int column, int& start, int& end) const;

    // Fills the view's context menu with commands (THVRView::BuildContextMenu
    // routes them); FALSE when there is none.
    virtual bool ShowContextMenu(QMenu& menu);

    // Markers 0 to 3 off every line.
    void ClearAllLineMarkers();
    // The markers of every recorded message of the document's file.
    void MarkMessageLines();
    // To the nearest line after the caret that carries an error, warning or
    // information marker, wrapping round; FALSE when there is none.
    bool GotoNextMessage();
    bool HasMessageLines() const;
    // The font and colour dialog on the document's language; after OK its
    // file is written and every window of the language shows the change.
    void OnConfigureLanguage();

    // The nearest of the candidate lines after the caret, counting round from
    // the caret line (which itself never counts); -1 among -1s.
    static int PickMessageLine(int caretLine, int lineCount, std::initializer_list<int> candidates);

protected:
    // A menu item that carries its command.
    QAction* AddCommand(QMenu& menu, int id, const QString& text) const;
    // The editing entries every text window offers.
    void AddEditCommands(QMenu& menu) const;
    // Is the character a delimiter of the document's language?
    bool IsDelimiter(char32_t c) const;
    void CaretPosition(int& line, int& column) const;

private:
    void RegisterCommands();

    THVRView* m_view;
    bool m_showLineNumbers = false;
    int m_gutterMode = gutter::kMarkersOnly;
    int m_lineNumberWidth = -1;
    int m_lineNumberDigits = -1;
    FontInfo m_gutterFontInfo{QStringLiteral("Ariel"), 12, 8};
    QFont m_gutterFont;
    QColor m_gutterTextColor = Qt::black;
    int m_markerMarginWidth = 16;
};
