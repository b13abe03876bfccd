/*
 * Runs the print dialogs of the text views over one shared printer, so a page chosen in Print
 * Setup holds for later prints and previews of each view. Printing and previewing both end in
 * PrintText.
 */
#include "app/textviews/TTextPrinting.h"

#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/TModalRunner.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

namespace textprint {

QsciPrinter& SharedPrinter() {
    // Made at first use, because a QPrinter needs the application object to exist.
    static QsciPrinter printer(QPrinter::HighResolution);
    return printer;
}

// Scintilla lays the pages out itself (the dialog's page range included),
// with the view's colours and margins; long lines wrap.
bool PrintText(QsciScintilla& view, QsciPrinter& printer) {
    printer.setWrapMode(QsciScintilla::WrapWord);
    return printer.printRange(&view) != 0;
}

void PrintWithDialog(QsciScintilla& view) {
    if (TMessageReporter::IsHeadless())
        return;
    QsciPrinter& printer = SharedPrinter();
    QPrintDialog dialog(&printer, &view);
    if (TModalRunner::Run(dialog) == QDialog::Accepted)
        PrintText(view, printer);
}

void PrintPreview(QsciScintilla& view) {
    if (TMessageReporter::IsHeadless())
        return;
    QPrintPreviewDialog preview(&SharedPrinter(), &view);
    // The preview asks again whenever it needs its pages redrawn. The argument can be ignored: it
    // is the shared printer given above, which PrintText needs as a QsciPrinter.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &view,
                     [&view](QPrinter*) { PrintText(view, SharedPrinter()); });
    TModalRunner::Run(preview);
}

void PrintSetup(QWidget* parent) {
    if (TMessageReporter::IsHeadless())
        return;
    QPageSetupDialog dialog(&SharedPrinter(), parent);
    TModalRunner::Run(dialog);
}

} // namespace textprint
