#pragma once

class QsciPrinter;
class QsciScintilla;
class QWidget;

// File > Print, Print Preview and Print Setup of the text views (editors and
// the transcript): the whole text as the view shows it, with its colours and
// line numbers, through Qt's print dialogs ("Print to File" gives a PDF).
namespace textprint {

// The printer every text view prints on; Print Setup changes its page.
QsciPrinter& SharedPrinter();
// Prints the view's text (the printer's page range, else all of it); FALSE
// when nothing was printed.
bool PrintText(QsciScintilla& view, QsciPrinter& printer);
// The dialogs; without a screen nobody could answer them, so nothing opens.
void PrintWithDialog(QsciScintilla& view);
void PrintPreview(QsciScintilla& view);
void PrintSetup(QWidget* parent);

} // namespace textprint
