#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Change work library": asks for the library that files are read into. OK
// is enabled only while a name is entered that the project's input-file
// record keeps as it is: no ";" (its field separator), no blank at either end.
class TChangeWorkLib : public QDialog {
    Q_OBJECT
public:
    explicit TChangeWorkLib(QWidget* parent = nullptr);

    // The name shown when the dialog opens; after OK, the name entered.
    void SetLibraryName(const QString& name);
    QString GetLibraryName() const { return m_libraryName; }
    QLineEdit* GetEdit() const { return m_edit; }
    QPushButton* GetOkButton() const { return m_ok; }

    void accept() override;
    static bool IsStorableLibraryName(const QString& name);

private:
    void UpdateOk();

    QString m_libraryName;
    QLineEdit* m_edit;
    QPushButton* m_ok;
};
