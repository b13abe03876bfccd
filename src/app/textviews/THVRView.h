#pragma once

#include "app/docview/TView.h"

#include <QList>
#include <QPointer>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <memory>

class QMenu;
class QsciLexer;
class TController;
class THVRDoc;
class TSECEdit;

// The base of every text view: shows its document's text model, coloured by
// the model's language, with a gutter of line numbers and message dots laid
// out by its controller. It marks the recorded messages of its file when it
// opens, selects whole lines for other windows, and passes files dropped on
// it to the main window.
class THVRView : public TWidgetView<QsciScintilla> {
    Q_OBJECT
public:
    explicit THVRView(QWidget* parent = nullptr);
    ~THVRView() override;

    THVRDoc* GetDocument() const;
    // The model the view shows: the document's.
    virtual TSECEdit* GetModel() const;
    // The view's controller, made by CreateController on first use.
    TController* GetController();

    void OnInitialUpdate() override;
    void OnUpdate(TView* sender, long hint, void* hintObject) override;
    // The controller hears every command first.
    bool OnCmdMsg(int id, TCmdUI* update) override;

    // Lines count from 1; first and last are swapped when first is greater.
    // Selects from the start of first to the start of the line after last.
    bool SelectLines(int first, int last);
    void SelectLine(int line) { SelectLines(line, line); }
    // The lines of the selection, else the caret's line, from 1.
    bool GetHighlightedLines(QList<int>& out) const;
    // The number (from 1) of the first line shown.
    int GetTopLineNumber() const;
    // The model line at a point of the viewport, -1 when there is none.
    int LineAt(const QPoint& point) const;

    // The controller's context menu, its commands routed from this view and
    // their states as the targets give them; FALSE when there is none.
    bool BuildContextMenu(QMenu& menu);

    // The word under the pointer becomes the selection.
    void SelectWordAt(const QPoint& point);

    // Margins, dot images and numbers as the controller's gutter says.
    void LayoutGutter();
    // The lexer and editing options of the model's language.
    void ApplyLanguage();
    // Every line's number in the gutter (the window numbers only the lines
    // it shows); printing needs them all.
    void NumberAllLines();

protected:
    virtual std::unique_ptr<TController> CreateController();

    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

    // Files dropped on the view go to the main window; TRUE when the event
    // carried files.
    bool DropFiles(QDropEvent* e);
    // Keys that only move, select or copy.
    static bool IsViewingKey(const QKeyEvent* e);

private:
    void RouteMenu(QMenu& menu);
    void AttachModel();
    void DefineDotMarkers();
    void RefreshLineNumbers();
    void NumberLines(int first, int last);
    void AddPrintCommands();
    QString MarginText(int line);
    void MoveByWord(bool forward, bool extend);

    std::unique_ptr<TController> m_controller;
    QPointer<QsciLexer> m_lexer;
    QPointer<TSECEdit> m_attached;
    QMetaObject::Connection m_languageChanged;
    QMetaObject::Connection m_configChanged;
};
