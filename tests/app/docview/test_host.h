/*
 * Gives document and view tests a working frame: a main window with an MDI area, a document
 * manager, and command targets for the frame and the application. Constructing a TestHost installs
 * it as the TFrameHost and destroying it puts the former host back, so nested hosts must end in
 * the reverse order of their creation. The test views, documents and the host write down what was
 * asked of them for a test to compare.
 */
#pragma once

#include "app/docview/CMdiClient.h"
#include "app/docview/TCmdTarget.h"
#include "app/docview/TDocManager.h"
#include "app/docview/TDocument.h"
#include "app/docview/TFrameHost.h"
#include "app/docview/THVRMDIChildWin.h"
#include "app/docview/THVRMultiDocTemplate.h"
#include "app/docview/TView.h"

#include <QApplication>
#include <QMainWindow>
#include <QStringList>
#include <memory>

namespace docview_test {

// A command target whose handlers a test sets.
class Target : public TCmdTarget {
public:
    using TCmdTarget::OnCommandId;
    using TCmdTarget::OnUpdateCommandId;
};

class TestView : public TView {
public:
    void OnUpdate(TView* sender, long hint, void*) override {
        (void)sender;
        hints.append(hint);
    }
    using TCmdTarget::OnCommandId;
    using TCmdTarget::OnUpdateCommandId;

    QList<long> hints;
};

class TestDocument : public TDocument {
public:
    using TCmdTarget::OnCommandId;
    using TCmdTarget::OnUpdateCommandId;
    // The path is noted before the base class saves, so a save that fails is listed as well.
    bool OnSaveDocument(const QString& path) override {
        savedTo.append(path);
        return TDocument::OnSaveDocument(path);
    }
    QStringList savedTo;
};

// A main window with the MDI client area, standing in for the main frame.
class TestHost : public TFrameHost {
public:
    // m_previous is the last member, so the window, the manager and the targets already exist when
    // the host is installed; client is null until the body sets it.
    TestHost() : m_previous(TFrameHost::Install(this)) {
        window.resize(1000, 800);
        client = new CMdiClient;
        window.setCentralWidget(client);
        window.show();
    }
    ~TestHost() override {
        // The previous host is back before the documents close. Their deferred deletes run here,
        // while the window and the manager still exist.
        TFrameHost::Install(m_previous);
        documents.CloseAllDocuments();
        FlushDeletes();
    }

    QMdiArea* GetMdiArea() override { return client; }
    TCmdTarget* GetMainFrameTarget() override { return &mainFrame; }
    TCmdTarget* GetApplicationTarget() override { return &application; }
    // Opens nothing: notes the request as path@line, such as a.vhd@12, and reports success.
    bool OpenDocumentAtLine(const QString& path, int line) override {
        opened.append(path + QLatin1Char('@') + QString::number(line));
        return true;
    }

    // A template of the program's kind: test documents in THVRMDIChildWin frames.
    THVRMultiDocTemplate* AddTemplate(int id, const QString& strings) {
        // The manager takes ownership of the template, so callers must not delete the pointer they
        // get.
        return documents.AddDocTemplate(std::make_unique<THVRMultiDocTemplate>(
            id, strings, [] { return new TestDocument; }, [] { return new THVRMDIChildWin; },
            [] { return new TestView; }));
    }

    static void FlushDeletes() {
        // processEvents alone does not run deferred deletes when no event loop is active, so they
        // are sent explicitly first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QMainWindow window;
    CMdiClient* client = nullptr;
    TDocManager documents;
    Target mainFrame;
    Target application;
    QStringList opened;

private:
    TFrameHost* m_previous;
};

} // namespace docview_test
