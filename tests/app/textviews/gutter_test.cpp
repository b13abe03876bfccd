/*
 * Checks the editor's gutter, first as plain arithmetic on widths, digits and dot rectangles, then
 * in a live view of a 1234-line file. In the view tests the controller switches the gutter mode
 * and the model receives message markers, while the results are read back from the editor's
 * margins, its marker masks and a picture of its pixels. The pixel checks rely on the dot geometry
 * fixed by the arithmetic tests.
 */
#include "app/textviews/GutterGeometry.h"
#include "app/textviews/LineMarkers.h"
#include "app/textviews/TController.h"
#include "app/textviews/THVREditDoc.h"
#include "app/textviews/THVRView.h"
#include "app/textviews/TSECEdit.h"
#include "text_test_support.h"

#include <QCoreApplication>
#include <QImage>

using namespace gutter;

namespace {

TEST(Gutter, WidthsDigitsAndNumbersFollowTheMode) {
    struct Case {
        int mode;
        int widthOverride;
        int digits;
        int numberWidth;
        int markerWidth;
    } cases[] = {
        {kMarkersOnly, 15, 5, 0, 16},        {kNothing, 35, 5, 0, 0},
        {kNumbersAndMarkers, 35, 5, 35, 16}, {kNumbersAndMarkers, -1, 4, 24, 16},
        {kNumbersOnly, 20, 3, 20, 0},
    };
    for (const Case& c : cases) {
        // With an override of -1 the width is digits times character width, here 4 * 6 = 24. The
        // other overrides are taken as they are, and a mode without numbers gives 0 even when an
        // override is set.
        EXPECT_EQ(LineNumberWidth(c.mode, c.widthOverride, c.digits, 6), c.numberWidth) << std::hex << c.mode;
        EXPECT_EQ(MarkerMarginWidth(c.mode, 16), c.markerWidth) << std::hex << c.mode;
    }
    // A digit setting of -1 takes as many digits as the line count needs, with at least one for an
    // empty count. A fixed setting pads short numbers but does not cut long ones.
    EXPECT_EQ(LineNumberDigits(-1, 1234), 4);
    EXPECT_EQ(LineNumberDigits(-1, 0), 1);
    EXPECT_EQ(LineNumberDigits(-1, 10), 2);
    EXPECT_EQ(LineNumberDigits(5, 1234), 5);
    EXPECT_EQ(FormatLineNumber(12, 5), "00012");
    EXPECT_EQ(FormatLineNumber(123456, 5), "123456");
    EXPECT_EQ(FormatLineNumber(7, 1), "7");
}

TEST(Gutter, DotsSitInTheSquareBesideTheNumbersWithTheErrorCentred) {
    // The 16 by 17 strip gives a square with a side of 16, and 2 pixels off each edge leave a dot
    // of 12.
    const TMarkerDots alone = MarkerDotRects(QRect(0, 0, 16, 17), 0);
    EXPECT_EQ(alone.error, QRect(2, 2, 12, 12));
    EXPECT_EQ(alone.warning, QRect(4, 2, 12, 12)) << "2 pixels right of centre";
    EXPECT_EQ(alone.info, QRect(0, 2, 12, 12)) << "2 pixels left of centre";
    // The square starts after the 35 pixels of numbers. A side of 17 less 2 pixels at each edge
    // gives 13, although the marker margin itself is 16 wide.
    const TMarkerDots numbered = MarkerDotRects(QRect(0, 10, 51, 17), 35);
    EXPECT_EQ(numbered.error, QRect(37, 12, 13, 13)) << "the square's side is the row height";
}

class GutterViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        QByteArray text;
        for (int i = 1; i <= 1234; ++i)
            text += "line " + QByteArray::number(i) + "\n";
        const QString path =
            text_test::WriteFile(text_test::ScratchDir("gutter") + "/long.vhd", text.chopped(1));
        doc = dynamic_cast<THVREditDoc*>(host.documents.OpenDocumentFile(path));
        ASSERT_NE(doc, nullptr);
        view = doc->GetFirstTextView();
        ASSERT_NE(view, nullptr);
        view->GetParentFrame()->resize(700, 500);
        // Lets the pending resize and layout events run, so that the margins and the grabbed
        // picture show a view at its final size.
        QCoreApplication::processEvents();
        controller = view->GetController();
    }
    text_test::TextHost host;
    THVREditDoc* doc = nullptr;
    THVRView* view = nullptr;
    TController* controller = nullptr;
};

