/*
 * Gives tests a running main window and the means to write sources, open them, add transcript
 * lines and drive menus and the mouse. SetUp() makes a scratch folder, WriteSource() fills it and
 * returns the path that OpenSource() takes. TearDown() closes the documents other than the
 * transcript before the base class takes the rest down.
 */
#pragma once

#include "app/docview/TDocManager.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/running_app.h"
#include "app/textviews/THVRDoc.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRView.h"
#include "app/textviews/TranscriptOutput.h"
#include "common/menu_outline.h"
#include "common/test_environment.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>

// A running Halvaro with source files opened in its text windows.
class TextWindowsTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        folder = QString::fromStdString(halvaro_test::MakeScratchDir("sources"));
    }
    void TearDown() override {
        // The document manager may be gone by now, so it is checked first.
        if (TDocManager* documents = THVRAppl::GetDocManager())
            for (TDocument* document : documents->GetDocuments())
                if (!dynamic_cast<THVRReportDoc*>(document))
                    document->OnCloseDocument();
        // Runs the deletions that closing left pending while the application is still up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RunningAppTest::TearDown();
    }

    // Replaces a file of the same name. The file is closed by the time the caller has the path, so
    // it can be opened at once.
    QString WriteSource(const QString& name, const QByteArray& text) {
        const QString path = folder + u'/' + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }
    // Null when nothing was opened or when the document is not a text document.
    THVRDoc* OpenSource(const QString& path) {
        return dynamic_cast<THVRDoc*>(Frame()->OpenDocumentFile(path));
    }

    // Transcript lines shown now, as after a command.
    void Report(const QString& lines) {
        AppendTranscriptText(Doc(), lines);
        Doc()->UpdateAllViews();
    }

    // Goes down into a submenu before the next entry and gives the first match. The text must be
    // equal in full, including the ampersand of its shortcut letter.
    static QAction* FindAction(const QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text)
                return action;
            if (action->menu())
                if (QAction* found = FindAction(*action->menu(), text))
                    return found;
        }
        return nullptr;
    }
    // The point of a line's first character in the view's viewport.
    static QPoint PointOfLine(THVRView* view, int line, int column = 1) {
        // Line and column count from zero, so the default column 1 is the second character.
        // Scintilla gives the top edge of the row, and 3 pixels more put the point inside it.
        const long position = view->positionFromLineIndex(line, column);
        return QPoint(int(view->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position)),
                      int(view->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position)) + 3);
    }
    static void DoubleClick(THVRView* view, const QPoint& at) {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at),
                          view->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
        // Ends the click, so the view does not take the button as still held; no button is left
        // down in this event. Both events are handled before the helper returns.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at),
                            view->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &release);
    }

    QString folder;
};
