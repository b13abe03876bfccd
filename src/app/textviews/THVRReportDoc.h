#pragma once

#include "app/textviews/TSECReportEdit.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class THVRReportView;
class TTCLView;

// The History document ("Information"): the transcript model, the text that
// waits for its line feed, and the two views of the History window. Lines are
// stored as they arrive; the views catch up in batches (a short timer, and at
// the end of every command through UpdateAllViews).
class THVRReportDoc : public QObject {
    Q_OBJECT
public:
    explicit THVRReportDoc(QObject* parent = nullptr);
    ~THVRReportDoc() override;

    // Takes the output collected before the document existed.
    void InitModel();

    TSECReportEdit* GetModel() { return &m_model; }
    const TSECReportEdit* GetModel() const { return &m_model; }
    QString& PartialLine() { return m_partialLine; }
    bool IsFlushPending() const { return m_flushPending; }
    // Markers added to every line emitted meanwhile (a failed command's result).
    std::uint8_t GetExtraMarkers() const { return m_extraMarkers; }
    void SetExtraMarkers(std::uint8_t markers) { m_extraMarkers = markers; }
    void SetFlushPending(bool pending) { m_flushPending = pending; }

    QString GetPathName() const { return m_pathName; }
    QString GetTitle() const { return QStringLiteral("Information"); }
    // The History document never counts as modified and cannot be closed.
    bool IsModified() const { return false; }
    bool CanCloseFrame() const { return false; }
    bool SaveModified() const { return true; }

    void AttachViews(THVRReportView* reportView, TTCLView* consoleView);
    TTCLView* GetConsoleView() const;
    THVRReportView* GetReportView() const;

    void ClearTranscript();
    // Brings every view up to date with the model now.
    void UpdateAllViews();
    // Asks for an update soon; many lines in a row share one.
    void ScheduleViewUpdate();

private:
    TSECReportEdit m_model;
    QString m_partialLine;
    bool m_flushPending = false;
    std::uint8_t m_extraMarkers = 0;
    QString m_pathName;
    QPointer<THVRReportView> m_reportView;
    QPointer<TTCLView> m_consoleView;
    QTimer m_updateTimer;
};