TEST_F(GutterViewTest, LineNumbersSwitchOnAsZeroPaddedFiveDigitsBesideTheDots) {
    EXPECT_EQ(controller->GetGutterMode(), kMarkersOnly);
    EXPECT_EQ(view->marginWidth(0), 0) << "a new editor shows no numbers";
    EXPECT_EQ(view->marginWidth(1), 16);
    EXPECT_EQ(controller->GetGutterTextColor(), QColor(20, 100, 200));

    controller->OnToggleLineNumbers();
    EXPECT_EQ(controller->GetGutterMode(), kNumbersAndMarkers);
    EXPECT_EQ(view->marginWidth(0), 35);
    EXPECT_EQ(view->marginWidth(1), 16);
    QString number;
    controller->FormatLineNumber(number, 12);
    EXPECT_EQ(number, "00012");
    QByteArray shown(16, '\0');
    view->SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, 11UL, shown.data());
    EXPECT_EQ(QString::fromLatin1(shown.constData()), "00012") << "the margin shows line 12 as 00012";

    controller->OnToggleLineNumbers();
    EXPECT_EQ(view->marginWidth(0), 0);

    controller->SetGutterMode(kNumbersOnly);
    controller->SetLineNumberDigits(-1);
    EXPECT_EQ(controller->GetLineNumberDigits(), 4) << "1234 lines take 4 digits";
    controller->FormatLineNumber(number, 12);
    EXPECT_EQ(number, "0012");
}

TEST_F(GutterViewTest, AWarningAndAnErrorShowTheBlueDotRightOfTheRedOne) {
    doc->GetModel()->AddLineMarkers(0, (1u << kMarkerError) | (1u << kMarkerWarning));
    doc->GetModel()->AddLineMarkers(2, 1u << kMarkerInfo);
    // The view's mask holds the two message markers from the model and, beside them, one dot
    // marker for each.
    EXPECT_EQ(view->markersAtLine(0),
              int((1u << kMarkerError) | (1u << kMarkerWarning) | (1u << kDotError) | (1u << kDotWarning)));
    const QImage picture = view->viewport()->grab().toImage();
    const int height = int(view->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
    const int side = std::min(16, height);
    const int middle = side / 2;
    const QColor centre = picture.pixelColor(middle, middle);
    EXPECT_GT(centre.red(), 200) << "the error dot lies on top";
    EXPECT_LT(centre.blue(), 80);
    // With a side of 16 the red dot covers columns 2 to 13 and the blue one 4 to 15, so column 14
    // is blue alone.
    const QColor right = picture.pixelColor(side - 2, middle);
    EXPECT_GT(right.blue(), 200) << "the warning dot shows 2 pixels right of the red one";
    EXPECT_LT(right.red(), 80);
    const QColor info = picture.pixelColor(1, 2 * height + middle);
    EXPECT_GT(info.green(), 90) << "the information dot is dark green";
    EXPECT_LT(info.red(), 80);
}

TEST_F(GutterViewTest, ClearingMarkersReachesTheLastLine) {
    TSECEdit* model = doc->GetModel();
    const int last = model->GetLineCount() - 1;
    model->AddLineMarkers(last, 1u << kMarkerError);
    // Proves that the marker was really set on the last line, index 1233; otherwise the -1 after
    // clearing would mean nothing.
    ASSERT_EQ(model->FindNextMarkedLine(0, kMessageMarkerMask), last);
    controller->ClearAllLineMarkers();
    EXPECT_EQ(model->FindNextMarkedLine(0, kAllMarkersMask), -1);
    EXPECT_EQ(view->markersAtLine(last), 0) << "the dots go too";
}

} // namespace
