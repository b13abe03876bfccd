// The symbol libraries as a new user meets them in the viewer window: the
// shipped family symbols used as they are, an edited copy of the iCE40 ones
// converted once and drawn, and each family's mapped demo design.

#include "NewUserFixture.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "common/golden_image.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewView.h"
#include "widgets/schematic/layout/Drawing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

const QString kShippedSym = QStringLiteral(HALVARO_INSTALL_ROOT "/data/symlibs/ice40.sym");

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CloseSchematicWindows() {
    for (QMdiSubWindow* window : GetMainWin()->GetMdiArea()->subWindowList())
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The bodies of the shown instances of a cell, in the view's pixels.
QList<QRect> BodiesOf(TNLViewView* view, const QString& cell) {
    QList<QRect> bodies;
    TNLViewCtrl* control = view->GetControl();
    const schematic::Module* module = control->Scene().CurrentModule();
    const QPoint offset = control->viewport()->mapTo(view, QPoint(0, 0));
    for (const schematic::DrawnSymbol& symbol : control->Scene().CurrentSheet()->symbols) {
        if (symbol.kind != schematic::NodeKind::Instance || module->SymbolOf(symbol.ref).cell != cell)
            continue;
        const schematic::Viewport& viewport = control->Scene().View();
        const QRectF pixels(viewport.ToPixels(symbol.body.topLeft()),
                            viewport.ToPixels(symbol.body.bottomRight()));
        bodies << pixels.toAlignedRect().adjusted(-2, -2, 2, 2).translated(offset);
    }
    return bodies;
}

} // namespace

TEST_F(NewUserTest, EditedCopyOfTheIce40SymbolsIsConvertedOnceAndDrawn) {
    const QByteArray shippedText = ReadFile(kShippedSym);
    const QDateTime shippedTime = QFileInfo(kShippedSym).lastModified();
    ASSERT_FALSE(shippedText.isEmpty());
    RunDemoFlowForIce40Hx8k(false);

    // The family's symbols as shipped: nothing converted.
    ClickFrameCommand(frame_cmd::kViewGateSchematic);
    TNLViewView* view = ActiveSchematicView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(InstanceCells(view->GetControl()).contains(QStringLiteral("SB_LUT4")));
    EXPECT_EQ(BoxDrawnInstances(view->GetControl()), QStringList());
    EXPECT_TRUE(NewTranscriptLines().filter(QStringLiteral("symbol library")).isEmpty())
        << NewTranscriptLines().join('\n').toStdString();
    const QImage before = Screenshot(view, QStringLiteral("new_user_ice40_shipped_symbols"));
    const QList<QRect> luts = BodiesOf(view, QStringLiteral("SB_LUT4"));
    ASSERT_FALSE(luts.isEmpty());
    CloseSchematicWindows();

    // A copy in the working folder whose look-up table is crossed out.
    QByteArray copy = ReadFile(QStringLiteral(HALVARO_INSTALL_ROOT "/data/symlibs/ice40.slib"));
    const QByteArray lut = "SYMBOL(\"SB_LUT4\") {\n";
    ASSERT_TRUE(copy.contains(lut));
    copy.replace(lut, lut + "        LINE(0, 0, 7, -7.5)\n        LINE(0, -7.5, 7, 0)\n");
    QFile edited(QDir::current().absoluteFilePath(QStringLiteral("ice40.slib")));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write(copy);
    edited.close();

    // Opened twice: converted at the first open only, drawn both times.
    QImage after;
    for (int open = 0; open < 2; ++open) {
        ClickFrameCommand(frame_cmd::kViewGateSchematic);
        view = ActiveSchematicView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(BoxDrawnInstances(view->GetControl()), QStringList());
        after = Screenshot(view, QStringLiteral("new_user_ice40_edited_symbols"));
        CloseSchematicWindows();
    }
    const QStringList conversions = NewTranscriptLines().filter(QStringLiteral("ymbol library"));
    EXPECT_EQ(conversions,
              (QStringList{
                  QStringLiteral("Info: Attempting to convert symbol library ./ice40.slib, to ./ice40.sym."),
                  QStringLiteral("Info: Symbol library ./ice40.slib successfully converted.")}));

    // The change shows in the look-up tables and nowhere else.
    ASSERT_EQ(after.size(), before.size());
    int inside = 0, outside = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == before.pixel(x, y))
                continue;
            const bool inLut =
                std::any_of(luts.begin(), luts.end(), [&](const QRect& r) { return r.contains(x, y); });
            ++(inLut ? inside : outside);
        }
    EXPECT_GT(inside, 10 * luts.size()) << "the crossed-out tables are not drawn";
    EXPECT_EQ(outside, 0);

    // The shipped library is as it was.
    EXPECT_EQ(ReadFile(kShippedSym), shippedText);
    EXPECT_EQ(QFileInfo(kShippedSym).lastModified(), shippedTime);
    QFile::remove(QStringLiteral("ice40.slib"));
    QFile::remove(QStringLiteral("ice40.sym"));
}

// The demo design mapped for each family in the viewer window, against a
// golden picture (HALVARO_UPDATE_GOLDEN=1 writes them anew; look at them).
class FamilyViewerPicture : public NewUserTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FamilyViewerPicture, MappedDemoMatchesTheGoldenPicture) {
    const QString library = QString::fromLatin1(GetParam());
    MapDemoFor(library);
    ClickFrameCommand(frame_cmd::kViewGateSchematic);
    TNLViewView* view = ActiveSchematicView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(NewTranscriptLines().filter(QStringLiteral("symbol library")).isEmpty())
        << NewTranscriptLines().join('\n').toStdString();
    const QImage image = Screenshot(view, QStringLiteral("family_viewer_") + library);
    EXPECT_TRUE(halvaro_test::MatchesGoldenImage(
        image, QStringLiteral(HALVARO_TEST_DATA_DIR "/golden/%1.png").arg(library), 64, 0.004));
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyViewerPicture,
                         ::testing::Values("ice40", "ecp5", "machxo2", "xc7", "coolrunner2", "gowin",
                                           "cycloneive", "cyclone10lp", "generic"),
                         [](const auto& info) { return std::string(info.param); });
