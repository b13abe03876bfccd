#pragma once

#include <QLine>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

// Where the parts of one clock drawing go in a client area of a given size:
// two periods of the pulse train between the axes, and the edge times.
struct TWaveLayout {
    struct Label {
        QPoint topLeft;
        QString text;
        bool operator==(const Label&) const = default;
    };
    QLine timeAxis;
    QLine levelAxis;
    QList<QPoint> wave;
    QList<Label> labels;
};

// One clock drawn as a waveform: two periods of a pulse train, a time axis
// and the edge times in ns. It reads period, high time and offset (whole ns)
// either from its own values (SetWave) or from three integers another object
// owns and keeps current; the owner repaints it after a change.
class TWaveView : public QWidget {
    Q_OBJECT
public:
    explicit TWaveView(QWidget* parent = nullptr);
    TWaveView(const int* period, const int* highTime, const int* offset, QWidget* parent = nullptr);

    // Own period and offset; the high time is half the period. The second
    // argument is ignored. A view on outside integers keeps drawing those.
    void SetWave(int period, int highTime, int offset);

    // The drawing for a client area. Without a period or high time, or when
    // the whole span is not positive, a 100/50 wave without edge times
    // stands for "no clock". Each size is taken in whole steps of 20 pixels.
    static TWaveLayout Layout(QSize client, int period, int highTime, int offset);
    // A value in ns as the integer the view reads: truncated toward zero and
    // held inside the int range (not-a-number gives 0).
    static int ToWaveInt(double value);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_ownPeriod = 0;
    int m_ownHighTime = 0;
    int m_ownOffset = 0;
    const int* m_period;
    const int* m_highTime;
    const int* m_offset;
};
