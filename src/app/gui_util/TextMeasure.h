#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QStringList>

class QWidget;

// Text measured in a window's font. A null font means the GUI font; the
// window argument is kept for the callers' sake (Qt measures without it).

QFont GetGuiFont();
// Width in pixels; 0 for an empty text.
int GetTextWidthInFont(const QString& text, const QFont* font = nullptr, const QWidget* window = nullptr);
QFontMetrics GetGuiFontMetrics(const QWidget* window = nullptr);
// Character height plus external leading.
int GetLineHeightInFont(const QFont* font = nullptr, const QWidget* window = nullptr);
// The height a text needs wrapped to width pixels, counted in average
// characters (a tab as eight); 0 for an empty text.
int CalcWrappedTextHeight(const QString& text, const QFont* font, int width, const QWidget* window = nullptr);
// The rectangle of a multi-line tip at a point: 15 pixels right of it, as
// wide as the widest line plus 30, one GUI-font line per line plus 2.
bool CalcTipRect(const QStringList& lines, const QPoint& at, QRect& out, const QFont* font = nullptr,
                 const QWidget* window = nullptr);
