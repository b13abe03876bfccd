#pragma once

#include "app/gui_util/TTranscriptSink.h"
#include "app/textviews/THVRDoc.h"
#include "app/textviews/TSECReportEdit.h"

#include <QString>
#include <QTimer>

class THVRReportView;
class TTCLView;

// The History document ("Information"): the transcript model, the console's
// model, the text that waits for its line feed, and the two views of the
// History window. Lines are stored as they arrive; the views catch up in
// batches (a short timer, and at the end of the event-loop turn in which
// commands ran, through UpdateAllViews), and so do the markers of the open
// editors whose files the new lines reported on.
class THVRReportDoc : public THVRDoc, public TTranscriptSink {
    Q_OBJECT
public:
    THVRReportDoc();
    ~THVRReportDoc() override;

    // Takes the output collected before the document existed (TPendingOutput).
    void InitModel() { InitModel(QString(), true); }
    bool InitModel(const QString& path, bool readOnly) override;
    bool OnNewDocument() override;

    TSECReportEdit* GetModel() const { return static_cast<TSECReportEdit*>(THVRDoc::GetModel()); }
    TSECEdit* GetConsoleModel() const { return m_consoleModel.get(); }
    QString& PartialLine() { return m_partialLine; }
    bool IsFlushPending() const { return m_flushPending; }
    // Markers added to every line emitted meanwhile (a failed command's result).
    std::uint8_t GetExtraMarkers() const { return m_extraMarkers; }
    void SetExtraMarkers(std::uint8_t markers) { m_extraMarkers = markers; }
    void SetFlushPending(bool pending) { m_flushPending = pending; }

    // The History document never counts as modified, never asks to be saved
    // and its window cannot be closed.
    bool IsModified() const override { return false; }
    bool CanCloseFrame(TMdiChildFrame* frame) override;
    bool SaveModified() override { return true; }
    void OnFileClose() override {}

    TTCLView* GetConsoleView() const;
    THVRReportView* GetReportView() const;

    void ClearTranscript();
    // Brings every view up to date with the model now.
    void UpdateAllViews();
    void UpdateViews() override { UpdateAllViews(); }
    void AppendText(const QString& text, bool error = false) override;
    QString GetLastLine() const override;
    using TDocument::UpdateAllViews;
    // Asks for an update soon; many lines in a row share one.
    void ScheduleViewUpdate();

private:
    template <class View> View* FindView() const;

    std::unique_ptr<TSECEdit> m_consoleModel;
    QString m_partialLine;
    bool m_flushPending = false;
    std::uint8_t m_extraMarkers = 0;
    QTimer m_updateTimer;
};
