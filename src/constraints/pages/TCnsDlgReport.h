#pragma once

#include "constraints/pages/TCnsPageBase.h"

class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TGlobalConOptions;

// The "Report" page: the summary of the present design's constraints and the
// constraint file that the save proposes.
class TCnsDlgReport : public TCnsPageBase {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 7016;
    static constexpr int kSummary = 7319;
    static constexpr int kFileField = 7302;
    static constexpr int kBrowse = 7263;

    explicit TCnsDlgReport(QWidget* parent = nullptr);

    bool ApplyPage() override;
    bool RefreshPage() override;
    bool StorePage() override;
    // Every notice refreshes, another page's apply (170) included.
    bool OnToolNotify(int kind) override;
    bool OnSetActive() override;
    void SetGlobalConOptions(TGlobalConOptions* options) override;

    // The directory, a "/" unless it ends in one, and the file name; the name
    // alone without directory; empty without name.
    QString ComposeFilePath() const;
    // The user typed in the file field.
    void OnFileChange();
    void OnFileKillFocus();
    // "Setting Constraint File"; FALSE when cancelled.
    bool OnBrowse();

    const QString& GetSummary() const { return m_summary; }
    bool IsFileEdited() const { return m_bFileEdited; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool save) override;

private:
    void RebuildSummary();
    // The path into file name and directory.
    void SplitFilePath(const QString& path);

    QString m_summary;
    bool m_bFileEdited = false;
    QString m_fileName;
    QString m_directory;
    TGlobalConOptions* m_pOptions = nullptr;
    QPlainTextEdit* m_summaryEdit;
    QLineEdit* m_fileEdit;
    QToolButton* m_browseButton;
};
